/*
 * Turns characters and inline pictures into cached rectangles on shared texture pages. A request
 * is packed into one integer key; on a miss the key is rasterised, given room on a page's shelves,
 * copied into the upload queue and stored, so asking again is only a lookup. The key is also
 * enough to redraw a glyph for a renderer with new textures. When the pages run out a flag is
 * raised, and a later BeginFrame empties everything at once; it has to run before the frame's
 * layout, because earlier references and uvs end there.
 */
#include "engine/ui/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"

namespace ll {
namespace {

constexpr int kPadding = 1;      // empty texels around each bitmap so filtering never bleeds
constexpr int kWhiteBlock = 4;   // solid texels at the top-left of page 0
constexpr int kMaxPixelSize = 512;
constexpr char32_t kSpriteBase = 0x110000;  // past the last code point
bool gSharedUsesFonts = true;

// Bit 63 holds bold, bits 32 to 62 the pixel size and the low 32 bits the code point; Render takes
// them apart again. A bold 'A' (0x41) at 16 pixels gives 0x8000001000000041. Callers clamp sizes
// to 512, so they can't reach the bold bit.
uint64_t Key(char32_t cp, int pixelSize, bool bold) {
    return (static_cast<uint64_t>(bold) << 63) | (static_cast<uint64_t>(pixelSize) << 32) | cp;
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// The warning sign: a filled triangle with an exclamation mark cut out, in a unit square (y down).
float WarningCoverage(float u, float v) {
    const bool inTriangle = v >= 0.06f && v <= 0.94f && std::abs(u - 0.5f) <= (v - 0.06f) / 0.88f * 0.47f;
    const bool inBar = std::abs(u - 0.5f) <= 0.055f && v >= 0.34f && v <= 0.68f;
    const bool inDot = std::abs(u - 0.5f) <= 0.055f && v >= 0.75f && v <= 0.85f;
    return inTriangle && !inBar && !inDot ? 1.0f : 0.0f;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary* fonts, int pageSize) : fonts_(fonts), pageSize_(std::max(64, pageSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas(nullptr);
    // Read again on each call until the font search has run, so the setting can still change after
    // the atlas exists. Glyphs and metrics made without a font stay cached, though, so it belongs
    // before the first layout.
    if (!atlas.fontTried_) atlas.lazyFonts_ = gSharedUsesFonts;
    return atlas;
}

void GlyphAtlas::SetSharedUsesFonts(bool useFonts) { gSharedUsesFonts = useFonts; }

bool GlyphAtlas::EnsureFont() {
    if (fonts_) return fonts_->Loaded();
    if (!lazyFonts_ || fontTried_) return false;
    // Set before the search, so that a failed one is not repeated for each glyph; fonts_ then
    // stays null and the fixed metrics are used.
    fontTried_ = true;
    ownedFonts_ = std::make_unique<FontLibrary>();
    if (!ownedFonts_->Load()) return false;
    fonts_ = ownedFonts_.get();
    Log::Info("UI font: " + fonts_->Description());
    return true;
}

bool GlyphAtlas::HasFont() const { return fonts_ && fonts_->Loaded(); }

bool GlyphAtlas::AddPage() {
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    AtlasPage page;
    page.width = page.height = pageSize_;
    page.version = 1;
    pages_.push_back(page);
    packers_.emplace_back();
    if (pages_.size() == 1) {
        ResetPacking();
        QueueWhiteBlock();
    }
    return true;
}

// The solid block for underlines, as the first shelf of page 0.
void GlyphAtlas::ResetPacking() {
    // Needs at least one page. The white block fills x 0 to 3 of a shelf 5 texels high, so glyphs
    // beside it start at x = 5 and the next shelf at y = 5.
    for (PagePacker& p : packers_) p = {};
    packers_[0].shelves.push_back({0, kWhiteBlock + kPadding, kWhiteBlock + kPadding});
    packers_[0].nextY = kWhiteBlock + kPadding;
}

void GlyphAtlas::QueueWhiteBlock() {
    static constexpr uint8_t kSolid[kWhiteBlock * kWhiteBlock] = {255, 255, 255, 255, 255, 255, 255, 255,
                                                                  255, 255, 255, 255, 255, 255, 255, 255};
    Queue(0, 0, 0, {kSolid, kWhiteBlock, kWhiteBlock, kWhiteBlock});
}

Vec2 GlyphAtlas::WhiteUv() const { return Vec2(kWhiteBlock * 0.5f / pageSize_); }

bool GlyphAtlas::BeginFrame() {
    // The counter starts at kFramesBetweenResets, so the first overflow is cleared at the next
    // call; after a reset, another has to wait for the 60th call.
    ++framesSinceReset_;
    // Text that needs more than every page holds would otherwise be redrawn from empty pages
    // each frame; then it goes without a few characters for a second instead.
    if (!full_ || framesSinceReset_ < kFramesBetweenResets) return false;
    framesSinceReset_ = 0;
    full_ = false;
    warnedFull_ = false;
    glyphs_.clear();
    for (AtlasPage& page : pages_) ++page.version;
    ResetPacking();
    // The renderer starts its pages over from zero (a new generation): only what comes now is sent.
    uploads_.clear();
    uploadPixels_.clear();
    uploadsCleared_ = false;
    QueueWhiteBlock();
    ++generation_;
    Log::Info("The glyph atlas ran full and was rebuilt from the text on screen");
    return true;
}

bool GlyphAtlas::Allocate(int w, int h, int& page, int& x, int& y) {
    w += kPadding;
    h += kPadding;
    // Leaves full_ alone, because emptying the pages would never make such a bitmap fit.
    if (w > pageSize_ || h > pageSize_) return false;  // too big for any page: never drawn
    if (pages_.empty() && !AddPage()) return false;
    for (size_t p = 0; p < pages_.size(); ++p) {
        PagePacker& packer = packers_[p];
        Shelf* best = nullptr;
        // Takes the lowest shelf that is high enough but not wastefully high: for h = 21, heights
        // 21 to 28 (21 + 5 + 2). Without one, a new shelf of exactly h is opened at nextY.
        for (Shelf& s : packer.shelves)
            if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w <= pageSize_ && (!best || s.height < best->height))
                best = &s;
        if (!best && packer.nextY + h <= pageSize_) {
            packer.shelves.push_back({packer.nextY, h, 0});
            packer.nextY += h;
            best = &packer.shelves.back();
        }
        if (best) {
            page = static_cast<int>(p);
            x = best->x;
            y = best->y;
            best->x += w;
            return true;
        }
        // Only the last page asks for another, and the loop then goes on to it because the page
        // count is read again. AddPage can move packers_, so the packer reference must not be used
        // after this.
        if (p + 1 == pages_.size() && !AddPage()) break;
    }
    full_ = true;
    return false;
}

void GlyphAtlas::Queue(int page, int x, int y, const Bitmap& bitmap) {
    GlyphUpload u{page, x, y, bitmap.width, bitmap.height, uploadPixels_.size()};
    uploadPixels_.resize(u.offset + static_cast<size_t>(bitmap.width) * bitmap.height);
    // Source rows are pitch bytes apart but are packed tightly here: with width 10 and pitch 12,
    // row 2 is read from byte 24 and written at offset + 20. The copy is needed because the next
    // Render reuses the source buffer.
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&uploadPixels_[u.offset + static_cast<size_t>(row) * bitmap.width],
                    bitmap.pixels + static_cast<ptrdiff_t>(row) * bitmap.pitch, static_cast<size_t>(bitmap.width));
    uploads_.push_back(u);
    ++pages_[page].version;
}

void GlyphAtlas::ClearUploads() {
    uploads_.clear();
    // A scene's first frames send a few hundred glyphs; the steady HUD sends none, so the bytes
    // are not kept for it.
    constexpr size_t kKeptBytes = 64 * 1024;
    if (uploadPixels_.capacity() > kKeptBytes) {
        std::vector<uint8_t>().swap(uploadPixels_);
    } else {
        uploadPixels_.clear();
    }
    uploadsCleared_ = true;
}

void GlyphAtlas::UploadAllAgain() {
    // While nothing has been cleared, uploads_ still holds every bitmap placed since the pages
    // were emptied, so there is nothing to repeat.
    if (!uploadsCleared_ || pages_.empty()) return;
    uploads_.clear();
    uploadPixels_.clear();
    QueueWhiteBlock();
    for (const auto& [key, placed] : glyphs_) {
        if (placed.page < 0) continue;
        GlyphInfo again;
        Bitmap bitmap;
        if (!Render(key, again, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) continue;
        // uv0 was stored as x / pageSize_, so this gives the texel back; rounding absorbs the
        // float error of page sizes that are not powers of two.
        const int x = static_cast<int>(std::lround(placed.uv0.x * pageSize_));
        const int y = static_cast<int>(std::lround(placed.uv0.y * pageSize_));
        Queue(placed.page, x, y, bitmap);
    }
    uploadsCleared_ = false;
}

FaceMetrics GlyphAtlas::Metrics(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint32_t key = static_cast<uint32_t>(pixelSize) << 1 | (bold ? 1 : 0);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    FaceMetrics m{pixelSize * 0.88f, pixelSize * -0.12f, pixelSize * 1.2f};
    if (EnsureFont()) {
        FT_Face face = bold ? fonts_->Bold() : fonts_->Regular();
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
            // FreeType gives these in 1/64 pixels: 1216 means 19.
            m.ascender = face->size->metrics.ascender / 64.0f;
            m.descender = face->size->metrics.descender / 64.0f;
            m.lineHeight = face->size->metrics.height / 64.0f;
        }
    }
    metrics_.emplace(key, m);
    return m;
}

bool GlyphAtlas::RenderGlyph(char32_t cp, int pixelSize, bool bold, GlyphInfo& info, Bitmap& bitmap) {
    if (!EnsureFont()) {
        // At 20 pixels a space advances 6, a wide character 20 and any other 11. Returning false
        // makes Rasterise keep the advance and place nothing.
        info.advance = cp == ' ' ? pixelSize * 0.3f : (IsWide(cp) ? pixelSize : pixelSize * 0.55f);
        return false;
    }
    FT_Face face = bold ? fonts_->Bold() : fonts_->Regular();
    const bool embolden = bold && fonts_->BoldIsSynthetic();
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    // In 1/64 pixels: 24 pixel text gets 64, one whole pixel, and below 12 pixels the floor of 32
    // applies. The outline must be thickened before FT_Render_Glyph turns it into a bitmap, and
    // the advance grows by the same amount.
    const FT_Pos strength = embolden ? std::max<FT_Pos>(pixelSize * 64 / 24, 32) : 0;
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, strength);
    info.advance = (slot->advance.x + strength) / 64.0f;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return true;
    bitmap = {bm.buffer, static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.pitch};
    info.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    return true;
}

void GlyphAtlas::RenderWarning(int pixelSize, GlyphInfo& info, Bitmap& bitmap) {
    info.advance = pixelSize * 1.1f;
    const int s = pixelSize;
    info.bearing = {pixelSize * 0.05f, pixelSize * 0.85f};
    info.size = {static_cast<float>(s), static_cast<float>(s)};
    spritePixels_.resize(static_cast<size_t>(s) * s);
    constexpr int kSamples = 4;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float sum = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    sum += WarningCoverage((x + (sx + 0.5f) / kSamples) / s, (y + (sy + 0.5f) / kSamples) / s);
            // Averages the 4 x 4 samples to smooth the edges: a pixel with 8 of its 16 samples
            // inside gets 0.5 * 255 + 0.5, stored as 128.
            spritePixels_[static_cast<size_t>(y) * s + x] = static_cast<uint8_t>(sum / (kSamples * kSamples) * 255 + 0.5f);
        }
    bitmap = {spritePixels_.data(), s, s, s};
}

