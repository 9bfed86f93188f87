#pragma once
// Pictures made once from the scene: the game asks for the scene camera's view at chosen quality
// settings and effects, the renderer draws it on its next frame into a texture kept under the
// picture's name, and any UI image whose sprite is that name shows it from then on.
//
//   PictureRequest r{.name = "preview/Bloom/0", .width = 400, .height = 225};
//   r.quality = Screen();  r.quality.effects.bloom = false;
//   Pictures::Get().Request(std::move(r));
//   image.sprite = "preview/Bloom/0";
#include <string>
#include <vector>

#include "engine/render/post_volume.h"
#include "engine/render/screen.h"

namespace ll {

struct PictureRequest {
    std::string name;
    int width = 400;
    int height = 225;
    ScreenState quality;             // drawn with these instead of Screen() (its size is ignored)
    bool usePost = false;            // true: these effects instead of the scene's volume
    PostSettings post;
};

class Pictures {
public:
    static Pictures& Get();
    // A request for a name already made or waiting replaces it.
    void Request(PictureRequest request);
    // The renderer takes what is waiting.
    std::vector<PictureRequest> TakePending();
    bool Pending() const { return !pending_.empty(); }

private:
    std::vector<PictureRequest> pending_;
};

}  // namespace ll
