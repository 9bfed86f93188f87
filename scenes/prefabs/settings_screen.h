#pragma once
// The settings screen of the menu layer (see settings_screen.cpp).
#include "engine/core/scene.h"

namespace ll {

class Pause;

void BuildSettingsScreen(Scene& scene, Object* background, Pause& pause);

}  // namespace ll