bool GlyphAtlas::Render(uint64_t key, GlyphInfo& info, Bitmap& bitmap) {
    const auto cp = static_cast<char32_t>(key & 0xFFFFFFFFu);
    const int pixelSize = static_cast<int>((key >> 32) & 0x7FFFFFFFu);
    if (cp >= kSpriteBase) {
        RenderWarning(pixelSize, info, bitmap);  // the only picture so far
        return true;
    }
    return RenderGlyph(cp, pixelSize, (key >> 63) != 0, info, bitmap);
}

GlyphInfo GlyphAtlas::Rasterise(uint64_t key) {
    // The callers cache whatever is returned, failures included, so a glyph that found no room
    // stays missing until BeginFrame empties the cache.
    GlyphInfo info;
    Bitmap bitmap;
    if (!Render(key, info, bitmap)) return info;
    ++rasterCount_;
    if (bitmap.width <= 0 || bitmap.height <= 0) return info;
    const bool sprite = static_cast<char32_t>(key & 0xFFFFFFFFu) >= kSpriteBase;
    int page = 0, x = 0, y = 0;
    if (!Allocate(bitmap.width, bitmap.height, page, x, y)) {
        // A character without room keeps only its advance, so the text around it doesn't shift; a
        // picture keeps its size and bearing too.
        if (!sprite) {
            if (!warnedFull_) Log::Warning("The glyph atlas is full; some characters are missing until the next frame");
            warnedFull_ = true;
            info.bearing = {};
        }
        return info;
    }
    Queue(page, x, y, bitmap);
    info.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    info.uv0 = Vec2(x, y) / static_cast<float>(pageSize_);
    info.uv1 = Vec2(x + bitmap.width, y + bitmap.height) / static_cast<float>(pageSize_);
    info.page = page;
    return info;
}

