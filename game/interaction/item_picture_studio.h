#pragma once
// The pictures of the items, notes and keys, drawn from their own models. Once every component
// has started, the studio copies the look of each thing the player can take (its mesh
// renderers, as placed under it) into a small set far below the level, on a layer of its own,
// with a lamp and a camera whose target is the hub's picture name for that code ("item/10").
// The renderer draws each picture the first time a UI image shows it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Object;

class ItemPictureStudio : public Component {
public:
    static constexpr int kPictureLayer = 30;  // only the studio's cameras see it
    Vec3 origin{0, -500, 0};
    int pictureSize = 256;

    void Update() override;
    // The codes that have a picture in this scene.
    const std::vector<int>& Codes() const { return codes_; }

private:
    void Build();
    void Shoot(Object& thing, int code, Vec3 at);

    bool built_ = false;
    std::vector<int> codes_;
};

}  // namespace ll
