#pragma once
// Draws the UI draw list (engine/ui/ui_draw_list.h) over the finished frame: glyph atlas pages as
// single-channel textures that each new glyph is copied into, panels from the atlas's solid block,
// pictures by name: those the renderer made from the scene, those picture cameras drew ("ring" is
// drawn as a ring); a picture nobody made is left out, never drawn as a white square (the
// "Warning" sprite comes from the atlas like a glyph). Internal to the GL renderer, which builds
// the list from the active scene every frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_program.h"

namespace ll {

class UIDrawList;

// True when the CJK font was found; otherwise logs which packages to install (a window run stops).
bool UIFontAvailable();

namespace gl {

class UIPass {
public:
    // Draws with the renderer's flat-shape program (the same sources): one program less for the
    // driver to compile and keep. The program must outlive the pass.
    bool Build(const Program& program);
    ~UIPass();
    void Draw(const UIDrawList& list, int width, int height);
    // Textures by picture name (the renderer's pictures, ready to show).
    void SetPictures(const std::unordered_map<std::string, unsigned>* pictures) { pictures_ = pictures; }
    // Textures by picture name that picture cameras drew (scene-encoded, decoded when shown).
    void SetCameraPictures(const std::unordered_map<std::string, unsigned>* pictures) { cameraPictures_ = pictures; }

private:
    void SyncPages(const UIDrawList& list);

    const Program* program_ = nullptr;
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboBytes_ = 0;
    std::vector<unsigned> pages_;
    uint32_t atlasGeneration_ = 0;
    const void* atlas_ = nullptr;
    int uScreen_ = -1, uMode_ = -1, uTexture_ = -1;
    const std::unordered_map<std::string, unsigned>* pictures_ = nullptr;
    const std::unordered_map<std::string, unsigned>* cameraPictures_ = nullptr;
};

}  // namespace gl
}  // namespace ll