const GlyphInfo& GlyphAtlas::Glyph(char32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Larger values would run into the keys used for pictures, so they become U+FFFD, the
    // replacement character.
    if (codepoint > 0x10FFFF) codepoint = 0xFFFD;
    const uint64_t key = Key(codepoint, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // References into an unordered_map survive later insertions, so the result stays valid until
    // BeginFrame clears the map.
    return glyphs_.emplace(key, Rasterise(key)).first->second;
}

const GlyphInfo& GlyphAtlas::Sprite(std::string_view name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    static constexpr std::string_view kSprites[] = {"Warning"};
    for (size_t id = 0; id < std::size(kSprites); ++id) {
        if (name != kSprites[id]) continue;
        const uint64_t key = Key(kSpriteBase + static_cast<char32_t>(id), pixelSize, false);
        if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
        return glyphs_.emplace(key, Rasterise(key)).first->second;
    }
    if (warnedSprites_.insert(std::string(name)).second)
        Log::Warning("Unknown inline picture <sprite name=" + std::string(name) + ">");
    // Shared by all unknown names: the next such call rewrites it, so its contents last only until
    // then.
    static GlyphInfo empty;
    empty = GlyphInfo{};
    empty.advance = static_cast<float>(pixelSize);
    return empty;
}

}  // namespace ll
