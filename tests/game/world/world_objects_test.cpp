#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/interaction/disable_at_start.h"
#include "game/interaction/doors.h"
#include "game/interaction/hitable.h"
#include "game/interaction/is_visible.h"
#include "game/interaction/menu_jump.h"
#include "game/interaction/simple_open_close.h"
#include "game/interaction/trigger.h"
#include "game/interaction/ui_render_texture.h"
#include "scenes/prefabs/world_props.h"
#include "tests/game/world/world_fixture.h"

namespace ll {
namespace {

using test::WorldTest;

// A volume 4 m ahead of where the stand-in waits.
Trigger& AddVolume(Scene& s, const char* name, bool permanent) {
    Object& o = s.Create(name);
    o.SetPosition({0, 1, 5});
    o.AddComponent<BoxCollider>(Vec3(2, 2, 2), true);
    Trigger& t = o.AddComponent<Trigger>();
    t.Permanent = permanent;
    return t;
}

TEST_F(WorldTest, OneShotTriggerLatchesAndPermanentOneFollowsThePlayer) {
    struct Case {
        bool permanent;
        // What IsIn reads once the player has gone: the one-shot keeps it true, the permanent one
        // drops it.
        bool inAfterLeaving;
        bool colliderAfterEntering;
    };
    for (Case c : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.permanent ? "permanent" : "one-shot");
        Trigger* t = nullptr;
        // The scene is loaded anew for both kinds, so neither inherits a latched flag or a
        // disabled collider.
        Build([&](Scene& s) { t = &AddVolume(s, "T0", c.permanent); });
        // Something else walking in does not count.
        Object& crate = scene().Create("Crate");
        crate.AddComponent<BoxCollider>(Vec3(0.4f));
        crate.AddComponent<Rigidbody>(true);
        crate.SetPosition({0, 1, 5});
        Step(2);
        EXPECT_FALSE(t->IsIn);
        // Removed so that what the volume reports next can come only from the player.
        scene().Destroy(crate);

        PlayerTo({0, 1, 5});
        EXPECT_TRUE(t->IsIn);
        // The one-shot switches its collider off on entry, while the permanent one needs its
        // collider to notice the player leaving and returning.
        EXPECT_EQ(t->Obj().Get<Collider>()->Enabled(), c.colliderAfterEntering);
        PlayerTo({0, 1, -10});
        EXPECT_EQ(t->IsIn, c.inAfterLeaving);
        PlayerTo({0, 1, 5});  // a permanent one follows the player back in
        EXPECT_TRUE(t->IsIn);
    }
}

// Makes a clip that turns an object about its vertical axis between two angles in degrees.
// Swing("Open", 0, 100, 0.5f) is at 0 at the start and at 100 after half a second.
AnimationClipRef Swing(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name, seconds);
    clip->EulerKeys("", {{0, {0, from, 0}}, {seconds, {0, to, 0}}});
    return clip;
}

TEST_F(WorldTest, DoorSwingsOpenOnceWhenThePlayerWalksIn) {
    Animator* anim = nullptr;
    Doors* door = nullptr;
    Build([&](Scene& s) {
        Object& o = s.Create("Door");
        o.SetPosition({0, 1, 5});
        o.AddComponent<BoxCollider>(Vec3(2, 2, 2), true);
        anim = &o.AddComponent<Animator>();
        // Nothing plays a state explicitly, so the first one added is where the animator rests
        // until the door acts.
        anim->AddState("Idle");
        anim->AddState("Door_open", Swing("Door_open", 0, 90, 0.5f));
        door = &o.AddComponent<Doors>();
    });
    EXPECT_TRUE(anim->IsInState("Idle"));
    PlayerTo({0, 1, 5});
    EXPECT_TRUE(anim->IsInState("Door_open"));
    // Having opened, the door component disables itself, which goes with opening only once.
    EXPECT_FALSE(door->Enabled());
    StepSeconds(1);
    PlayerTo({0, 1, -10});
    PlayerTo({0, 1, 5});
    // The clip ended long ago, so its normalized time is at least 1. A second start would have put
    // it back near 0 within the few frames since the player returned.
    EXPECT_GE(anim->NormalizedTime(), 1.0f) << "walking in again must not swing it a second time";
}

