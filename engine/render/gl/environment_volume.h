#pragma once
// The scene's ambient light and fog, as a component a scene builder puts on any object:
//   scene.Create("Environment").AddComponent<EnvironmentVolume>().environment.fogEnd = 12;
// The renderer uses the first active one; without one it uses GLRenderer::SetEnvironment's value.
#include "engine/core/component.h"
#include "engine/render/screen.h"

namespace ll {

class EnvironmentVolume : public Component {
public:
    Environment environment;
};

}  // namespace ll
