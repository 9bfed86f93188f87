/*
 * Runs an endless routine that leaves the light steady for a while, then dims and restores it in a
 * short burst.
 */
#include "scenes/lamp_flicker.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/light.h"

namespace ll {

void LampFlicker::Start() { StartRoutine(Flicker()); }

Routine LampFlicker::Flicker() {
    Light* light = Obj().Get<Light>();
    for (;;) {
        co_await WaitGame(Rng().Range(0.8f, 3.0f));  // steady for a while (game time)
        ++flickers;
        const int stutters = Rng().Range(2, 5);
        // With no Light the burst is skipped, yet flickers still counts.
        for (int i = 0; i < stutters && light; ++i) {
            // With baseIntensity at 1.5, a dip reaches at most 0.45.
            light->intensity = baseIntensity * Rng().Range(0.0f, 0.3f);
            co_await WaitGame(Rng().Range(0.03f, 0.09f));
            light->intensity = baseIntensity;
            co_await WaitGame(Rng().Range(0.03f, 0.12f));
        }
    }
}

}  // namespace ll