TEST_F(WorldTest, HitableSoundsOnlyAboveATenthOfAMetreASecondAndNeverWhenStatic) {
    Hitable* loose = nullptr;
    Hitable* fixed = nullptr;
    Build([&](Scene& s) {
        for (bool isStatic : {false, true}) {
            Object& o = s.Create(isStatic ? "Shelf" : "Can");
            o.SetPosition({isStatic ? 2.0f : -2.0f, 0.2f, 3});
            o.AddComponent<BoxCollider>(Vec3(0.2f));
            // Kinematic bodies do not fall, so no landing adds a sound of its own to the calls
            // made below.
            o.AddComponent<Rigidbody>(true);
            Hitable& h = o.AddComponent<Hitable>();
            h.Static = isStatic;
            (isStatic ? fixed : loose) = &h;
        }
    });
    // No source of its own: it plays through an emitter parked on it.
    ASSERT_NE(loose->Source, nullptr);
    EXPECT_EQ(loose->Source->Obj().Parent(), &loose->Obj());
    EXPECT_EQ(loose->Source->Obj().LocalPosition(), Vec3(0));
    EXPECT_EQ(loose->Obj().Layer(), kHitableLayer);

    // Only serves as the other party in the collision calls. They are made by hand because a
    // simulated impact could not hit speeds as exact as 0.1 and 0.1001.
    Collider& floor = *player->Get<Collider>();
    // The threshold is strict: 0.1 stays silent and 0.1001 sounds. The static object stays silent
    // even at 4.
    const struct {
        Hitable* who;
        float speed;
        bool sounds;
    } cases[] = {
        {loose, 0.05f, false}, {loose, 0.1f, false}, {loose, 0.1001f, true}, {loose, 4, true}, {fixed, 4, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << (c.who == fixed ? "static " : "loose ") << c.speed);
        // Stops what the previous row started, or a silent row would find the old sound still
        // playing. The static object may have no source at all, so it is checked here and below.
        if (c.who->Source) c.who->Source->Stop();
        c.who->OnCollisionEnter(floor, c.speed);
        EXPECT_EQ(c.who->Source && c.who->Source->IsPlaying(), c.sounds);
    }
    loose->Hit();
    EXPECT_TRUE(loose->IsHit);
}

TEST_F(WorldTest, HitableDroppedOnTheFloorClattersThroughItsRigidBody) {
    Hitable* can = nullptr;
    Build([&](Scene& s) {
        Object& floor = s.Create("Floor");
        floor.SetPosition({0, -0.5f, 3});
        floor.AddComponent<BoxCollider>(Vec3(6, 1, 6));
        Object& o = s.Create("Can");
        o.SetPosition({0, 1.5f, 3});
        o.AddComponent<BoxCollider>(Vec3(0.2f));
        // This body is not kinematic, so gravity and the physics step produce the impact, unlike
        // in the test above.
        o.AddComponent<Rigidbody>(false, 0.3f);
        o.AddComponent<AudioSource>();
        can = &o.AddComponent<Hitable>();
    });
    ASSERT_EQ(can->Source, can->Obj().Get<AudioSource>()) << "its own source comes first";
    bool sounded = false;
    // Leaves at the first frame with sound, because a short clip could be over by the time the
    // loop ran out.
    for (int i = 0; i < 120 && !sounded; ++i) {
        Step();
        sounded = can->Source->IsPlaying();
    }
    EXPECT_TRUE(sounded);
    // The floor's top is at y 0 and the can is 0.2 high, so at rest its centre is near 0.1. Below
    // 0.5 it has clearly fallen from 1.5.
    EXPECT_LT(can->Obj().Position().y, 0.5f);
}

// Two wings of a wardrobe: each has "Closed", "Open" and "Close" and may be partnered.
struct Wing {
    SimpleOpenClose* soc = nullptr;
    Animator* anim = nullptr;
};
Wing AddWing(Scene& s, const char* name, float x, bool open) {
    Object& o = s.Create(name);
    o.SetPosition({x, 1, 3});
    Wing w;
    w.anim = &o.AddComponent<Animator>();
    w.anim->AddState("Closed");
    w.anim->AddState("Open", Swing("Open", 0, 100, 0.5f));
    // Runs the opening angles backwards, so a finished "Close" looks like "Closed" but keeps its
    // own state name, which the tests rely on.
    w.anim->AddState("Close", Swing("Close", 100, 0, 0.5f));
    w.soc = &o.AddComponent<SimpleOpenClose>();
    // Set before the scene starts, so that start-up can show the wing open without a click.
    w.soc->objectOpen = open;
    return w;
}

