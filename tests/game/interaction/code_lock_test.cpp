// The five-wheel lock on its case, in a small room with the whole rig: the player walks up, looks
// at the padlock, uses it and dials through the on-screen wheel buttons.
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/fps/first_person_controller.h"
#include "engine/platform/host_bridge.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "engine/ui/ui_group.h"
#include "game/interaction/code_digits.h"
#include "game/publisher/adss.h"
#include "scenes/prefabs/code_lock_props.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/system_rig.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

// Runs the five-wheel lock through the same input a player gives. SetUp loads the room and lets
// the opening fade finish; OpenLockView then walks up and opens the close view, which has to come
// before ClickWheel or DialUp since those tap the on-screen buttons. Tests read the result from
// the lock's public state, and sometimes write Digit directly to reach a starting position
// quickly. The code that opens this lock is 61380, with wheels indexed 0 to 4 from the left.
class CodeLockTest : public GameTest {
protected:
    void SetUp() override {
        // The function-local static registers the room builder once per process, however many
        // tests run SetUp; each test still loads a fresh room from it.
        static const bool registered = [] {
            SceneRegistry::Get().RegisterNamed("code-lock-room", [](Scene& s) {
                Object& floor = s.Create("Floor");
                floor.SetPosition({0, -0.5f, 0});
                floor.AddComponent<BoxCollider>(Vec3(20, 1, 20));
                kit::InteractDesc board;
                board.name = "Clue Board";
                board.textCode = 7;
                board.position = {1.5f, 1.4f, 2};
                kit::InteractProp(s, nullptr, board);
                CodeLockProp box;
                box.position = {0, 0, 1.3f};
                CodeLockCase built = BuildCodeLockCase(s, box);
                // Found by name, so the board has to be created before this line.
                built.lock->Board = s.Find("Clue Board")->Get<Interact>();
                SystemRigOptions o;
                o.fadeStart = true;
                BuildSystemRig(s, o);
            });
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(engine_.scenes.Load("code-lock-room"));
        StepSeconds(2.5);  // the fade hands over movement
        lock = scene().FindComponent<CodeDigits>();
        ASSERT_NE(lock, nullptr);
        cam = scene().FindWithTag("MainCamera");
    }

    // From in front of the case, the view on the padlock, then "MouseLeft".
    void OpenLockView() {
        // Two frames pass after the move so that the camera has caught up before its position is
        // read for aiming.
        Object* player = scene().FindWithTag("Player");
        player->SetPosition({0, 0.05f, 0.35f});
        Step(2);
        const Vec3 d = lock->Obj().Position() - cam->Position();
        // Yaw 0 looks along +z, and pitch is positive downward, hence the minus sign. With d = (0,
        // -0.5, 0.866), the length is 1, asin gives -30 degrees and the pitch passed is +30. The
        // factor turns radians into degrees.
        player->Get<FirstPersonController>()->SetLook(std::atan2(d.x, d.z) * 57.29578f,
                                                     -std::asin(d.y / glm::length(d)) * 57.29578f);
        Step(3);
        Press(Action::MouseLeft);
        StepSeconds(0.3);
        // A fatal assertion here returns only from this helper; the calling test carries on.
        ASSERT_TRUE(lock->Closeable) << "the lock view did not open";
    }
    // Takes a wheel index from 0, while the scene names count from 1: wheel 4 is the object "Wheel
    // 5".
    void ClickWheel(int wheel, const char* button) {
        Object* o = scene().Find("Locked Box Wheels/Row/Wheel " + std::to_string(wheel + 1) + "/" + button);
        ASSERT_NE(o, nullptr);
        engine_.input.TapPointer(InputSource::Script, UIScreenCentre(*o));
        Step(2);  // down, then up
    }
    // Turns a wheel up from where it stands to the digit, a click a frame.
    void DialUp(int wheel, int digit) {
        // Ten clicks are a full turn, so a wheel that does not respond ends the loop and fails
        // below instead of hanging the test.
        for (int i = 0; i < 10 && lock->Digit[static_cast<size_t>(wheel)] != digit; ++i) ClickWheel(wheel, "Up");
        ASSERT_EQ(lock->Digit[static_cast<size_t>(wheel)], digit) << "wheel " << wheel;
    }
    // Returns a reference into the live volume, so tests can switch effects on as well as read
    // them.
    PostSettings& Effects() { return scene().FindWithTag("System")->Get<PostVolume>()->settings; }

    CodeDigits* lock = nullptr;
    Object* cam = nullptr;
};

TEST_F(CodeLockTest, WheelsWrapBothWays) {
    struct Case {
        int from;
        const char* button;
        int to;
    };
    // Both ends of the range, where 9 and 0 meet, and one ordinary step each way.
    const Case cases[] = {{9, "Up", 0}, {0, "Down", 9}, {4, "Up", 5}, {5, "Down", 4}};
    OpenLockView();
    for (const Case& c : cases) {
        lock->Digit[2] = c.from;
        ClickWheel(2, c.button);
        EXPECT_EQ(lock->Digit[2], c.to) << c.from << " " << c.button;
        EXPECT_EQ(lock->DigitAnim[2]->GetFloat("States"), static_cast<float>(c.to));
    }
    // The other wheels stayed where they were.
    EXPECT_EQ(lock->Digit[0], 0);
    EXPECT_EQ(lock->Digit[4], 0);
}

TEST_F(CodeLockTest, OpensOnTheFrameTheLastWheelMatchesAndNotBefore) {
    OpenLockView();
    // Kept for the end of the test, where the camera must have moved away from this spot.
    const Vec3 inFront = cam->Position();
    EXPECT_LT(glm::length(inFront - scene().Find("Locked Box/Padlock/Body/Cam Location")->Position()), 0.05f)
        << "the camera stands in front of the lock";
    EXPECT_EQ(Time().TimeScale(), 1) << "the clock keeps running while the player dials";
    // 6 1 3 8 0: the last wheel goes to 9 first and completes the code last, round from 9 to 0.
    DialUp(4, 9);
    // After these four the wheels read 61389, one click short of the code.
    DialUp(0, 6);
    DialUp(1, 1);
    DialUp(2, 3);
    DialUp(3, 8);
    EXPECT_FALSE(lock->IsUnlocked());
    EXPECT_FALSE(lock->BoltCutter->Interactable);
    EXPECT_FALSE(lock->TheCase->Enabled());
    // Wheel 4 wraps from 9 to 0, which makes 61380.
    ClickWheel(4, "Up");
    EXPECT_EQ(lock->CurrentCode, "61380");
    EXPECT_TRUE(lock->IsUnlocked()) << "the lock opens on the frame the fifth digit matches";
    EXPECT_FALSE(lock->Interactable);
    StepSeconds(0.2);
    EXPECT_TRUE(lock->TheCase->Enabled()) << "the lid lifts";
    EXPECT_TRUE(lock->BoltCutter->Interactable);
    EXPECT_FALSE(lock->Board->Interactable) << "the clue board goes quiet";
    for (MeshRenderer* r : lock->LockRender) EXPECT_FALSE(r->Enabled());
    EXPECT_EQ(hub().Objective, 5);
    // About 3.4 seconds after the last click the opening sequence must have ended and given the
    // player back control.
    StepSeconds(3.2);
    EXPECT_TRUE(lock->Interacted);
    EXPECT_FALSE(lock->OnAnimation);
    EXPECT_GT(glm::length(cam->Position() - inFront), 0.2f) << "the camera is back with the player";
    EXPECT_TRUE(scene().FindWithTag("Player")->Get<FirstPersonController>()->playerCanMove);
}

TEST_F(CodeLockTest, TheRightDigitsInAWrongOrderKeepItShut) {
    OpenLockView();
    // The right five digits, reversed, two swapped, the last two swapped: each completed by a click.
    const int wrong[][5] = {{0, 8, 3, 1, 6}, {1, 6, 3, 8, 0}, {6, 1, 3, 0, 8}};
    for (const auto& code : wrong) {
        for (int w = 0; w < 4; ++w) lock->Digit[static_cast<size_t>(w)] = code[w];
        // One digit below the target, wrapping at zero: 6 starts from 5, 0 from 9 and 8 from 7.
        // The Up click then lands on the wanted digit. No frame runs between these writes, so the
        // lock never sees a half-set combination.
        lock->Digit[4] = (code[4] + 9) % 10;
        ClickWheel(4, "Up");
        EXPECT_EQ(lock->Digit[4], code[4]);
        EXPECT_FALSE(lock->IsUnlocked()) << lock->CurrentCode;
    }
    EXPECT_FALSE(lock->BoltCutter->Interactable);
    EXPECT_TRUE(lock->Board->Interactable);
    EXPECT_TRUE(lock->Closeable) << "a wrong combination says nothing; the view stays open";
}

TEST_F(CodeLockTest, ClosingTheViewBringsTheScreenEffectsBackAsTheSettingsSay) {
    struct Case {
        int bloom, chromatic, jitter;
    };
    // Across the three rows each setting is seen both on and off.
    const Case cases[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        Prefs().SetInt("Bloom", c.bloom);
        Prefs().SetInt("ChromaticAberration", c.chromatic);
        Prefs().SetInt("Jitter", c.jitter);
        // All four start on, so finding them off after opening shows that the view turned them
        // off.
        Effects().bloom = Effects().chromaticAberration = Effects().lensDistortion = Effects().jitter = true;
        OpenLockView();
        EXPECT_FALSE(Effects().bloom);
        EXPECT_FALSE(Effects().chromaticAberration);
        EXPECT_FALSE(Effects().lensDistortion);
        EXPECT_FALSE(Effects().jitter);
        Press(Action::MouseRight);
        StepSeconds(0.3);
        EXPECT_EQ(Effects().bloom, c.bloom == 1);
        EXPECT_EQ(Effects().chromaticAberration, c.chromatic == 1);
        EXPECT_EQ(Effects().jitter, c.jitter == 1);
        EXPECT_TRUE(Effects().lensDistortion) << "lens distortion always comes back";
        EXPECT_TRUE(lock->Interacted);
        EXPECT_FALSE(lock->OnAnimation);
        auto* group = lock->Canvas;
        EXPECT_FALSE(group->interactable || group->blocksRaycasts) << "the wheel buttons are gone";
    }
}

TEST_F(CodeLockTest, TheNumberKeysTurnTheWheelsOnlyInFrontOfTheLock) {
    engine_.input.TapRawKey(RawKey::Digit1);
    Step(2);
    EXPECT_EQ(lock->Digit[0], 0) << "picking a tool does not dial the lock from across the room";
    OpenLockView();
    engine_.input.TapRawKey(RawKey::Digit5);
    Step(2);
    // Key 5 turns the fifth wheel one step up from 0; it does not set the digit 5.
    EXPECT_EQ(lock->Digit[4], 1);
    // The wheels keep their digits between visits.
    Press(Action::MouseRight);
    StepSeconds(0.3);
    OpenLockView();
    EXPECT_EQ(lock->Digit[4], 1);
}

TEST_F(CodeLockTest, AsksTheHostForItsAdvertWhenOpenedAndWhenClosedOnly) {
    auto recording = std::make_unique<RecordingHostBridge>();
    // Set before the move, which leaves this pointer empty; later reads go through
    // HostBridge::Get().
    recording->answers = false;
    HostBridge::Install(std::move(recording));
    ADSS::ResetForTests();
    auto adverts = [] {
        size_t n = 0;
        // Adds 1 for a matching call and 0 for others, so the total is cumulative: open, close and
        // reopen give 1, 2 and 3.
        for (const auto& c : HostBridge::Get().Calls()) n += c.method == "ShowAD_YS";
        return n;
    };
    OpenLockView();
    EXPECT_EQ(adverts(), 1u);
    Press(Action::MouseRight);
    StepSeconds(0.3);
    EXPECT_EQ(adverts(), 2u);
    OpenLockView();
    DialUp(4, 9);
    DialUp(0, 6);
    DialUp(1, 1);
    DialUp(2, 3);
    DialUp(3, 8);
    ClickWheel(4, "Up");
    StepSeconds(3.5);
    EXPECT_TRUE(lock->IsUnlocked());
    EXPECT_EQ(adverts(), 3u) << "the lock opening asks for nothing more";
    // Still reached when an assertion inside OpenLockView or DialUp fails, since those return
    // here.
    HostBridge::Install(nullptr);
}

}  // namespace
}  // namespace ll::test
