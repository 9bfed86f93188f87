#pragma once
// Shows what a camera sees as a picture on the UI. Every frame it makes sure a render target of the
// wanted size (the screen's, or a fixed one) exists, points the camera at it and shows it on the
// picture. A resized screen gets a new target on the next frame; the old one is released when
// nothing holds it any more.
//
// The renderer draws cameras straight to the window today. The seam it needs is here:
// RenderTextureFor(camera) says where a camera should draw instead, and FindRenderTexture(name)
// resolves the picture's sprite name to the same target.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Camera;
class Image;

enum class RenderTextureFormat { ARGB32 };  // 8 bits a channel, with alpha

struct RenderTexture {
    int width = 0;
    int height = 0;
    int depthBits = 24;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    uint32_t id = 0;
    std::string name;  // the picture's sprite name while it shows this target
};
using RenderTextureRef = std::shared_ptr<RenderTexture>;

// Where the camera draws, or nullptr for the window.
RenderTextureRef RenderTextureFor(const Camera& camera);
// The target a picture names, or nullptr.
RenderTextureRef FindRenderTexture(std::string_view name);

class UIRenderTexture : public Component {
public:
    Vec2 size{1920, 1080};
    bool useScreenSize = true;
    Camera* UICamera = nullptr;
    Image* UIImage = nullptr;
    RenderTextureRef newTexture;
    int width = 0;
    int height = 0;

    void Update() override;
    void OnDestroy() override;
    // How many targets this component has made (a new one only when the size changes).
    uint32_t Created() const { return created_; }

private:
    Camera* boundCamera_ = nullptr;
    uint32_t created_ = 0;
};

}  // namespace ll
