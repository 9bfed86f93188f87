/*
 * Fades a light between random intensities while a buzz loops. Start finds the light, the sound
 * and the watched object, then sets ready_; a flicker can begin from there, from the delayed
 * routine OnEnable starts, from Update's range and sight test, or from outside. They all go
 * through StartFlickering. isFlickering is the shared switch: Update compares against it and the
 * coroutine loops while it holds.
 */
#include "game/chapters/flicker.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"

namespace ll {

namespace {
constexpr int kBuzzSound = ToInt(Sfx::FlickerBuzz);
constexpr float kDefaultSpeed = 0.11f;

bool SameOrInside(const Object* hit, const Object& o) { return hit && (hit == &o || hit->IsChildOf(o)); }
}  // namespace

void Flicker::Start() {
    Zudevede = FindHub(Obj());
    targetLight = Obj().Get<Light>();
    if (!targetLight) Log::Warning(Obj().Path() + ": Flicker has no light; it only buzzes");
    // The light's own intensity becomes both the top of the flicker and the level StopFlickering
    // restores, so it is read before a fade can change it.
    maxIntensity = targetLight ? targetLight->intensity : 1.0f;
    minIntensity = 0.05f;
    if (Zudevede) occlusionLayer = Zudevede->OcclusionLayer;
    // The negated test also catches NaN. At 0 the inner loop of FlickerRoutine would be skipped,
    // and the outer one would spin without ever waiting for a frame.
    if (!(flickerSpeed > 0)) {
        Log::Warning(Obj().Path() + ": flickerSpeed must be above 0; using 0.11");
        flickerSpeed = kDefaultSpeed;
    }
    if (!watched) watched = SceneRig::Of(GetScene()).player;
    audioSource = OwnOrEmitterSource(Obj(), Zudevede);
    if (audioSource) {
        if (Zudevede && kBuzzSound < static_cast<int>(Zudevede->SFX.size())) audioSource->clip = Zudevede->SFX[kBuzzSound];
        audioSource->loop = true;
    }
    // Set before the call below, which would otherwise only store the request again.
    ready_ = true;
    if (autoStart || startRequested_) StartFlickering();
}

void Flicker::OnEnable() {
    if (autoStart || detectEnemy) StartRoutine(StartAfterEnable());
}

Routine Flicker::StartAfterEnable() {
    co_await WaitGame(0.1);
    StartFlickering();
}

void Flicker::Update() {
    if (!detectEnemy || !ready_ || !watched) return;
    const float d = glm::distance(Obj().Position(), watched->Position());
    if (d <= detectionRange) {
        // Acts only when the state changes, so the buzz and the fade are not restarted on each
        // frame in sight.
        const bool inSight = WatchedInSight(d);
        if (inSight && !isFlickering) StartFlickering();
        if (!inSight && isFlickering) StopFlickering();
    } else if (isFlickering) {
        StopFlickering();
    }
}

bool Flicker::WatchedInSight(float distance) const {
    const Vec3 from = Obj().Position();
    const Vec3 delta = watched->Position() - from;
    // Avoids dividing by almost nothing; a watched object at the lamp's own position counts as in
    // sight.
    const Vec3 dir = distance < 0.00001f ? Vec3(0) : delta / distance;
    if (dir == Vec3(0)) return true;
    RaycastHit hit;
    // The ray ends at the watched object, so what stands behind it cannot block the view.
    if (!Physics::Raycast(Ray{from, dir}, distance, occlusionLayer, hit)) return true;
    // The lamp's own shade and the watched one's own body do not hide it.
    return SameOrInside(hit.object, Obj()) || SameOrInside(hit.object, *watched);
}

void Flicker::StartFlickering() {
    if (!ready_) {
        // A chapter script's first step may run before this lamp's Start: keep the request.
        startRequested_ = true;
        return;
    }
    if (audioSource) audioSource->Play();
    isFlickering = true;
    StopRoutine(flicker_);  // one flicker at a time
    flicker_ = StartRoutine(FlickerRoutine());
}

void Flicker::StopFlickering() {
    startRequested_ = false;
    if (audioSource) audioSource->Stop();
    isFlickering = false;
    // This also drops a StartAfterEnable still in its 0.1 second wait, which would switch the
    // flicker back on.
    StopAllRoutines();
    flicker_ = {};
    if (targetLight) targetLight->intensity = maxIntensity;
}

Routine Flicker::FlickerRoutine() {
    while (isFlickering) {
        const float target = Rng().Range(minIntensity, maxIntensity);
        // Each fade starts from the level the last one reached, so there is no jump. From 0.2 to
        // 0.8 at half of flickerSpeed the light stands at 0.5.
        const float start = targetLight ? targetLight->intensity : 0.0f;
        float elapsed = 0;
        while (elapsed < flickerSpeed) {
            if (targetLight)
                targetLight->intensity = start + glm::clamp(elapsed / flickerSpeed, 0.0f, 1.0f) * (target - start);
            co_await NextFrame();  // game time: the fade stops while the game is paused
            elapsed += Time().DeltaTime();
        }
    }
}

}  // namespace ll
