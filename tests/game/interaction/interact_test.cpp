// The generic usable things in the test room: what the player sees when looking at each, and
// what using and closing each kind leaves behind.
#include <algorithm>

#include "engine/physics/character_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_query.h"
#include "game/interaction/key.h"
#include "game/interaction/ui.h"
#include "tests/game/interaction/interaction_fixture.h"

namespace ll {
namespace {

using test::InteractionTest;

// Each test walks the player's own path through a prop: Thing finds it, Face puts the player
// beside it and aims the view, and Use clicks the left button. Use ignores its argument and acts
// on whatever has the focus, so Face has to come first. A prop that opens a view for inspecting is
// given time until it may be closed, and is then left with the right button or an answer key.
// These waits go on while the game's time scale is 0. What remains is then read from the prop, the
// hub, the pause state and the clock.
struct VerbCase {
    const char* name;
    const char* verb;
    Vec3 side;
};

TEST_F(InteractionTest, LookingAtEachKindShowsItsVerbOnTheFloatingLabel) {
    // The side is a world direction from the prop to the player: {1, 0, 0} with 0.8 m puts the
    // player at the prop's x + 0.8 and the same z. The two switches read differently because
    // LampSwitch starts dark and offers to turn on, while DeadSwitch starts with the verb for
    // turning off.
    const VerbCase cases[] = {
        {"Note", "阅读", {0, 0, -1}},      {"Vase", "检查", {0, 0, -1}},    {"Photo", "检查", {0, 0, -1}},
        {"Key", "拾取", {0, 0, -1}},       {"Button", "检查", {0, 0, -1}},  {"Bin", "互动", {1, 0, 0}},
        {"Marker", "互动", {-1, 0, 0}},    {"LampSwitch", "开启", {1, 0, 0}}, {"DeadSwitch", "关闭", {1, 0, 0}},
        {"Ladder", "爬上去", {-1, 0, 0}},
    };
    for (const VerbCase& c : cases) {
        SCOPED_TRACE(c.name);
        Interact& it = Thing(c.name);
        Face(it, 0.8f, c.side);
        EXPECT_TRUE(it.InteractRange);
        EXPECT_TRUE(it.IsVisible);
        EXPECT_EQ(IconAlpha(it), 1.0f);
        EXPECT_TRUE(LabelShown(it));
        EXPECT_EQ(Label(it), c.verb);
    }
    // Looking into empty space takes the label away.
    fps->SetLook(0, -89);
    // Negative pitch looks up, as in Aim, so -89 is almost straight overhead.
    Step(2);
    // The ladder is the last case and so the one still in focus when the view swings up. An
    // earlier prop would have lost its label already and prove nothing here.
    EXPECT_FALSE(LabelShown(Thing("Ladder")));
    EXPECT_EQ(Label(Thing("Ladder")), "");
}

TEST_F(InteractionTest, ANoteIsReadPutIntoTheInventoryAndShownOnTheNotesTab) {
    Interact& note = Thing("Note");
    Face(note);
    // Read before Use, because this is the rotation that "E" must bring back after the note has
    // been turned in the hand.
    const Quat sceneRotation = note.Obj().Rotation();
    Use(note);
    StepSeconds(0.3);
    ASSERT_TRUE(note.NotePickCloseable);
    EXPECT_EQ(Time().TimeScale(), 0.0f);
    EXPECT_TRUE(pause().FocusingItem);
    EXPECT_EQ(note.Rig().itemLine->alpha, 1.0f);
    EXPECT_EQ(note.Rig().itemLineText->text, Zudevede::ReName(9));
    EXPECT_EQ(hub().T_Note->text, Zudevede::NoteText(9));
    // It floats toward the holding point in front of the camera.
    const Vec3 hold = cam->Position() + cam->Forward() * note.ItemRange;
    EXPECT_LT(glm::length(note.Obj().Position() - hold), 0.05f);

    // "MouseLeft" swaps the note text and the item line, each time.
    for (float overlay : {1.0f, 0.0f, 1.0f}) {
        // The two alphas always add up to 1: the presses give 1/0, 0/1 and 1/0. The loop ends with
        // the note text up, so the turning below is tested with the text open.
        Press(Action::MouseLeft);
        EXPECT_EQ(note.Rig().noteOverlay->alpha, overlay);
        EXPECT_EQ(note.Rig().itemLine->alpha, 1.0f - overlay);
    }
    // Turned, then "E" puts it back to its scene rotation, still held.
    engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, 5);
    Step(3);
    // The axis goes back to zero before "E" is pressed, or the note would keep turning and miss
    // the scene rotation.
    engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, 0);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign is dropped because q and -q are the same rotation. Above 1e-4 means turned by more
    // than about 1.6 degrees; below 1e-6 means within about 0.16 degrees.
    EXPECT_GT(1.0f - std::abs(glm::dot(note.Obj().Rotation(), sceneRotation)), 1e-4f);
    Press(Action::E);
    EXPECT_LT(1.0f - std::abs(glm::dot(note.Obj().Rotation(), sceneRotation)), 1e-6f);
    EXPECT_LT(glm::length(note.Obj().Position() - hold), 0.05f);

