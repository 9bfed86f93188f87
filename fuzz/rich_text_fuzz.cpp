// Any bytes as a label's text: the rich-text parser and the layout must never crash, and every
// run must stay inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ll::RichTextParser parser;
    static std::vector<ll::TextRun> runs;
    static ll::GlyphAtlas atlas(nullptr);  // metrics only: no font needed
    static ll::TextLayoutEngine engine;
    static ll::TextLayout layout;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool rich : {true, false}) {
        parser.Parse(text, rich, runs);
        for (const ll::TextRun& r : runs)
            if (size_t(r.begin) + r.length > size || r.sprite.size() > size) std::abort();
        ll::TextLayoutParams params;
        params.pixelSize = 20;
        params.width = size % 2 ? 120.0f : 0.0f;
        params.style = static_cast<uint8_t>(size & 15);
        engine.Layout(text, runs, params, atlas, layout);
    }
    return 0;
}