TEST_F(WorldTest, SimpleOpenCloseOpensAndClosesItsPartnerAlong) {
    struct Case {
        const char* name;
        bool aOpen, bOpen;      // before the click on A
        bool aAfter, bAfter;    // what a player sees afterwards
        const char* bState;     // B's animator state afterwards
    };
    const Case cases[] = {
        {"both closed: both open", false, false, true, true, "Open"},
        {"A open, B closed: A closes, B stays", true, false, false, false, "Closed"},
        {"both open: both close", true, true, false, false, "Close"},
        {"A closed, B open: A opens, B stays", false, true, true, true, "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wing a, b;
        Build([&](Scene& s) {
            a = AddWing(s, "A", -0.5f, c.aOpen);
            b = AddWing(s, "B", 0.5f, c.bOpen);
            // Linked both ways, and only after both wings exist, so a click on either side can
            // work the pair.
            a.soc->animateAdditional = &b.anim->Obj();
            b.soc->animateAdditional = &a.anim->Obj();
        });
        ASSERT_TRUE(a.soc->hasAdditional);
        EXPECT_EQ(a.anim->IsInState("Open"), c.aOpen) << "shown open from the start";
        a.soc->ObjectClicked();
        // Outlasts the 0.5 s swing, because a click on a wing that is still moving is ignored.
        StepSeconds(0.6);
        EXPECT_EQ(a.soc->objectOpen, c.aAfter);
        EXPECT_EQ(b.soc->objectOpen, c.bAfter);
        // Each wing also keeps a copy of its partner's state, and the copies must agree with the
        // real flags after a click from either side.
        EXPECT_EQ(a.soc->objectOpenAdditional, c.bAfter);
        EXPECT_EQ(b.soc->objectOpenAdditional, c.aAfter);
        // Tells a wing that was moved from one left alone: "Close" means it played the closing
        // swing, "Closed" that it never left its first state.
        EXPECT_TRUE(b.anim->IsInState(c.bState)) << b.anim->CurrentStateName();
        // Clicking B now works the pair from B's side and brings both back where they were.
        b.soc->ObjectClicked();
        StepSeconds(0.6);
        // After the first click the two wings agree in all four rows, so the click on B flips
        // both. From A open and B closed they go to both closed, then to both open.
        if (c.aAfter == c.bAfter) {
            EXPECT_EQ(a.soc->objectOpen, !c.aAfter);
            EXPECT_EQ(b.soc->objectOpen, !c.bAfter);
        }
    }
}

TEST_F(WorldTest, SimpleOpenCloseIgnoresClicksWhileMoving) {
    Wing w;
    Build([&](Scene& s) {
        Object& cabinet = s.Create("Cabinet");
        w = AddWing(s, "Door", 0, false);
        // The animator may sit on an ancestor: the door's piece is a child of it.
        Object& knob = s.Create("Knob", &w.anim->Obj());
        // Has no animator of its own, so it must find the one on its parent.
        knob.AddComponent<SimpleOpenClose>();
        (void)cabinet;
    });
    SimpleOpenClose& knob = *w.anim->Obj().Find("Knob")->Get<SimpleOpenClose>();
    EXPECT_EQ(knob.animator, w.anim);
    EXPECT_FALSE(knob.hasAdditional);
    knob.ObjectClicked();
    EXPECT_TRUE(knob.objectOpen);
    Step(6);
    knob.ObjectClicked();  // half-way through the swing
    // If the flag changed here while the animator kept opening, the next click would work from the
    // wrong state.
    EXPECT_TRUE(knob.objectOpen);
    EXPECT_TRUE(w.anim->IsInState("Open"));
    StepSeconds(0.6);
    knob.ObjectClicked();
    EXPECT_FALSE(knob.objectOpen);
    // Once the swing is over the same click is accepted, which shows that the earlier one was
    // refused for the movement and not for good.
    EXPECT_TRUE(w.anim->IsInState("Close"));
}

TEST_F(WorldTest, MenuJumpShowsItsChainForThreeRealSecondsOncePerScene) {
    MenuJump* jump = nullptr;
    Object* chain = nullptr;
    Build([&](Scene& s) {
        chain = &s.Create("Chain");
        chain->SetActive(false);
        jump = &s.Create("Jump").AddComponent<MenuJump>();
        jump->Chain = chain;
    });
    EXPECT_NE(jump->Zudevede, nullptr);
    // With game time stopped, a timer that counted scaled time would never hide the chain.
    Time().SetTimeScale(0);  // the menu is up
    jump->Chained();
    EXPECT_TRUE(chain->ActiveSelf());
    // 2.9 s and then 0.2 s more bracket the three-second limit from both sides.
    StepSeconds(2.9);
    EXPECT_TRUE(chain->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(chain->ActiveSelf());
    jump->Chained();
    EXPECT_TRUE(jump->Activated);
    EXPECT_FALSE(chain->ActiveSelf()) << "works once per scene";
    Time().SetTimeScale(1);
}

TEST_F(WorldTest, DisableAtStartHidesItsObject) {
    Object* o = nullptr;
    Build([&](Scene& s) {
        o = &s.Create("Later");
        o->AddComponent<DisableAtStart>();
    });
    EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(WorldTest, UIRenderTextureFollowsTheScreenSizeAndMakesNewTargetsOnlyOnChange) {
    UIRenderTexture* rt = nullptr;
    Camera* uiCam = nullptr;
    Image* picture = nullptr;
    Build([&](Scene& s) {
        uiCam = &s.Create("UI Camera").AddComponent<Camera>();
        picture = &s.Create("Picture").AddComponent<Image>();
        rt = &s.Create("Feed").AddComponent<UIRenderTexture>();
        rt->UICamera = uiCam;
        rt->UIImage = picture;
    });
    ASSERT_NE(rt->newTexture, nullptr);
    EXPECT_EQ(rt->newTexture->width, 1920);
    EXPECT_EQ(rt->newTexture->height, 1080);
    EXPECT_EQ(rt->newTexture->depthBits, 24);
    EXPECT_EQ(RenderTextureFor(*uiCam), rt->newTexture);
    EXPECT_EQ(FindRenderTexture(picture->sprite), rt->newTexture);
    // Ten frames at an unchanged size must leave the count at the one target made at start-up.
    Step(10);
    EXPECT_EQ(rt->Created(), 1u);

    // A weak reference, so the test does not itself keep the old target alive. It expires only
    // when the component, camera and picture have let go as well.
    std::weak_ptr<RenderTexture> old = rt->newTexture;
    Screen().width = 1280;
    Screen().height = 720;
    Step();
    EXPECT_EQ(rt->Created(), 2u);
    EXPECT_EQ(rt->width, 1280);
    EXPECT_EQ(rt->newTexture->height, 720);
    EXPECT_TRUE(old.expired()) << "the replaced target is released";
    EXPECT_EQ(RenderTextureFor(*uiCam), rt->newTexture);

    // A fixed size is truncated; nonsense falls back to 1x1 with a log line.
    rt->useScreenSize = false;
    rt->size = {640.9f, 480.2f};
    Step();
    // 640.9 becomes 640, where rounding would give 641.
    EXPECT_EQ(rt->width, 640);
    EXPECT_EQ(rt->height, 480);
    // A size that is not positive, one too large for an int, and one that is not a number. The
    // last two have a usable 64 as height, yet both sides fall back to 1.
    for (Vec2 bad : {Vec2(-5, 0), Vec2(1e20f, 64), Vec2(std::nanf(""), 64)}) {
        // Returning to a good size first makes the fallback happen again for each bad value,
        // instead of being left over from the one before.
        rt->size = {64, 64};
        Step();
        LogCapture log;
        rt->size = bad;
        // Three frames, because not-a-number never equals itself: a plain check for a changed size
        // would make a target and log a line in each of them.
        Step(3);
        EXPECT_EQ(rt->width, 1) << bad.x;
        EXPECT_EQ(rt->height, 1) << bad.x;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "one line, not one a frame";
    }

    // Without its camera it does nothing.
    const uint32_t made = rt->Created();
    rt->UICamera = nullptr;
    // The new size would call for another target, so an unchanged count shows that the missing
    // camera stops the work.
    rt->size = {100, 100};
    Step();
    EXPECT_EQ(rt->Created(), made);
}

// The probe on a cube 4 m in front of the camera, in the cases a player can tell apart.
TEST_F(WorldTest, IsVisibleNeedsScreenFrontRendererAndAClearLine) {
    IsVisible* probe = nullptr;
    Object* wall = nullptr;
    Build([&](Scene& s) {
        Object& doll = s.Create("Doll");
        doll.SetPosition({0, 1.6f, 4});
        doll.AddComponent<MeshRenderer>();
        doll.AddComponent<BoxCollider>(Vec3(0.4f));  // its own collider does not hide it
        probe = &doll.AddComponent<IsVisible>();
        wall = &s.Create("Wall");
        wall->SetPosition({0, 1.6f, -30});
        wall->AddComponent<BoxCollider>(Vec3(3, 3, 0.2f));
    });
    // With this mask only a wall on layer 6 can hide the doll; one on layer 0 is looked through.
    const uint32_t wallLayerOnly = LayerBit(6);
    const struct {
        const char* name;
        float yaw;          // camera turn
        bool rendererOn;
        float wallZ;        // where the wall stands (-30: far behind)
        int wallLayer;
        uint32_t mask;
        bool visible;
    } cases[] = {
        {"straight ahead", 0, true, -30, 0, ~0u, true},
        {"behind the camera", 180, true, -30, 0, ~0u, false},
        {"turned well away", -60, true, -30, 0, ~0u, false},
        {"renderer off", 0, false, -30, 0, ~0u, false},
        {"wall between", 0, true, 2, 6, ~0u, false},
        {"wall between on a layer outside the mask", 0, true, 2, 0, wallLayerOnly, true},
        {"wall between on the masked layer", 0, true, 2, 6, wallLayerOnly, false},
    };
    // Yaw, renderer, wall and mask are set again for each row, so a row does not depend on the one
    // before it.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        cam->SetRotation(EulerDeg(0, c.yaw, 0));
        probe->CurrentRender->SetEnabled(c.rendererOn);
        wall->SetPosition({0, 1.6f, c.wallZ});
        wall->SetLayer(c.wallLayer);
        probe->OcclusionLayer = c.mask;
        // Gives physics a chance to register the moved wall before the probe's answer is read.
        Step(2);
        EXPECT_EQ(probe->_IsVisible, c.visible);
    }
}

// The props scene files use: a door that swings open as the player walks up, a wardrobe whose
// wings open together, and a one-shot volume in the doorway.
TEST_F(WorldTest, PropsWorkAsAPlayerMeetsThem) {
    Object* door = nullptr;
    kit::WingPair wings;
    Trigger* doorway = nullptr;
    Build([&](Scene& s) {
        door = &kit::SwingDoor(s, "Door", {-0.45f, 0, 6}, 0);
        wings = kit::WardrobeWings(s, "Wardrobe", {3, 0, 3}, -90);
        doorway = &kit::TriggerVolume(s, nullptr, {.name = "T0", .at = {0, 1, 6}, .size = {1, 2, 0.5f}});
    });
    const Quat shut = door->Rotation();
    PlayerTo({0, 0.9f, 5.6f});
    StepSeconds(1.5);
    // The turn is measured against the shut pose, so the result does not depend on the angle at
    // which the door was placed.
    EXPECT_GT(glm::degrees(glm::angle(door->Rotation() * glm::inverse(shut))), 90);
    PlayerTo({0, 0.9f, 6});
    EXPECT_TRUE(doorway->IsIn);

    wings.left->ObjectClicked();
    StepSeconds(0.8);
    EXPECT_TRUE(wings.left->objectOpen);
    EXPECT_TRUE(wings.right->objectOpen);
    EXPECT_TRUE(wings.right->animator->IsInState("Open"));
    // The second click comes from the other wing, so the pair has to work from both sides.
    wings.right->ObjectClicked();
    StepSeconds(0.8);
    EXPECT_FALSE(wings.left->objectOpen);
    EXPECT_FALSE(wings.right->objectOpen);
}

// The rig's own player, walking forward on the keys, trips a one-shot volume and a door.
TEST_F(WorldTest, TheRealPlayerWalkingInTripsVolumesAndDoors) {
    Trigger* volume = nullptr;
    Object* door = nullptr;
    Build(
        [&](Scene& s) {
            volume = &kit::TriggerVolume(s, nullptr, {.name = "T0", .at = {0, 1, 2.5f}, .size = {3, 2, 0.5f}});
            door = &kit::SwingDoor(s, "Door", {-0.45f, 0, 6}, 0);
        },
        true);
    // Build finds the player by tag; the name confirms that there is one to drive before the keys
    // are pressed.
    ASSERT_EQ(player->Name(), "Player");
    StepSeconds(2.5);  // the opening hands over movement
    ASSERT_TRUE(pause().Pauseable) << "the player can move by now";
    const Quat shut = door->Rotation();
    // The key stays held across frames until it is released below, so the player keeps walking
    // through the volume and on to the door.
    engine_.input.SetHeld(InputSource::Script, Action::W, true);
    bool latched = false;
    // Watches frame by frame with a limit, so a player who gets stuck fails the test instead of
    // hanging it.
    for (int i = 0; i < 300 && !latched; ++i) {
        Step();
        latched = volume->IsIn;
    }
    EXPECT_TRUE(latched) << "the player stands at z " << player->Position().z;
    StepSeconds(3.5);  // on to the door
    engine_.input.SetHeld(InputSource::Script, Action::W, false);
    StepSeconds(1.3);
    EXPECT_TRUE(volume->IsIn) << "still latched after walking through";
    // The disabled collider is what keeps the volume latched after the player has walked out of
    // it.
    EXPECT_FALSE(volume->Obj().Get<Collider>()->Enabled());
    EXPECT_GT(glm::degrees(glm::angle(door->Rotation() * glm::inverse(shut))), 90) << "z " << player->Position().z;
}

}  // namespace
}  // namespace ll
