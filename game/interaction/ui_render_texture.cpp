/*
 * Keeps one shared list that pairs cameras with render targets. Each UIRenderTexture writes its
 * pair from Update and removes it in OnDestroy, while the two lookup functions read the list by
 * camera or by texture name.
 */
#include "game/interaction/ui_render_texture.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"

namespace ll {

namespace {
// The camera pointer is only a key and owns nothing; the texture reference keeps the target alive.
struct Binding {
    const Camera* camera;
    RenderTextureRef texture;
};
// Few cameras ever draw into a picture; a short list is enough.
std::vector<Binding>& Bindings() {
    static std::vector<Binding> bindings;
    return bindings;
}
// Starts at 1, so a made target never shares the default id 0, and names built from ids differ.
uint32_t gNextId = 1;
constexpr int kMaxSide = 16384;

// A camera has one entry at most: binding it again replaces the texture.
void Bind(const Camera* camera, const RenderTextureRef& texture) {
    auto& list = Bindings();
    for (Binding& b : list)
        if (b.camera == camera) {
            b.texture = texture;
            return;
        }
    list.push_back({camera, texture});
}

void Unbind(const Camera* camera) {
    auto& list = Bindings();
    list.erase(std::remove_if(list.begin(), list.end(), [camera](const Binding& b) { return b.camera == camera; }),
               list.end());
}
}  // namespace

RenderTextureRef RenderTextureFor(const Camera& camera) {
    for (const Binding& b : Bindings())
        if (b.camera == &camera) return b.texture;
    return nullptr;
}

RenderTextureRef FindRenderTexture(std::string_view name) {
    for (const Binding& b : Bindings())
        if (b.texture && b.texture->name == name) return b.texture;
    return nullptr;
}

void UIRenderTexture::Update() {
    if (!UICamera || !UIImage) return;
    // Out-of-range floats are caught before the cast (a huge or NaN size would not fit an int).
    auto side = [](float v) { return v >= 1 && v < kMaxSide + 1 ? static_cast<int>(v) : 0; };
    // A fixed side of 1920.7 becomes 1920, while 0.5, NaN or 20000 becomes 0 and fails the check
    // below.
    int wantW = useScreenSize ? Screen().width : side(size.x);
    int wantH = useScreenSize ? Screen().height : side(size.y);
    if (wantW < 1 || wantH < 1 || wantW > kMaxSide || wantH > kMaxSide) {
        // Warns only when the target is not already 1x1, so a lasting bad size is not logged on
        // every frame.
        if (!newTexture || newTexture->width != 1 || newTexture->height != 1)
            Log::Warning("UIRenderTexture: size " + std::to_string(wantW) + "x" + std::to_string(wantH) +
                         " out of range; using 1x1");
        wantW = wantH = 1;
    }
    width = wantW;
    height = wantH;
    if (!newTexture || newTexture->width != width || newTexture->height != height) {
        auto texture = std::make_shared<RenderTexture>();
        texture->width = width;
        texture->height = height;
        texture->id = gNextId++;
        texture->name = "RenderTexture " + std::to_string(texture->id);
        newTexture = std::move(texture);  // the old one goes once the renderer lets go of it
        ++created_;
    }
    // When the camera is swapped, the old one loses its entry and draws to the window again.
    if (boundCamera_ != UICamera) {
        if (boundCamera_) Unbind(boundCamera_);
        boundCamera_ = UICamera;
    }
    if (RenderTextureFor(*UICamera) != newTexture) Bind(UICamera, newTexture);
    if (UIImage->sprite != newTexture->name) UIImage->sprite = newTexture->name;
}

void UIRenderTexture::OnDestroy() {
    // Otherwise the list would keep the camera's pointer and hold the target alive.
    if (boundCamera_) Unbind(boundCamera_);
    boundCamera_ = nullptr;
}

}  // namespace ll
