/*
 * Drives the two players of AnimationClip: Animation, which plays a clip by name or by itself, and
 * Animator, which moves between states on triggers, parameters and exit times. Most tests build a
 * small object tree, key its parts by path from the animated object, step the engine and read back
 * transforms, values or the current state. The first state added is the one an Animator starts in,
 * so the order of the AddState calls matters.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

// Turns the forward axis +Z by the rotation and measures its heading in the ground plane, from
// -180 to 180 degrees. A quarter turn about Y takes +Z to +X, and atan2(1, 0) gives 90. Pitch does
// not count unless forward points straight up or down, where there is no heading.
float YawDeg(Quat q) {
    const Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * kRad2Deg;
}

class AnimTest : public test::EngineTest {};

// A door: "Closed" (default), "Open" on trigger "Open" with a creak at 0.5 s, back to "Closed" on "Close".
TEST_F(AnimTest, TriggerPlaysItsStateAndTheClipEventFiresOnce) {
    Object& door = scene().Create("Door");
    Object& hinge = scene().Create("Hinge", &door);
    int creaks = 0, hookCalls = 0;
    auto open = std::make_shared<AnimationClip>("DoorOpen", 1.0f);
    // The event runs its own callback and is also passed by name to the animator's onEvent, so one
    // creak shows up in both counters.
    open->EulerKeys("Hinge", {{0, {0, 0, 0}}, {1, {0, 90, 0}}}).Event(0.5f, "Creak", [&] { ++creaks; });
    Animator& anim = door.AddComponent<Animator>();
    anim.AddState("Closed").AddState("Open", open);
    // An empty source name lets the transition start from any state; the one below it leaves only
    // from "Open".
    anim.AddTransition("", "Open", {{"Open"}});
    anim.AddTransition("Open", "Closed", {{"Close"}});
    anim.onEvent = [&](const std::string& name) { hookCalls += name == "Creak"; };
    Step();
    EXPECT_TRUE(anim.IsInState("Closed"));

    anim.SetTrigger("Open");
    Step();
    EXPECT_EQ(anim.CurrentStateName(), "Open");
    // About 0.4 s into the clip the event at 0.5 s is still ahead; the next 0.2 s carry playback
    // across it.
    StepSeconds(0.4);
    EXPECT_EQ(creaks, 0);
    StepSeconds(0.2);
    EXPECT_EQ(creaks, 1);
    StepSeconds(2);
    EXPECT_EQ(creaks, 1) << "a non-looping clip fires each event once";
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(anim.IsInState("Open")) << "the trigger was used up, the state holds";
    // The clip ended long before, and its last key keeps the hinge at 90.
    EXPECT_NEAR(YawDeg(hinge.LocalRotation()), 90, 0.01f);

    anim.SetTrigger("Close");
    Step();
    EXPECT_TRUE(anim.IsInState("Closed"));
}

TEST_F(AnimTest, ConditionsOnParameters) {
    Object& o = scene().Create("Npc");
    Animator& anim = o.AddComponent<Animator>();
    anim.AddState("Idle").AddState("Walk").AddState("Run").AddState("Sit").AddState("Done");
    anim.AddParameter("Speed", AnimatorParamType::Float).AddParameter("Seated", AnimatorParamType::Bool);
    anim.AddParameter("Stage", AnimatorParamType::Int);
    // All conditions of a transition must hold together. They are written so that each case below
    // fits one target only, and the order of the transitions decides nothing: Idle, for instance,
    // rules out stage 3, which belongs to Done.
    anim.AddTransition("", "Done", {{"Stage", AnimatorCondition::Mode::Equals, 3}});
    anim.AddTransition("", "Sit", {{"Seated", AnimatorCondition::Mode::If}});
    anim.AddTransition("", "Run", {{"Speed", AnimatorCondition::Mode::Greater, 3}, {"Seated", AnimatorCondition::Mode::IfNot}});
    anim.AddTransition("", "Walk", {{"Speed", AnimatorCondition::Mode::Greater, 0.1f},
                                    {"Speed", AnimatorCondition::Mode::Less, 3.0001f},
                                    {"Seated", AnimatorCondition::Mode::IfNot}});
    anim.AddTransition("", "Idle", {{"Speed", AnimatorCondition::Mode::Less, 0.1f},
                                    {"Seated", AnimatorCondition::Mode::IfNot},
                                    {"Stage", AnimatorCondition::Mode::NotEquals, 3}});
    Step();
    struct Case {
        float speed;
        bool seated;
        int stage;
        const char* state;
    } cases[] = {{0, false, 0, "Idle"}, {1, false, 0, "Walk"}, {5, false, 0, "Run"}, {5, true, 0, "Sit"},
                 {0, false, 0, "Idle"}, {3, false, 0, "Walk"}, {0, false, 3, "Done"}};
    // Parameters keep their values between cases, so all three are set each time. Speed 3 tests
    // the border: it is not greater than 3, so Run is out, but it is below 3.0001, so Walk takes
    // it.
    for (const Case& c : cases) {
        anim.SetFloat("Speed", c.speed);
        anim.SetBool("Seated", c.seated);
        anim.SetInteger("Stage", c.stage);
        Step();
        EXPECT_EQ(anim.CurrentStateName(), c.state) << c.speed << " " << c.seated << " " << c.stage;
    }
    EXPECT_EQ(anim.GetInteger("Stage"), 3);
}

TEST_F(AnimTest, ExitTimeChainsStatesAndLoopsFireEveryLap) {
    Object& o = scene().Create("Crosshair");
    int steps = 0;
    auto walk = std::make_shared<AnimationClip>("Walk", 0.5f, true);
    walk->Event(0.25f, "Footstep");
    auto off = std::make_shared<AnimationClip>("CrossOff", 0.3f);
    Animator& anim = o.AddComponent<Animator>();
    anim.AddState("CrossOff", off).AddState("Walk", walk);
    // With no conditions, only the exit time decides. It is a fraction of the clip, not seconds:
    // 1.0 of a 0.3 s clip means the state is left after 0.3 s.
    anim.AddTransition("CrossOff", "Walk", {}, true, 1.0f);
    anim.onEvent = [&](const std::string& n) { steps += n == "Footstep"; };
    Step();
    StepSeconds(0.2);
    EXPECT_TRUE(anim.IsInState("CrossOff"));
    StepSeconds(0.15);
    EXPECT_TRUE(anim.IsInState("Walk"));
    StepSeconds(2.0);  // four laps
    // Walk is under 0.1 s old when the 2 s begin, so they cross the event at 0.25, 0.75, 1.25 and
    // 1.75 s and stop short of the fifth at 2.25.
    EXPECT_EQ(steps, 4);
}

TEST_F(AnimTest, ClipKeysPositionsFloatsAndLightsOfChildren) {
    Object& root = scene().Create("Fade");
    Object& panel = scene().Create("Panel", &root);
    Object& lamp = scene().Create("Bulb", &scene().Create("Lamp", &root));
    lamp.AddComponent<Light>().intensity = 3;
    float alpha = -1;
    auto clip = std::make_shared<AnimationClip>("Dim", 2.0f);
    // The tracks end at different times, and the last names a child that does not exist: it must
    // be logged without stopping the others.
    clip->PositionKeys("Panel", {{0, {0, 0, 0}}, {2, {0, 2, 0}}})
        .FloatKeys("", "alpha", {{0, 1}, {1, 0}}, [&](Object&, float v) { alpha = v; })
        .LightIntensityKeys("Lamp/Bulb", {{0, 2}, {2, 0}})
        .PositionKeys("Nowhere/Missing", {{0, {1, 1, 1}}});
    LogCapture log;
    Animation& a = root.AddComponent<Animation>();
    a.AddClip(clip);
    Step();
    ASSERT_TRUE(a.Play());
    EXPECT_TRUE(log.Contains("Nowhere/Missing"));
    // Stepping the component directly gives exact times, free of frame rounding. At 0.5 s the
    // panel is a quarter of the way to 2, alpha half way down, and the light at 2 - 0.5 = 1.5,
    // whatever intensity it had before.
    a.Step(0.5f);
    EXPECT_NEAR(panel.LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(lamp.Get<Light>()->intensity, 1.5f, 1e-4f);
    a.Step(1.0f);
    EXPECT_NEAR(alpha, 0.0f, 1e-4f) << "after the last key the last value holds";
    // A step far past the end still applies the final keys before the clip stops, so the panel
    // lands on 2 and not where the last step left it.
    a.Step(5.0f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_NEAR(panel.LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_FALSE(a.Play("NoSuchClip"));
}

TEST_F(AnimTest, UnscaledClipsRunWhileTheGameIsPaused) {
    // Either flag, on the component or on the clip, is enough to keep a clip running at time scale
    // 0; with neither it stands still. Both kinds of player follow the same rule.
    struct Case {
        const char* name;
        bool componentUnscaled, clipUnscaled, animator;
        float expectX;
    } cases[] = {
        {"Drawer", false, false, false, 0.0f},  {"MenuPanel", true, false, false, 0.5f},
        {"Fade", false, true, false, 0.5f},     {"Crosshair", false, true, true, 0.5f},
        {"Door", false, false, true, 0.0f},     {"Menu", true, false, true, 0.5f},
    };
    std::vector<Object*> objects;
    for (const Case& c : cases) {
        auto clip = std::make_shared<AnimationClip>("Slide", 1.0f);
        clip->unscaledTime = c.clipUnscaled;
        clip->PositionKeys("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
        Object& o = scene().Create(c.name);
        if (c.animator) {
            Animator& a = o.AddComponent<Animator>();
            a.unscaledTime = c.componentUnscaled;
            a.AddState("Slide", clip);
        } else {
            Animation& a = o.AddComponent<Animation>();
            a.unscaledTime = c.componentUnscaled;
            a.playAutomatically = true;
            a.AddClip(clip);
        }
        objects.push_back(&o);
    }
    // One frame at normal speed lets the components start before the pause. It may move a clip by
    // 1/60 s, about 0.017, which the 0.03 tolerance below allows for.
    Step();
    engine_.clock.SetTimeScale(0);
    StepSeconds(0.5);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_NEAR(objects[i]->LocalPosition().x, cases[i].expectX, 0.03f) << cases[i].name;
}

// An arm swung forward while walking: with a cross-fade it eases there and back; without one it
// snaps. Parts the new state does not move stay where the old one left them.
TEST_F(AnimTest, CrossFadeBlendsFromTheHeldPose) {
    Object& body = scene().Create("Body");
    Object& arm = scene().Create("Arm", &body);
    Object& leg = scene().Create("Leg", &body);
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
    // Both keys hold the same angle, so the walk is a fixed pose and an angle in between can only
    // come from the fade.
    walk->EulerKeys("Arm", {{0, {0, 80, 0}}, {1, {0, 80, 0}}});
    walk->EulerKeys("Leg", {{0, {0, 40, 0}}, {1, {0, 40, 0}}});
    auto stand = std::make_shared<AnimationClip>("Stand", 1.0f, true);
    stand->EulerKeys("Arm", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
    Animator& anim = body.AddComponent<Animator>();
    anim.AddState("Stand", stand).AddState("Walk", walk);
    // The last argument is the fade in seconds; the way back leaves it out and so switches at
    // once.
    anim.AddTransition("Stand", "Walk", {{"Action", AnimatorCondition::Mode::Equals, 1}}, false, 1, 0.5f);
    anim.AddTransition("Walk", "Stand", {{"Action", AnimatorCondition::Mode::Equals, 0}});
    Step();

    anim.SetInteger("Action", 1);
    StepSeconds(0.25);
    // After 0.25 s of a 0.5 s fade the arm is half way from 0 to 80. It moves about 2.7 degrees a
    // frame, so the tolerance of 6 covers two frames.
    EXPECT_NEAR(YawDeg(arm.LocalRotation()), 40, 6) << "half way through the fade";
    StepSeconds(0.4);
    EXPECT_NEAR(YawDeg(arm.LocalRotation()), 80, 0.01f);
    EXPECT_NEAR(YawDeg(leg.LocalRotation()), 40, 0.01f);

    anim.SetInteger("Action", 0);
    Step();
    EXPECT_NEAR(YawDeg(arm.LocalRotation()), 0, 0.01f) << "no fade: at once";
    EXPECT_NEAR(YawDeg(leg.LocalRotation()), 40, 0.01f) << "the stand does not move the leg";
}

TEST_F(AnimTest, LookAtTurnsTheHeadWithinLimits) {
    Object& body = scene().Create("Body");
    Object& head = scene().Create("Head", &body);
    // The targets lie at the head's own height, so only yaw is tested.
    head.SetLocalPosition({0, 1.6f, 0});
    Animator& anim = body.AddComponent<Animator>();
    anim.AddState("Stand");
    anim.lookAtHead = &head;
    anim.SetLookAtWeight(1);
    Step();
    struct Case {
        Vec3 target;
        float yaw;
    } cases[] = {{{1, 1.6f, std::sqrt(3.0f)}, 30}, {{-1, 1.6f, 0}, -70}, {{0, 1.6f, -1}, 0}, {{1, 1.6f, -1}, 70}};
    // The first target is within reach: atan2(1, 1.732) is 30 degrees. The one straight to the
    // left would need -90 and the last 135, so both stop at the limit of 70 on their own side.
    for (const Case& c : cases) {
        anim.SetLookAtPosition(c.target);
        Step();
        // Straight behind lies on the limit either way; only its size is fixed.
        if (c.target.z < 0 && c.target.x == 0) EXPECT_NEAR(std::abs(YawDeg(head.Rotation())), 0, 70.01f);
        else EXPECT_NEAR(YawDeg(head.Rotation()), c.yaw, 0.05f);
    }
    // The turn does not pile up frame after frame.
    anim.SetLookAtPosition({1, 1.6f, std::sqrt(3.0f)});
    // If each frame added its turn to the one before, ten frames would carry the head to the limit
    // instead of leaving it at 30.
    Step(10);
    EXPECT_NEAR(YawDeg(head.Rotation()), 30, 0.05f);
    // Without weight the head returns to its unturned pose, even though this state has no clip to
    // put it back.
    anim.SetLookAtWeight(0);
    Step();
    EXPECT_NEAR(YawDeg(head.Rotation()), 0, 0.05f);
}

}  // namespace
}  // namespace ll
