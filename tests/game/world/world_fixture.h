#pragma once
// A small room of our own for the world objects: the System rig (hub, menu, HUD) without the
// controller, a camera tagged "MainCamera" that the test aims, and a kinematic stand-in tagged
// "Player" that the test moves through trigger volumes. Each test adds its props.
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "scenes/prefabs/system_rig.h"
#include "tests/support/game_fixture.h"

namespace ll::test {

class WorldTest : public GameTest {
protected:
    using Props = std::function<void(Scene&)>;

    ~WorldTest() override { PendingProps() = nullptr; }

    // realPlayer: the rig's own player (controller, capsule, camera) instead of the stand-ins.
    void Build(Props props, bool realPlayer = false) {
        PendingProps() = std::move(props);
        RealPlayer() = realPlayer;
        static const bool registered = [] {
            SceneRegistry::Get().RegisterNamed("world-props", [](Scene& s) {
                SystemRigOptions options;
                options.withPlayer = RealPlayer();
                BuildSystemRig(s, options);
                if (RealPlayer()) {
                    Object& floor = s.Create("Floor");
                    floor.SetPosition({0, -0.5f, 0});
                    floor.AddComponent<BoxCollider>(Vec3(20, 1, 40));
                    if (PendingProps()) PendingProps()(s);
                    return;
                }
                Object& cam = s.Create("Camera");
                cam.SetTag("MainCamera");
                cam.SetPosition({0, 1.6f, 0});
                cam.AddComponent<Camera>();
                Object& player = s.Create("Player");
                player.SetTag("Player");
                player.SetLayer(2);
                player.SetPosition({0, 0.9f, -20});
                player.AddComponent<BoxCollider>(Vec3(0.5f, 1.8f, 0.5f));
                player.AddComponent<Rigidbody>(true);
                if (PendingProps()) PendingProps()(s);
            });
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(engine_.scenes.Load("world-props"));
        Step();
        cam = scene().FindWithTag("MainCamera");
        player = scene().FindWithTag("Player");
    }
    // Puts the stand-in somewhere and lets the physics see it there.
    void PlayerTo(Vec3 p) {
        player->SetPosition(p);
        Step(2);
    }

    static bool& RealPlayer() {
        static bool real = false;
        return real;
    }
    static Props& PendingProps() {
        static Props props;
        return props;
    }

    Object* cam = nullptr;
    Object* player = nullptr;
};

}  // namespace ll::test
