#pragma once
// Glyphs rasterised on demand into single-channel (coverage) atlas pages, keyed by face, pixel
// size, bold and code point. The atlas only places them: it keeps no copy of a page's pixels. Each
// new bitmap waits in Uploads() until the renderer copies it into its page's texture (a page starts
// all zero) and calls ClearUploads(). Inline pictures ("Warning") are drawn procedurally into the
// same pages, and page 0 has a small solid block (WhiteUv) for underlines and panels, so a label
// draws from one texture.
// Without a font (headless runs, or none installed) glyphs have fixed metrics and no pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"

namespace ll {

class FontLibrary;

struct GlyphInfo {
    float advance = 0;   // pixels to the next pen position
    Vec2 bearing{0, 0};  // from the pen on the baseline to the bitmap's top-left (x right, y up)
    Vec2 size{0, 0};     // bitmap size in pixels
    Vec2 uv0{0, 0}, uv1{0, 0};
    int page = -1;       // -1: nothing to draw (space, missing, or no font)
};

struct FaceMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // pixels below (negative)
    float lineHeight = 0;
};

struct AtlasPage {
    int width = 0, height = 0;  // row 0 at the top (uv y 0)
    uint32_t version = 0;       // goes up with every change
};

// A bitmap to copy into its page at (x, y): width * height bytes, rows top first, tightly packed,
// at GlyphAtlas::UploadPixels().
struct GlyphUpload {
    int page = 0, x = 0, y = 0, width = 0, height = 0;
    size_t offset = 0;
};

class GlyphAtlas {
public:
    // A scene's text (a few hundred glyphs) fits one page; more pages come as they fill.
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kMaxPages = 16;

    // fonts may be null: metrics only.
    explicit GlyphAtlas(FontLibrary* fonts, int pageSize = kDefaultPageSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The process's atlas over the installed font, opened on first use.
    static GlyphAtlas& Shared();
    // Headless runs call this before any text is laid out: no font is looked for.
    static void SetSharedUsesFonts(bool useFonts);

    bool HasFont() const;
    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize, bool bold);
    // An inline picture, square, pixelSize high; unknown names draw nothing (logged once).
    const GlyphInfo& Sprite(std::string_view name, int pixelSize);
    FaceMetrics Metrics(int pixelSize, bool bold);

    // Solid block for underlines: page and its uv centre (page -1 when no page exists yet).
    int WhitePage() const { return pages_.empty() ? -1 : 0; }
    Vec2 WhiteUv() const;

    const std::vector<AtlasPage>& Pages() const { return pages_; }
    // Bitmaps placed since the last ClearUploads(), in the order they were placed.
    const std::vector<GlyphUpload>& Uploads() const { return uploads_; }
    const uint8_t* UploadPixels(const GlyphUpload& u) const { return uploadPixels_.data() + u.offset; }
    void ClearUploads();
    // For a renderer whose page textures are new (a new GL context): every glyph already placed is
    // drawn again into Uploads(), at the place its uv already says. Nothing to do if no upload was
    // cleared since the pages were last emptied.
    void UploadAllAgain();
    // How many bitmaps were rasterised (a cached glyph is drawn once).
    size_t RasterCount() const { return rasterCount_; }
    size_t GlyphCount() const { return glyphs_.size(); }
    // Bumps when pages are dropped (every cached layout must be redone).
    uint32_t Generation() const { return generation_; }
    // Called before a frame's text is laid out: if the pages ran full since the last call, drops
    // every glyph so what is on screen now is drawn again from empty pages. True if it did.
    bool BeginFrame();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct PagePacker {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    // A rendered bitmap, valid until the next Render.
    struct Bitmap {
        const uint8_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
    };
    bool Allocate(int w, int h, int& page, int& x, int& y);
    bool AddPage();
    void ResetPacking();
    void QueueWhiteBlock();
    void Queue(int page, int x, int y, const Bitmap& bitmap);
    // Metrics into info and the bitmap (empty for spaces and missing glyphs); false if nothing was
    // rendered at all.
    bool Render(uint64_t key, GlyphInfo& info, Bitmap& bitmap);
    bool RenderGlyph(char32_t cp, int pixelSize, bool bold, GlyphInfo& info, Bitmap& bitmap);
    void RenderWarning(int pixelSize, GlyphInfo& info, Bitmap& bitmap);
    GlyphInfo Rasterise(uint64_t key);
    bool EnsureFont();

    FontLibrary* fonts_;
    std::unique_ptr<FontLibrary> ownedFonts_;
    bool lazyFonts_ = false;
    bool fontTried_ = false;
    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::vector<PagePacker> packers_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<uint32_t, FaceMetrics> metrics_;
    std::unordered_set<std::string> warnedSprites_;
    std::vector<GlyphUpload> uploads_;
    std::vector<uint8_t> uploadPixels_;
    std::vector<uint8_t> spritePixels_;  // the last procedural picture
    bool uploadsCleared_ = false;        // some uploads went to a renderer since the pages were emptied
    bool warnedFull_ = false;
    bool full_ = false;
    static constexpr int kFramesBetweenResets = 60;
    int framesSinceReset_ = kFramesBetweenResets;
    size_t rasterCount_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace ll
