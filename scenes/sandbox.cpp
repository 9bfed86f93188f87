#include "scenes/sandbox.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"

namespace ll {

void Spinner::Update() {
    Object& o = Obj();
    o.SetLocalRotation(EulerDeg(0, degreesPerSecond * Time().DeltaTime(), 0) * o.LocalRotation());
}

void LampFlicker::Start() { StartRoutine(Flicker()); }

Routine LampFlicker::Flicker() {
    Light* light = Obj().Get<Light>();
    for (;;) {
        co_await WaitGame(Rng().Range(0.8f, 3.0f));  // steady for a while (game time)
        ++flickers;
        const int stutters = Rng().Range(2, 5);
        for (int i = 0; i < stutters && light; ++i) {
            light->intensity = baseIntensity * Rng().Range(0.0f, 0.3f);
            co_await WaitGame(Rng().Range(0.03f, 0.09f));
            light->intensity = baseIntensity;
            co_await WaitGame(Rng().Range(0.03f, 0.12f));
        }
    }
}

namespace {

Object& Box(Scene& s, const char* name, Vec3 pos, Vec3 size, Color c, Surface surface, Object* parent = nullptr) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(pos);
    o.SetLocalScale(size);
    o.AddComponent<MeshRenderer>(MeshKind::Box, c, surface);
    return o;
}

}  // namespace

void BuildSandbox(Scene& scene) {
    // Room: 6 x 3 x 6 metres, floor at y = 0.
    Object& room = scene.Create("Room");
    Box(scene, "Floor", {0, -0.05f, 0}, {6, 0.1f, 6}, {0.35f, 0.33f, 0.3f, 1}, Surface::Tiles, &room);
    Box(scene, "Ceiling", {0, 3.05f, 0}, {6, 0.1f, 6}, {0.5f, 0.5f, 0.48f, 1}, Surface::Concrete, &room);
    Box(scene, "Wall N", {0, 1.5f, 3.05f}, {6, 3, 0.1f}, {0.45f, 0.42f, 0.36f, 1}, Surface::Stains, &room);
    Box(scene, "Wall S", {0, 1.5f, -3.05f}, {6, 3, 0.1f}, {0.45f, 0.42f, 0.36f, 1}, Surface::Stains, &room);
    Box(scene, "Wall E", {3.05f, 1.5f, 0}, {0.1f, 3, 6}, {0.45f, 0.42f, 0.36f, 1}, Surface::Stains, &room);
    Box(scene, "Wall W", {-3.05f, 1.5f, 0}, {0.1f, 3, 6}, {0.45f, 0.42f, 0.36f, 1}, Surface::Stains, &room);

    Object& crate = Box(scene, "Crate", {0.8f, 0.35f, 1.2f}, {0.7f, 0.7f, 0.7f}, {0.5f, 0.35f, 0.2f, 1}, Surface::Wood);
    crate.AddComponent<Spinner>();

    Object& lamp = scene.Create("Lamp");
    lamp.SetLocalPosition({-1.2f, 2.7f, 0.5f});
    lamp.AddComponent<Light>(LightKind::Point, Color{1.0f, 0.85f, 0.6f, 1}, 1.5f, 6.0f);
    lamp.AddComponent<LampFlicker>();
    Box(scene, "Bulb", {0, 0.15f, 0}, {0.12f, 0.12f, 0.12f}, {1, 0.9f, 0.7f, 1}, Surface::Plain, &lamp)
        .Get<MeshRenderer>()->emissionStrength = 3.0f;

    Object& system = scene.Create("System");
    system.SetTag("System");
    system.AddComponent<PostVolume>();

    Object& eye = scene.Create("Camera");
    eye.SetTag("MainCamera");
    eye.SetLocalPosition({0, 1.6f, -2.4f});
    eye.SetLocalRotation(EulerDeg(8, 10, 0));
    Object& torch = scene.Create("Flashlight", &eye);
    Light& beam = torch.AddComponent<Light>(LightKind::Spot, Color{1, 0.95f, 0.85f, 1}, 2.5f, 12.0f);
    beam.spotAngle = 45;
    beam.innerSpotAngle = 38;
    beam.shadows = true;
    eye.AddComponent<Camera>();
}

}  // namespace ll