    Press(Action::MouseRight);
    StepSeconds(0.8);
    EXPECT_FALSE(note.OnAnimation);
    EXPECT_TRUE(note.Interacted);
    EXPECT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_FALSE(pause().FocusingItem);
    EXPECT_EQ(hub().Save.Inventory, std::vector<int>{9});
    EXPECT_FALSE(note.CurrentRender->Enabled());
    ASSERT_EQ(hub().ParentNote->ChildCount(), 1u);
    Object* row = hub().ParentNote->Child(0);
    // The name matters beyond display: the click on the notes tab below finds the row by this same
    // string in its path.
    EXPECT_EQ(row->Name(), Zudevede::ReName(9));
    // The notes tab of the items and notes screen shows it again when its row is pressed.
    Press(Action::Tab);
    ASSERT_TRUE(pause().IsPaused);
    Click("Background/_ItemsNotes/Notes");
    Click("Background/_ItemsNotes/Notes Tab/List/" + Zudevede::ReName(9));
    EXPECT_EQ(hub().NoteDesc->text, Zudevede::NoteText(9));
}

// Code 1 is listed twice on screen, as a row under ParentItem and as a button under ParentKey, but
// is saved once in the inventory.
TEST_F(InteractionTest, AKeyPickedUpMakesAnItemRowAndAKeyButtonAndOneEntry) {
    Interact& key = Thing("Key");
    Face(key);
    Use(key);
    StepSeconds(0.3);
    ASSERT_TRUE(key.ItemCloseable);
    // The inspect view says how to leave it.
    const Object* close = key.Rig().HintObject(Hint::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(IsShownOnScreen(*close->Find("Text")));
    Press(Action::MouseRight);
    StepSeconds(0.8);
    EXPECT_FALSE(IsShownOnScreen(*close->Find("Text")));
    EXPECT_EQ(hub().Save.Inventory, std::vector<int>{1});
    ASSERT_EQ(hub().ParentItem->ChildCount(), 1u);
    EXPECT_EQ(hub().ParentItem->Child(0)->Get<UI>()->TextCode, 1);
    ASSERT_EQ(hub().ParentKey->ChildCount(), 1u);
    EXPECT_EQ(hub().ParentKey->Child(0)->Get<Key>()->KeyCode, 1);
    EXPECT_EQ(hub().ParentKey->Child(0)->Name(), Zudevede::ReName(1));
    // Gone from the world: nothing drawn, nothing to look at.
    EXPECT_TRUE(std::none_of(key.Render.begin(), key.Render.end(), [](MeshRenderer* r) { return r->Enabled(); }));
    // The view still points at the spot where the key lay, so the label and icon must stay off
    // without the player looking away.
    Step(2);
    EXPECT_FALSE(LabelShown(key));
    EXPECT_EQ(IconAlpha(key), 0.0f);
}

TEST_F(InteractionTest, AnItemAlreadyHeldAddsNoSecondRow) {
    // The code is written straight into the save without building rows, so the lists start empty
    // and a count of 0 means the pickup added nothing. The key must still vanish from the room.
    hub().Save.Inventory = {1};
    Interact& key = Thing("Key");
    Face(key);
    Use(key);
    StepSeconds(0.3);
    Press(Action::MouseRight);
    StepSeconds(0.8);
    EXPECT_EQ(hub().Save.Inventory, std::vector<int>{1});
    EXPECT_EQ(hub().ParentItem->ChildCount(), 0u);
    EXPECT_EQ(hub().ParentKey->ChildCount(), 0u);
    EXPECT_FALSE(key.CurrentRender->Enabled());
}

TEST_F(InteractionTest, AnExaminedThingGoesBackWhereItWas) {
    Interact& photo = Thing("Photo");
    Face(photo);
    const Vec3 start = photo.Obj().Position();
    Use(photo);
    StepSeconds(0.4);
    // Without this check a photo that never left its place would pass the return check below.
    EXPECT_GT(glm::length(photo.Obj().Position() - start), 0.2f);
    // The photo is on layer 6 only while it is held; the close must put it back on layer 0.
    EXPECT_EQ(photo.Obj().Layer(), 6);
    Press(Action::MouseRight);
    StepSeconds(0.8);
    EXPECT_LT(glm::length(photo.Obj().Position() - start), 0.01f);
    EXPECT_EQ(photo.Obj().Layer(), 0);
    EXPECT_TRUE(photo.CurrentRender->Enabled());
    EXPECT_TRUE(photo.Interacted);
    EXPECT_TRUE(hub().Save.Inventory.empty());
}

TEST_F(InteractionTest, TheInspectViewFreezesThePlayerAndTheCloseGivesItBack) {
    Interact& vase = Thing("Vase");
    Face(vase);
    // Taken before Use, since the view moves the camera to "Vase/Cam Location" and the close has
    // to bring it back here.
    const Vec3 eye = cam->Position();
    Use(vase);
    StepSeconds(1.0);
    ASSERT_TRUE(vase.NoneCloseable);
    EXPECT_EQ(Time().TimeScale(), 0.0f);
    EXPECT_FALSE(player->Get<CharacterController>()->Enabled());
    EXPECT_LT(glm::length(cam->Position() - scene().Find("Vase/Cam Location")->Position()), 1e-4f);
    EXPECT_EQ(vase.Rig().itemLineText->text, Zudevede::DialogueText(1));
    EXPECT_EQ(IconAlpha(vase), 0.0f);
    Press(Action::MouseRight);
    StepSeconds(0.3);
    EXPECT_TRUE(vase.Interacted);
    EXPECT_FALSE(vase.OnAnimation);
    EXPECT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_TRUE(player->Get<CharacterController>()->Enabled());
    EXPECT_LT(glm::length(cam->Position() - eye), 0.05f);
}

// LookWithTimeRunning is set on the vase before it is used. The same view opens and FocusingItem
// is raised, but the time scale stays 1 and the character controller stays on, unlike in the test
// above.
TEST_F(InteractionTest, TheCeilingLampIsLookedAtWithTheWorldRunning) {
    Interact& vase = Thing("Vase");
    vase.LookWithTimeRunning = true;
    Face(vase);
    Use(vase);
    StepSeconds(1.0);
    ASSERT_TRUE(vase.NoneCloseable);
    EXPECT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_TRUE(player->Get<CharacterController>()->Enabled());
    EXPECT_TRUE(pause().FocusingItem);
}

// Both answers set Interacted and end the view. Y also makes the button unusable, while N sets No
// and leaves it usable.
TEST_F(InteractionTest, AYesIsGivenOnceAndANoIsRemembered) {
    struct Case {
        Action answer;
        bool no;
        bool stillUsable;
    };
    for (const Case& c : {Case{Action::Y, false, false}, Case{Action::N, true, true}}) {
        SCOPED_TRACE(c.no ? "N" : "Y");
        // SetUp loads the room again and renews player, fps and cam, so the button is looked up
        // after it and not kept from the round before.
        SetUp();  // a fresh room for each case
        Interact& button = Thing("Button");
        Face(button);
        Use(button);
        StepSeconds(1.0);
        ASSERT_TRUE(button.ButtonsCloseable);
        Press(c.answer);
        StepSeconds(0.3);
        EXPECT_TRUE(button.Interacted);
        EXPECT_EQ(button.No, c.no);
        EXPECT_EQ(button.Interactable, c.stillUsable);
        EXPECT_FALSE(button.OnAnimation);
        EXPECT_EQ(Time().TimeScale(), 1.0f);
    }
}

TEST_F(InteractionTest, LampsSwitchWithPowerAndOnlyFlipTheVerbWithout) {
    Interact& lamp = Thing("LampSwitch");
    Face(lamp, 0.8f, {1, 0, 0});
    ASSERT_FALSE(lamp.LampsOn->ActiveSelf());
    Use(lamp);
    // interactType names the state the lamp is in, while the label names what the next click does,
    // so LampOn goes with "关闭".
    EXPECT_EQ(lamp.interactType, InteractType::LampOn);
    EXPECT_TRUE(lamp._LightOn);
    EXPECT_TRUE(lamp.LampsOn->ActiveSelf());
    EXPECT_FALSE(lamp.LampsOff->ActiveSelf());
    StepSeconds(0.6);  // game time
    EXPECT_FALSE(lamp.OnAnimation);
    EXPECT_FALSE(lamp.Interacted);
    EXPECT_EQ(Label(lamp), "关闭");

    Interact& dead = Thing("DeadSwitch");
    // Read and not assumed: without power, whatever state the lamps are in has to survive both
    // uses.
    const bool litBefore = dead.LampsOn->ActiveSelf();
    Face(dead, 0.8f, {1, 0, 0});
    // The verb starts as "关闭", so the first use turns it to "开启" and the second turns it back.
    // Face is called once, so the focus must still be on the switch after the first close.
    for (const char* verbAfter : {"开启", "关闭"}) {
        Use(dead);
        StepSeconds(1.0);
        ASSERT_TRUE(dead.LampCloseable);
        EXPECT_EQ(dead.Rig().itemLineText->text, "没有电。");
        Press(Action::MouseRight);
        StepSeconds(0.3);
        EXPECT_EQ(dead.LampsOn->ActiveSelf(), litBefore);
        EXPECT_EQ(Label(dead), verbAfter);
        EXPECT_TRUE(dead.Interacted);
    }
}

TEST_F(InteractionTest, GhostOperationsDriveALamp) {
    Interact& lamp = Thing("LampSwitch");
    lamp.GhostTurnOff();  // dark already: nothing
    EXPECT_EQ(lamp.interactType, InteractType::LampOff);
    lamp.GhostTurnOn();
    EXPECT_TRUE(lamp.LampsOn->ActiveSelf());
    StepSeconds(0.6);
    // This takes effect at once: the lamp, its power and the busy flag are checked without another
    // frame.
    lamp.GhostTurnOffNoAudio();
    EXPECT_FALSE(lamp.LampsOn->ActiveSelf());
    EXPECT_FALSE(lamp.LampPower);
    EXPECT_FALSE(lamp.OnAnimation);
    EXPECT_EQ(lamp.interactType, InteractType::LampOff);
}

TEST_F(InteractionTest, CleaningStationsTakeOnlyTheirTool) {
    struct Case {
        const char* station;
        int tool;
        bool allowed;
    };
    const Case cases[] = {{"Bin", 1, true}, {"Bin", 2, false}, {"Bucket", 2, true}, {"Bucket", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " tool " + std::to_string(c.tool));
        SetUp();  // a fresh room for each case
        hub().CurrentTool = c.tool;
        // Both counters start at 3 so that emptying the wrong one shows. Bin with tool 1 leaves
        // trash 0 and mop 3; Bin with tool 2 leaves both at 3 and adds one notification.
        hub().TrashCarry = 3;
        hub().MopDirty = 3;
        Interact& station = Thing(c.station);
        Face(station, 0.8f, {1, 0, 0});
        Use(station);
        // Long enough for the station to finish, yet shorter than the five seconds a notification
        // lasts, so a refusal can still be counted.
        StepSeconds(2.0);
        EXPECT_FALSE(station.OnAnimation);
        EXPECT_EQ(station.Interacted, c.allowed);
        EXPECT_EQ(hub().ParentNotify->ChildCount(), c.allowed ? 0u : 1u);
        const bool bin = std::string(c.station) == "Bin";
        EXPECT_EQ(bin ? hub().TrashCarry : hub().MopDirty, c.allowed ? 0 : 3);
        EXPECT_EQ(bin ? hub().MopDirty : hub().TrashCarry, 3);
    }
}

TEST_F(InteractionTest, TheLadderTakesThePlayerToItsExit) {
    Interact& ladder = Thing("Ladder");
    Face(ladder, 0.8f, {-1, 0, 0});
    Use(ladder);
    StepSeconds(6.5);
    const Vec3 exit = scene().Find("Ladder/TP")->Position();
    // Only x and z are compared; the height at which the player comes to rest does not count.
    EXPECT_LT(glm::length(Vec3(player->Position().x - exit.x, 0, player->Position().z - exit.z)), 0.05f);
    EXPECT_FALSE(ladder.OnAnimation);
    EXPECT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_TRUE(player->Get<CharacterController>()->Enabled());
}

// Interacted is set by the click itself, but OnAnimation never clears in the two seconds that
// follow, and this keeps the icon and label off.
TEST_F(InteractionTest, ASilentTriggerStaysBusyForGood) {
    Interact& marker = Thing("Marker");
    Face(marker, 0.8f, {-1, 0, 0});
    Use(marker);
    EXPECT_TRUE(marker.Interacted);
    StepSeconds(2);
    EXPECT_TRUE(marker.OnAnimation);
    EXPECT_EQ(IconAlpha(marker), 0.0f);
    EXPECT_FALSE(LabelShown(marker));
}

}  // namespace
}  // namespace ll
