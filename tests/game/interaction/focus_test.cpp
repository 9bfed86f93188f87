// When a usable thing shows its icon and label and when it can be used: range, view, renderer,
// occlusion, focus moving between things, the paused menu; and that none of it allocates.
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/alloc_counter.h"
#include "tests/game/interaction/interaction_fixture.h"

namespace ll {
namespace {

using test::InteractionTest;

TEST_F(InteractionTest, TheIconShowsAtExactlyTheIconRangeAndNotBeyond) {
    Interact& vase = Thing("Vase");
    Face(vase, 1.2f);
    Step(10);  // settled on the floor
    const float measured = vase.IconRange;
    hub().IconRange = measured;
    Step();
    ASSERT_FLOAT_EQ(vase.IconRange, measured);
    EXPECT_TRUE(vase.IsVisible);
    EXPECT_EQ(IconAlpha(vase), 1.0f);
    hub().IconRange = measured - 1e-3f;
    Step();
    EXPECT_FALSE(vase.IsVisible);
    EXPECT_EQ(IconAlpha(vase), 0.0f);
}

TEST_F(InteractionTest, TheIconRangeIsMeasuredFromTheEyes) {
    // A switch at shoulder height on the wall, a long step away: within reach of the eyes,
    // though the feet are further.
    Interact& lamp = Thing("LampSwitch");
    ASSERT_GT(lamp.Obj().Position().y, 1.0f);
    Face(lamp, 1.4f, {1, 0, 0});
    Step(2);
    EXPECT_NEAR(lamp.IconRange, glm::length(lamp.Obj().Position() - cam->Position()), 1e-4f);
    EXPECT_GT(glm::length(lamp.Obj().Position() - player->Position()), hub().IconRange);
    EXPECT_TRUE(lamp.IsVisible);
    EXPECT_EQ(IconAlpha(lamp), 1.0f);
}

TEST_F(InteractionTest, ThingsBehindTheCameraOrUndrawnAreNeverVisible) {
    Interact& vase = Thing("Vase");
    Face(vase);
    ASSERT_TRUE(vase.IsVisible);
    // Straight behind: its projection lands in the middle of the view, but behind the eye.
    const Vec3 d = vase.Obj().Position() - cam->Position();
    fps->SetLook(std::atan2(-d.x, -d.z) * 57.29578f, std::asin(d.y / glm::length(d)) * 57.29578f);
    Step(2);
    EXPECT_FALSE(vase.IsVisible);
    EXPECT_EQ(IconAlpha(vase), 0.0f);

    Face(vase);
    vase.CurrentRender->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(vase.IsVisible);
    EXPECT_FALSE(LabelShown(vase));
    EXPECT_EQ(IconAlpha(vase), 0.0f);
}

TEST_F(InteractionTest, AnOccludedThingShowsNoLabelYetCanBeUsed) {
    Interact& vase = Thing("Vase");
    Face(vase);
    // A pane the focus ray passes through but the view does not.
    Object& pane = scene().Create("Pane");
    pane.SetLayer(kIgnoreRaycastLayer);
    // Near the vase, clear of the player's capsule.
    pane.SetPosition(glm::mix(cam->Position(), vase.Obj().Position(), 0.75f));
    pane.AddComponent<BoxCollider>(Vec3(0.3f, 0.3f, 0.02f));
    pane.LookAt(cam->Position());
    Step(3);
    EXPECT_FALSE(vase.IsVisible);
    EXPECT_FALSE(LabelShown(vase));
    EXPECT_EQ(fps->curInteract(), static_cast<iInteract*>(&vase));
    EXPECT_TRUE(vase.InteractRange);
    Use(vase);
    EXPECT_TRUE(vase.OnAnimation);
}

TEST_F(InteractionTest, FocusMovingFromOneThingToAnotherMovesTheLabel) {
    Interact& vase = Thing("Vase");
    Interact& photo = Thing("Photo");
    Face(vase);
    ASSERT_TRUE(LabelShown(vase));
    Aim(photo.Obj().Position());
    Step();
    EXPECT_TRUE(LabelShown(photo));
    EXPECT_FALSE(LabelShown(vase));
    EXPECT_EQ(fps->curInteract(), static_cast<iInteract*>(&photo));
}

TEST_F(InteractionTest, HudLabelMembersShowTheVerbUnderTheCrosshair) {
    Interact& vase = Thing("Vase");
    vase.HudLabel = true;
    Face(vase);
    ASSERT_NE(vase.Rig().interactLabel, nullptr);
    EXPECT_EQ(vase.Rig().interactLabel->alpha, 1.0f);
    EXPECT_EQ(vase.Rig().interactText->text, "检查");
    EXPECT_FALSE(LabelShown(vase));
    fps->SetLook(0, -80);
    Step(2);
    EXPECT_EQ(vase.Rig().interactLabel->alpha, 0.0f);
    EXPECT_EQ(vase.Rig().interactText->text, "");
}

TEST_F(InteractionTest, WhileThePauseMenuIsOpenTheLabelStaysOffAndNothingStarts) {
    Interact& vase = Thing("Vase");
    Face(vase);
    pause().IsPaused = true;
    Step(2);
    EXPECT_FALSE(LabelShown(vase));
    EXPECT_EQ(IconAlpha(vase), 0.0f);
    Use(vase);
    EXPECT_FALSE(vase.OnAnimation);
}

TEST_F(InteractionTest, IconsAndVisibilityAllocateNothingPerFrame) {
    if (!test::CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new; allocations are not counted";
    Interact& vase = Thing("Vase");
    Face(vase);
    ASSERT_TRUE(LabelShown(vase));
    // The view sways over the vase (icons of the whole table follow it), then rests on the ceiling
    // while everything stays in icon range.
    const Vec3 at = vase.Obj().Position();
    Step(30);
    test::CountAllocations(true);
    for (int i = 0; i < 240; ++i) {
        Aim(at + Vec3(0.02f * static_cast<float>(i % 5), 0.01f * static_cast<float>(i % 3), 0));
        Step();
    }
    test::CountAllocations(false);
    EXPECT_EQ(test::Allocations(), 0u) << "in focus";
    fps->SetLook(0, -80);
    Step(3);
    test::CountAllocations(true);
    Step(120);
    test::CountAllocations(false);
    EXPECT_EQ(test::Allocations(), 0u) << "out of focus";
}

}  // namespace
}  // namespace ll
