/*
 * Drives small spheres along sine paths around a swarm's centre. BuildFlySwarm creates them as
 * children, Start gives each child a random phase and speed, and Update places them all from the
 * shared clock t_.
 */
#include "scenes/fly_swarm.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/audio/sound_bank.h"

namespace ll {

void FlySwarm::Start() {
    // Every child counts as a fly, so anything else parented here by now gets moved too; children
    // added later stay still.
    for (Object* child : Obj().Children()) {
        Fly f;
        f.body = child;
        // 6.28 is about one full turn in radians, so the flies start spread over the cycle.
        f.phase = {Rng().Range(0.0f, 6.28f), Rng().Range(0.0f, 6.28f), Rng().Range(0.0f, 6.28f)};
        f.speed = {Rng().Range(2.5f, 4.5f), Rng().Range(3.0f, 6.0f), Rng().Range(2.5f, 4.5f)};
        flies_.push_back(f);
    }
}

void FlySwarm::Update() {
    t_ += Time().DeltaTime();  // game time: the flies stop while the game is paused
    for (const Fly& f : flies_) {
        const Vec3 a = f.phase + f.speed * t_;
        // Two circles of different speeds on each axis make a path that never quite repeats.
        const Vec3 p{radius * (std::sin(a.x) * 0.7f + std::sin(a.z * 2.3f) * 0.3f),
                     height * std::sin(a.y) * std::cos(a.x * 0.5f),
                     radius * (std::cos(a.z) * 0.7f + std::cos(a.x * 1.9f) * 0.3f)};
        // The weights 0.7 and 0.3 sum to 1, keeping x and z each within ±radius, 0.35 by default.
        f.body->SetLocalPosition(p);
    }
}

Object& BuildFlySwarm(Scene& s, const std::string& name, Vec3 centre, int count, Object* parent) {
    Object& swarm = s.Create(name, parent);
    swarm.SetLocalPosition(centre);
    // A count of zero gives no flies, but the buzz is still added.
    for (int i = 0; i < count; ++i) {
        Object& fly = s.Create("Fly", &swarm);
        fly.SetLocalScale({0.018f, 0.012f, 0.018f});
        fly.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.02f, 0.02f, 0.02f, 1});
    }
    swarm.AddComponent<FlySwarm>();
    auto& buzz = swarm.AddComponent<AudioSource>();
    buzz.clip = SoundBank::Get().Prop(PropSound::Flies);
    buzz.loop = true;
    buzz.volume = 0.5f;
    buzz.spatialBlend = 1;
    buzz.maxDistance = 6;
    buzz.playOnAwake = true;
    return swarm;
}

}  // namespace ll
