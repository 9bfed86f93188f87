#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/chapters/doll_rotate.h"
#include "game/chapters/end_translate.h"
#include "game/chapters/flicker.h"
#include "game/chapters/light_optimize.h"
#include "game/chapters/little_footsteps.h"
#include "game/chapters/rotate_cube.h"
#include "game/chapters/rotate_to_player.h"
#include "game/interaction/is_visible.h"
#include "tests/game/world/world_fixture.h"

namespace ll {
namespace {

using test::WorldTest;

// A lamp at head height 6 m ahead of the stand-in's waiting spot, and a wall that can be slid in.
class FlickerTest : public WorldTest {
protected:
    // The arguments are captured by value because Build keeps the callback in a static that
    // outlives this call. The settings go in before the first frame, so the lamp starts up with
    // them.
    void BuildLamp(bool detectEnemy, bool autoStart = false, float speed = 0.11f) {
        Build([=, this](Scene& s) {
            Object& lamp = s.Create("Lamp");
            lamp.SetPosition({0, 2, 0});
            light = &lamp.AddComponent<Light>(LightKind::Point, Color{1}, 2.5f, 6);
            flicker = &lamp.AddComponent<Flicker>();
            flicker->detectEnemy = detectEnemy;
            flicker->autoStart = autoStart;
            flicker->flickerSpeed = speed;
            wall = &s.Create("Wall");
            // At z 30 the wall is clear of the line between the lamp at z 0 and the player spots
            // used below, the farthest of which is z 9.
            wall->SetPosition({0, 1, 30});
            wall->AddComponent<BoxCollider>(Vec3(6, 4, 0.3f));
        });
    }
    // The lowest and highest intensity seen over some frames.
    std::pair<float, float> Watch(int frames) {
        // The seeds lie far outside real intensities, so the first frame replaces both. With no
        // frames they come back as they are, low above high.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < frames; ++i) {
            Step();
            lo = std::min(lo, light->intensity);
            hi = std::max(hi, light->intensity);
        }
        return {lo, hi};
    }
    Light* light = nullptr;
    Flicker* flicker = nullptr;
    Object* wall = nullptr;
};

TEST_F(FlickerTest, FlickersBetweenTheFloorAndItsOwnIntensityWithTheBuzzLooping) {
    BuildLamp(false, true);
    ASSERT_TRUE(flicker->isFlickering);
    EXPECT_FLOAT_EQ(flicker->maxIntensity, 2.5f);
    ASSERT_NE(flicker->audioSource, nullptr);
    EXPECT_EQ(flicker->audioSource->clip, hub().SFX.at(15));
    EXPECT_TRUE(flicker->audioSource->loop);
    EXPECT_TRUE(flicker->audioSource->IsPlaying());
    auto [lo, hi] = Watch(240);
    EXPECT_GE(lo, 0.05f - 1e-4f);
    EXPECT_LE(hi, 2.5f + 1e-4f);
    EXPECT_GT(hi - lo, 0.5f) << "it actually flickers";

    // Stopping always brings back the intensity it had at scene start.
    flicker->StopFlickering();
    EXPECT_FLOAT_EQ(light->intensity, 2.5f);
    EXPECT_FALSE(flicker->audioSource->IsPlaying());
    // Thirty more frames at exactly 2.5 show that no leftover fade still writes to the light.
    auto [lo2, hi2] = Watch(30);
    EXPECT_FLOAT_EQ(lo2, 2.5f);
    EXPECT_FLOAT_EQ(hi2, 2.5f);

    // Started twice, it still runs one fade at a time.
    flicker->StartFlickering();
    // The scene may hold routines besides the lamp's, so the count is compared before and after
    // the second start instead of with 1.
    const size_t once = scene().Routines().Count();
    flicker->StartFlickering();
    EXPECT_EQ(scene().Routines().Count(), once);
}

TEST_F(FlickerTest, WatchingFollowsRangeAndLineOfSight) {
    BuildLamp(true);
    // 0.1 s after it is enabled it flickers even with the player far away, then stops next frame.
    EXPECT_FALSE(flicker->isFlickering);
    bool started = false;
    // The loop leaves on the first flickering frame because the very next Step is expected to end
    // it. Build has already stepped once, so an i of 4 is the sixth Step since the scene loaded.
    for (int i = 0; i < 12 && !started; ++i) {
        Step();
        started = flicker->isFlickering;
        if (started) {
            EXPECT_GE(i, 4) << "not before 0.1 s";
        }
    }
    ASSERT_TRUE(started);
    Step();
    EXPECT_FALSE(flicker->isFlickering);
    EXPECT_FLOAT_EQ(light->intensity, flicker->maxIntensity);

    // The rows run in order on one lamp, so each later row starts from the state the one before it
    // left. From the lamp at (0, 2, 0), the spot (0, 1, 5) is about 5.1 m away, (0, 1, 9) about
    // 9.1 m and (0, 2, 6.9) 6.9 m, which puts the range between the last two. A wall at z 3 spans
    // y -1 to 3 and cuts the line to (0, 1, 5) at y 1.4.
    const struct {
        const char* name;
        Vec3 player;
        float wallZ;
        bool flickering;
    } steps[] = {
        {"in range, in the open", {0, 1, 5}, 30, true},
        {"behind a wall", {0, 1, 5}, 3, false},
        {"wall gone", {0, 1, 5}, 30, true},
        {"out of range", {0, 1, 9}, 30, false},
        {"just in range", {0, 2, 6.9f}, 30, true},
    };
    for (auto s : steps) {
        SCOPED_TRACE(s.name);
        // The wall goes first because PlayerTo steps the frames in which the lamp has to see both
        // moves.
        wall->SetPosition({0, 1, s.wallZ});
        PlayerTo(s.player);
        EXPECT_EQ(flicker->isFlickering, s.flickering);
    }
}

// A chapter script whose scene-start step runs first (a lower Order) switches the lamp on.
class EarlyScript : public Component {
public:
    // Must be assigned before the scene starts, because Start dereferences it directly.
    Flicker* lamp = nullptr;
    int Order() const override { return -50; }
    void Start() override { lamp->StartFlickering(); }
};

TEST_F(WorldTest, FlickerAskedBeforeItsOwnStartStillStarts) {
    Flicker* lamp = nullptr;
    Build([&](Scene& s) {
        Object& o = s.Create("Lamp");
        o.AddComponent<Light>().intensity = 2;
        lamp = &o.AddComponent<Flicker>();
        s.Create("Script").AddComponent<EarlyScript>().lamp = lamp;
    });
    EXPECT_TRUE(lamp->isFlickering);
    // The early request must still find the light's own 2 as the ceiling, although the lamp's
    // Start had not run by then.
    EXPECT_FLOAT_EQ(lamp->maxIntensity, 2);
    Step(20);
    EXPECT_NE(lamp->targetLight->intensity, 2.0f);
}

TEST_F(FlickerTest, ZeroSpeedIsRefusedWithADefault) {
    // The capture has to exist before the build, since the message is logged while the scene
    // starts.
    LogCapture log;
    BuildLamp(false, true, 0);
    EXPECT_FLOAT_EQ(flicker->flickerSpeed, 0.11f);
    EXPECT_TRUE(log.Contains("flickerSpeed"));
    Step(30);
    EXPECT_TRUE(flicker->isFlickering);
}

TEST_F(WorldTest, LightOptimizeSwitchesByDistanceAndFloor) {
    LightOptimize* opt = nullptr;
    Build([&](Scene& s) {
        Object& lamp = s.Create("Lamp");
        lamp.SetPosition({0, 1.6f, 10});
        lamp.AddComponent<Light>();
        opt = &lamp.AddComponent<LightOptimize>();
    });
    Light& light = *opt->light;
    // Camera and lamp share height 1.6 and stand 10 m apart. At exactly 10 the light keeps
    // whatever state it had, hence the two rows with the same limit and different results. With
    // the floor rule on, a gap of 2 already switches off: 1.6 - (-0.4) = 2 is off, while 1.6 -
    // (-0.39) = 1.99 is on.
    const struct {
        const char* name;
        float visibility;
        bool useFloor;
        float floor;
        bool startsOn;
        bool on;
    } cases[] = {
        {"nearer than the limit", 12, false, 0, false, true},
        {"farther than the limit", 8, false, 0, true, false},
        {"exactly at the limit stays off", 10, false, 0, false, false},
        {"exactly at the limit stays on", 10, false, 0, true, true},
        {"same floor", 12, true, 1.6f, false, true},
        {"floor 2 below the camera", 12, true, -0.4f, true, false},
        {"floor just under 2 below", 12, true, -0.39f, false, true},
        {"floor 2 above the camera", 12, true, 3.6f, true, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        opt->VisibilityDistance = c.visibility;
        opt->UseFloorHeight = c.useFloor;
        opt->FloorHeight = c.floor;
        // Outside the two rows at the limit, the light starts in the opposite state to the
        // expected one, so a component that did nothing would fail.
        light.SetEnabled(c.startsOn);
        Step();
        EXPECT_EQ(light.Enabled(), c.on);
        EXPECT_NEAR(opt->Distance, 10, 1e-4f);
    }
}

TEST_F(WorldTest, LightOptimizeWithoutACameraRemovesItself) {
    LightOptimize* opt = nullptr;
    Build([&](Scene& s) {
        // The fixture makes its camera before it runs this callback, so the tag can be taken away
        // before the light looks for a main camera in its start-up.
        s.Find("Camera")->SetTag("Untagged");
        Object& lamp = s.Create("Lamp");
        lamp.AddComponent<Light>();
        opt = &lamp.AddComponent<LightOptimize>();
    });
    Step();
    EXPECT_TRUE(opt->IsDestroyed());
}

// Heading in degrees from -180 to 180: 0 along +Z, 90 along +X, with any tilt ignored. A forward
// of (-0.7, 0, -0.7) gives -135. Straight back may come out as 180 or -180, so callers that expect
// it compare the absolute value.
float YawOf(const Object& o) {
    const Vec3 f = o.Forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

TEST_F(WorldTest, DollTurnsOnlyWhileNobodyLooks) {
    Object* doll = nullptr;
    Build([&](Scene& s) {
        doll = &s.Create("Doll");
        doll->SetPosition({0, 1.6f, 4});  // facing away from the camera
        doll->AddComponent<MeshRenderer>();
        doll->AddComponent<IsVisible>();
        doll->AddComponent<DollRotate>();
    });
    const Quat before = doll->Rotation();
    Step(120);
    EXPECT_EQ(doll->Rotation(), before) << "seen, it never moves";

    cam->SetRotation(EulerDeg(0, 180, 0));  // the player turns away
    Step(60);
    EXPECT_NEAR(std::abs(YawOf(*doll)), 180, 1) << "it now faces the camera";

    // Turning back mid-turn freezes it where it is.
    doll->SetRotation(kIdentity);
    // A few unseen frames are enough to begin the turn toward the camera.
    Step(3);
    cam->SetRotation(kIdentity);
    Step();
    // Taken one frame after the camera turns back, so the doll has had a frame in which to be
    // noticed as seen.
    const Quat seen = doll->Rotation();
    // Without this, a doll that had never started turning would pass the freeze check too.
    EXPECT_GT(std::abs(YawOf(*doll)), 1);
    Step(30);
    EXPECT_EQ(doll->Rotation(), seen);
}

TEST_F(WorldTest, SpinnersAndFacersTurnAsTold) {
    Object* facer = nullptr;
    rotateCube* cube = nullptr;
    Build([&](Scene& s) {
        facer = &s.Create("Figure");
        facer->SetPosition({3, 0, 3});
        facer->AddComponent<RotateToPlayer>();
        cube = &s.Create("Cube").AddComponent<rotateCube>();
        cube->speed = {0, 2, 0};
    });
    Step(60);
    // Camera at the origin: the figure looks back along (-3, 0, -3), level.
    EXPECT_NEAR(YawOf(*facer), -135, 0.5f);
    // The camera is 1.6 m higher than the figure, so a figure that aimed straight at it would tip
    // upward.
    EXPECT_NEAR(facer->Forward().y, 0, 1e-4f);

    // Degrees per frame, whatever the frame's length.
    cube->Obj().SetRotation(kIdentity);
    // Ten frames at 2 degrees make 20 at any time scale; a spin multiplied by scaled time would
    // reach only a fifth of what it does at full speed.
    Time().SetTimeScale(0.2f);
    Step(10);
    Time().SetTimeScale(1);
    EXPECT_NEAR(YawOf(cube->Obj()), 20, 1e-3f);
}

TEST_F(WorldTest, FootstepsAndTheLastWords) {
    LittleFootsteps* steps = nullptr;
    LittleFootsteps* walker = nullptr;
    Animation* foot = nullptr;
    Text* label = nullptr;
    Build([&](Scene& s) {
        // No AudioSource is added here, yet the check below expects one: the component has to
        // provide its own.
        steps = &s.Create("Steps").AddComponent<LittleFootsteps>();
        // Chapter 6's kind: an animation whose events step.
        Object& w = s.Create("Walker");
        auto clip = std::make_shared<AnimationClip>("Foot", 1.0f);
        clip->Event(0.5f, "FootSteps");
        foot = &w.AddComponent<Animation>();
        foot->AddClip(clip);
        w.AddComponent<AudioSource>();
        walker = &w.AddComponent<LittleFootsteps>();
        Object& end = s.Create("End");
        label = &end.AddComponent<Text>();
        end.AddComponent<EndTranslate>();
    });
    ASSERT_NE(steps->audioSource, nullptr);
    EXPECT_FALSE(steps->audioSource->IsPlaying());
    steps->FootSteps();
    EXPECT_TRUE(steps->audioSource->IsPlaying());

    foot->Play("Foot");
    // The event sits at 0.5 s, so 0.4 s must still be silent and 0.6 s in total must have sounded.
    StepSeconds(0.4);
    EXPECT_FALSE(walker->audioSource->IsPlaying());
    StepSeconds(0.2);
    EXPECT_TRUE(walker->audioSource->IsPlaying());
    EXPECT_EQ(label->text, hub().LaptopText(21));
    // Keeps the comparison above from passing on two empty strings.
    EXPECT_FALSE(label->text.empty());
}

}  // namespace
}  // namespace ll
