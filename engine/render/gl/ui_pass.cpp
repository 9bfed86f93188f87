/*
 * Draws a UI draw list with OpenGL and keeps one texture per page of the list's glyph atlas. Build
 * comes first and sets up the vertex layout and uniforms; Draw then brings the page textures up to
 * date, copies the vertices into one reused buffer and draws batch by batch, with uMode telling
 * the shader how to treat the batch. pages_ follows the atlas's pages index by index, and the
 * atlas pointer and generation show when it has to be rebuilt. The GL context must be current
 * throughout, the destructor included.
 */
#include "engine/render/gl/ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace ll {

// Logs the error on each call that finds no font, so it suits a check at start-up more than one
// per frame.
bool UIFontAvailable() {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Metrics(16, false);  // the font is opened on first use
    if (atlas.HasFont()) return true;
    Log::Error("No Chinese font was found, so menus and the HUD cannot be drawn. Install fonts-noto-cjk "
               "or fonts-wqy-microhei (apt-get install fonts-noto-cjk fonts-wqy-microhei), or point "
               "LOWLIGHT_FONT at a .ttf/.ttc file");
    return false;
}

namespace gl {

UIPass::~UIPass() {
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UIPass::Build(const Program& program) {
    // Kept as a pointer and used again in Draw, so the program must outlive this pass.
    program_ = &program;
    uScreen_ = program_->Uniform("uScreen");
    uMode_ = program_->Uniform("uMode");
    uTexture_ = program_->Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so vbo_ has to be bound first.
    // Draw may resize the buffer's storage later, as its name stays the same.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    // Reads four bytes starting at r as one colour, so the channels must lie together in UIVertex.
    // GL_TRUE scales 0..255 to 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, r)));
    glBindVertexArray(0);
    return true;
}

namespace {

// A new page texture, all zero: glyphs go in one by one, and filtering at their edges reads the
// zero padding around them.
GLuint NewPage(int width, int height) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Null data leaves the contents undefined, hence the clearing below. Rows are single bytes per
    // texel, so the caller sets the unpack alignment to 1 first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Cleared in strips from a small block of zeros, never from a whole page's copy.
    static constexpr size_t kZeroBytes = 16 * 1024;
    static const uint8_t kZeros[kZeroBytes] = {};
    // A page 1024 wide is cleared 16 rows at a time; if it is 1000 high, the last strip is cut to
    // 8 rows.
    const int rows = std::max(1, static_cast<int>(kZeroBytes / static_cast<size_t>(std::max(width, 1))));
    for (int y = 0; y < height; y += rows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(rows, height - y), GL_RED, GL_UNSIGNED_BYTE, kZeros);
    return tex;
}

}  // namespace

void UIPass::SyncPages(const UIDrawList& list) {
    GlyphAtlas* atlas = list.Atlas();
    if (!atlas) return;
    const auto& pages = atlas->Pages();
    // Pages dropped or another atlas: start over.
    if (atlas != atlas_ || atlas->Generation() != atlasGeneration_ || pages.size() < pages_.size()) {
        // Indices into the old pages mean nothing for the new ones, so the textures go before the
        // loop below makes fresh ones.
        if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
        pages_.clear();
        // Glyphs already sent to other textures (another renderer's) come again.
        atlas->UploadAllAgain();
        atlas_ = atlas;
        atlasGeneration_ = atlas->Generation();
    }
    // Rows of one-byte texels are tightly packed; GL's default alignment of 4 would skip bytes
    // whenever a width is not a multiple of 4. The default is put back at the end for other
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (pages_.size() < pages.size()) pages_.push_back(NewPage(pages[pages_.size()].width, pages[pages_.size()].height));
    // Not a valid page index, so the first upload is sure to bind its texture.
    size_t bound = pages_.size();
    for (const GlyphUpload& u : atlas->Uploads()) {
        if (u.page < 0 || static_cast<size_t>(u.page) >= pages_.size()) continue;
        if (bound != static_cast<size_t>(u.page)) glBindTexture(GL_TEXTURE_2D, pages_[bound = u.page]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, u.x, u.y, u.width, u.height, GL_RED, GL_UNSIGNED_BYTE, atlas->UploadPixels(u));
    }
    // The list is emptied once sent, so a glyph is not uploaded again on the next frame.
    atlas->ClearUploads();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void UIPass::Draw(const UIDrawList& list, int width, int height) {
    const auto& verts = list.Vertices();
    if (verts.empty() || list.Batches().empty()) return;
    // Runs before the batch loop, which checks glyph batches against the number of page textures.
    SyncPages(list);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = verts.size() * sizeof(UIVertex);
    if (bytes > vboBytes_) {
        // At least doubles: holding 10000 bytes and needing 12000, it takes 20000.
        vboBytes_ = std::max(bytes, vboBytes_ * 2);  // grows rarely; a steady HUD reuses it
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());
    program_->Use();
    // Vertex positions are relative to the list's own size when it has one; otherwise the size
    // passed in stands for it, separately for each side.
    glUniform2f(uScreen_, float(list.Width() > 0 ? list.Width() : width), float(list.Height() > 0 ? list.Height() : height));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Depth testing and culling stay off on return, so a later pass that needs them must enable
    // them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: 0.5 drawn over an empty target
    // leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int mode = -1;  // set on the first batch: a shared program keeps another pass's mode
    for (const UIDrawBatch& b : list.Batches()) {
        if (b.vertexCount == 0) continue;
        int want = 0;  // plain colour
        if (b.kind == UITextureKind::GlyphPage) {
            if (b.index < 0 || static_cast<size_t>(b.index) >= pages_.size()) continue;
            glBindTexture(GL_TEXTURE_2D, pages_[b.index]);
            want = 3;
        } else if (b.kind == UITextureKind::Picture) {
            if (b.index < 0 || static_cast<size_t>(b.index) >= list.Pictures().size()) continue;
            const std::string& name = list.Pictures()[b.index];
            // Returns 0 for a missing map or name. GL does not hand out 0 as a texture name, so it
            // can stand for "not found".
            auto lookUp = [&name](const std::unordered_map<std::string, unsigned>* in) -> unsigned {
                if (!in) return 0;
                const auto it = in->find(name);
                return it == in->end() ? 0 : it->second;
            };
            // A name present in both maps is taken from pictures_.
            if (const unsigned made = lookUp(pictures_)) {
                glBindTexture(GL_TEXTURE_2D, made);
                want = 4;
            } else if (const unsigned drawn = lookUp(cameraPictures_)) {
                glBindTexture(GL_TEXTURE_2D, drawn);
                want = 5;
            } else if (name == "ring") {
                // Binds no texture, and is reached only when neither map has a picture of that
                // name.
                want = 6;
            } else {
                continue;  // nobody made it: better nothing than a white square
            }
        }
        // The uniform is sent only when the mode changes, so a run of batches of one kind sets it
        // once.
        if (want != mode) glUniform1i(uMode_, mode = want);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace gl
}  // namespace ll
