// The scene's shared references: found once when a System-rig scene starts, every missing part
// logged, and a plain way for hand-built scenes to hand over their own.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/fps/first_person_controller.h"
#include "game/core/scene_rig.h"
#include "game/interaction/interact.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/system_rig.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class SceneRigTest : public GameTest {};

TEST_F(SceneRigTest, SystemRigSceneResolvesEveryPartOnceAtStart) {
    LogCapture log;
    LoadPlainRoom();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    const SceneRig& rig = SceneRig::Of(scene());
    EXPECT_EQ(rig.hub, &hub());
    EXPECT_EQ(rig.pause, &pause());
    ASSERT_NE(rig.player, nullptr);
    EXPECT_NE(rig.controller, nullptr);
    EXPECT_NE(rig.capsule, nullptr);
    EXPECT_NE(rig.camera, nullptr);
    EXPECT_NE(rig.crosshair, nullptr);
    EXPECT_NE(rig.itemLine, nullptr);
    EXPECT_NE(rig.hintRow, nullptr);
    for (Object* hint : rig.hints) EXPECT_NE(hint, nullptr);

    // Kept, not searched again: a player hidden for a moment is still the scene's player.
    Object* player = rig.player;
    player->SetActive(false);
    EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
    EXPECT_EQ(&SceneRig::Of(scene()), &rig);
    EXPECT_EQ(SceneRig::Of(scene()).player, player);
    player->SetActive(true);
}

TEST_F(SceneRigTest, SystemRigSceneWithoutPlayerLogsItOnce) {
    SceneRegistry::Get().RegisterNamed("rig-without-player", [](Scene& s) {
        SystemRigOptions options;
        options.withPlayer = false;
        BuildSystemRig(s, options);
    });
    LogCapture log;
    ASSERT_TRUE(engine_.scenes.Load("rig-without-player"));
    Step(10);
    size_t missing = 0;
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.find("player tagged \"Player\"") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 1u);
    EXPECT_TRUE(log.Contains("camera tagged \"MainCamera\""));
    EXPECT_FALSE(log.Contains("hub tagged \"System\""));
}

TEST_F(SceneRigTest, HandBuiltScenesTagStandInsOrSupplyTheirOwn) {
    static Zudevede* supplied = nullptr;
    SceneRegistry::Get().RegisterNamed("rig-by-hand", [](Scene& s) {
        // Untagged: only the supplied rig can name it.
        Object& system = s.Create("Hub");
        supplied = &system.AddComponent<Zudevede>();
        SceneRig rig;
        rig.system = &system;
        rig.hub = supplied;
        SupplySceneRig(s, rig);
        kit::InteractProp(s, nullptr, kit::InteractDesc{});
    });
    LogCapture log;
    ASSERT_TRUE(engine_.scenes.Load("rig-by-hand"));
    Step();
    auto* thing = scene().FindComponent<Interact>();
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Zudevede, supplied);
    EXPECT_EQ(&thing->Rig(), &SceneRig::Of(scene()));
    // Nothing was required of a hand-built scene.
    EXPECT_FALSE(log.Contains("the System rig has no"));

    // Without a supplied rig, stand-ins tagged as the rig tags them are found even when they come late.
    Scene bare("bare", -1);
    EXPECT_EQ(SceneRig::Of(bare).player, nullptr);
    Object& standIn = bare.Create("Stand-in");
    standIn.SetTag("Player");
    EXPECT_EQ(SceneRig::Of(bare).player, &standIn);
}

}  // namespace
}  // namespace ll::test
