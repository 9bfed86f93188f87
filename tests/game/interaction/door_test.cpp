// The door hall of the test room: doors open and close as the player uses them, key doors take
// the right key through the keys panel, a drawer's content waits for the drawer, linked halves
// follow each other, chapter scripts drive doors, and the exit door asks to leave.
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pause.h"
#include "game/interaction/key.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/ui.h"
#include "tests/engine/render/alloc_counter.h"
#include "tests/game/interaction/interaction_fixture.h"

namespace ll {
namespace {

constexpr int kStorageKey = 29;  // opens the key door
constexpr int kWrongKey = 1;

class DoorTest : public test::InteractionTest {
protected:
    OpenLogic& Door(const std::string& path) {
        Object* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->Get<OpenLogic>();
    }
    // Stands `distance` metres from the point on the side `side` and looks at it.
    void FacePoint(Vec3 at, Vec3 side, float distance = 0.9f) {
        player->SetPosition({at.x + side.x * distance, 0.05f, at.z + side.z * distance});
        Step(2);
        Aim(at);
        Step(2);
    }
    void FaceDoor(OpenLogic& d, Vec3 side, float distance = 0.9f) { FacePoint(d.Obj().Position(), side, distance); }
    // A drawer is used by its front.
    void FaceFront(OpenLogic& d, Vec3 side) { FacePoint(d.Obj().TransformPoint(d.IconOffset), side); }
    std::string ItemLine() { return hub().T_DialogueItems ? hub().T_DialogueItems->text : "<none>"; }
    bool Frozen() { return !pause().Pauseable; }
    void GiveKey(int code) {
        hub()._SpawnInventory(code, "Key&Item");
        hub().Save.Inventory.push_back(code);
        Step(2);
    }
    Object* KeyButton(int code) {
        for (Object* row : hub().ParentKey->Children())
            if (auto* key = row->Get<Key>(); key && key->KeyCode == code) return row;
        return nullptr;
    }
    void ClickKey(int code) {
        Object* row = KeyButton(code);
        ASSERT_NE(row, nullptr) << code;
        engine_.input.TapPointer(InputSource::Script, UIScreenCentre(*row));
        Step(2);
    }
    static std::string Verb(int code) {
        Zudevede probe;
        probe.LanguageFix = 9;
        probe.Interact(code);
        return probe.InteractText;
    }
};

// The hall's doors face +z (the way the player comes in); the far ones stand against the wall.
const Vec3 kFront{0, 0, 1};
const Vec3 kBack{0, 0, -1};

TEST_F(DoorTest, APlainDoorOpensAndClosesWithItsVerbsAndBlocksOnlyWhileShut) {
    OpenLogic& door = Door("Plain Door/Hinge/Leaf");
    ASSERT_FALSE(door.UseIcon);
    FaceDoor(door, kFront);
    ASSERT_TRUE(door.InteractRange);
    // The verb goes on the HUD label under the crosshair; the door shows no icon of its own.
    EXPECT_EQ(door.Rig().interactLabel->alpha, 1.0f);
    EXPECT_EQ(door.Rig().interactText->text, Verb(3));
    EXPECT_EQ(door.UI->alpha, 0.0f);

    Object& hinge = *scene().Find("Plain Door/Hinge");
    const Quat shut = hinge.Rotation();
    Press(Action::MouseLeft);
    EXPECT_TRUE(door.OnAnimation);
    EXPECT_TRUE(door._IsOpen);
    EXPECT_FALSE(Frozen()) << "the player walks on while a door swings";
    EXPECT_EQ(door.Rig().interactLabel->alpha, 0.0f);
    Press(Action::MouseLeft);  // a second use while it swings does nothing
    StepSeconds(1.2);
    EXPECT_EQ(door.theType, TheType::IsOpen);
    EXPECT_FALSE(door.OnAnimation);
    EXPECT_LT(std::abs(glm::dot(hinge.Rotation(), shut)), 0.8f) << "the leaf has swung on its hinge";

    // Open, the doorway lets the player through into the hall.
    player->SetPosition({0, 0.05f, -4.2f});
    Step(2);
    engine_.input.SetHeld(InputSource::Script, Action::W, true);
    fps->SetLook(180, 0);
    StepSeconds(1.5);
    engine_.input.SetHeld(InputSource::Script, Action::W, false);
    Step(1);
    EXPECT_LT(player->Position().z, -5.4f);

    // From the hall the open leaf stands edge-on to the wall; it is used from its face.
    FaceDoor(door, {-1, 0, 0});
    EXPECT_EQ(door.Rig().interactText->text, Verb(4));
    Press(Action::MouseLeft);
    StepSeconds(1.2);
    EXPECT_EQ(door.theType, TheType::IsClose);
    EXPECT_FALSE(door._IsOpen);
    EXPECT_GT(std::abs(glm::dot(hinge.Rotation(), shut)), 0.9999f);

    // Shut, it stops the player.
    player->SetPosition({0, 0.05f, -4.2f});
    Step(2);
    engine_.input.SetHeld(InputSource::Script, Action::W, true);
    fps->SetLook(180, 0);
    StepSeconds(1.5);
    engine_.input.SetHeld(InputSource::Script, Action::W, false);
    Step(1);
    EXPECT_GT(player->Position().z, -5.0f);
}

TEST_F(DoorTest, DoorsThatDoNotOpenRattleHoldTheLineAndLetGo) {
    struct Case {
        const char* path;
        int line;
    };
    const Case cases[] = {{"Stuck Door/Hinge/Leaf", 2}, {"Bolted Door/Hinge/Leaf", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OpenLogic& door = Door(c.path);
        const TheType before = door.theType;
        FaceDoor(door, kFront);
        Press(Action::MouseLeft);
        EXPECT_TRUE(Frozen());
        EXPECT_EQ(Time().TimeScale(), 0.0f);
        EXPECT_EQ(ItemLine(), Zudevede::DialogueText(c.line));
        StepSeconds(0.3);
        EXPECT_EQ(door.Rig().itemLine->alpha, 1.0f);
        StepSeconds(1.6);
        EXPECT_FALSE(door.OnAnimation);
        EXPECT_FALSE(Frozen());
        EXPECT_EQ(Time().TimeScale(), 1.0f);
        EXPECT_EQ(door.Rig().itemLine->alpha, 0.0f);
        EXPECT_TRUE(door._IsTouched);
        EXPECT_EQ(door.theType, before) << "it never opens by use";
        EXPECT_FALSE(door._IsOpen);
    }
}

// What a key door does with each way out of its key selection.
TEST_F(DoorTest, AKeyDoorRefusesWithoutAKeyAndTakesOnlyTheRightOne) {
    OpenLogic& door = Door("Key Door/Hinge/Leaf");
    UIGroup& panel = *hub().UIKeys;

    // No key at all: the rattle and the locked line instead of the keys panel.
    FaceDoor(door, kFront);
    Press(Action::MouseLeft);
    EXPECT_EQ(ItemLine(), Zudevede::DialogueText(0));
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_EQ(hub().CurrentOpenLogic, nullptr);
    StepSeconds(1.9);
    EXPECT_FALSE(door.OnAnimation);
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(door._IsTouched);
    EXPECT_EQ(door.theType, TheType::LockedNeedKey);

    GiveKey(kWrongKey);
    GiveKey(kStorageKey);
    struct Exit {
        const char* what;
        int key;  // 0: closed with "MouseRight"
        int line;
        TheType after;
    };
    const Exit steps[] = {
        {"closed without a key", 0, 0, TheType::LockedNeedKey},
        {"the wrong key", kWrongKey, 4, TheType::LockedNeedKey},
        {"the right key", kStorageKey, 3, TheType::IsClose},
    };
    for (const Exit& s : steps) {
        SCOPED_TRACE(s.what);
        FaceDoor(door, kFront);
        const Vec3 camBefore = cam->Position();
        Press(Action::MouseLeft);
        // The keys panel takes the pointer; the camera looks at the lock.
        ASSERT_EQ(hub().CurrentOpenLogic, &door);
        EXPECT_EQ(panel.alpha, 1.0f);
        EXPECT_TRUE(panel.interactable && panel.blocksRaycasts);
        EXPECT_TRUE(door.Rig().hud->interactable);
        // The hints say how to try a key and how to back away.
        for (Hint h : {Hint::Use, Hint::Close}) {
            Object* hint = door.Rig().HintObject(h);
            ASSERT_NE(hint, nullptr);
            EXPECT_TRUE(hint->ActiveSelf());
        }
        EXPECT_EQ(door.Keys.size(), 2u);
        EXPECT_TRUE(Frozen());
        EXPECT_GT(glm::length(cam->Position() - camBefore), 0.1f);
        StepSeconds(0.5);
        EXPECT_TRUE(door.OnAnimation) << "the selection waits for the player";

        if (s.key == 0) Press(Action::MouseRight);
        else ClickKey(s.key);
        EXPECT_EQ(hub().CurrentOpenLogic, nullptr);
        EXPECT_EQ(panel.alpha, 0.0f);
        EXPECT_FALSE(panel.interactable);
        EXPECT_FALSE(door.Rig().hud->interactable);
        EXPECT_FALSE(door.Rig().HintObject(Hint::Use)->ActiveSelf());
        EXPECT_EQ(ItemLine(), Zudevede::DialogueText(s.line));
        StepSeconds(1.8);
        EXPECT_FALSE(door.OnAnimation);
        EXPECT_FALSE(Frozen());
        EXPECT_EQ(Time().TimeScale(), 1.0f);
        EXPECT_LT(glm::length(cam->Position() - camBefore), 0.05f) << "the camera is back";
        EXPECT_EQ(door.theType, s.after);
        EXPECT_EQ(door._IsUnlocked, s.after == TheType::IsClose);
        EXPECT_NE(KeyButton(s.key ? s.key : kWrongKey), nullptr) << "key buttons stay after use";
    }
    // Unlocked, it opens like any door.
    FaceDoor(door, kFront);
    Press(Action::MouseLeft);
    StepSeconds(1.2);
    EXPECT_EQ(door.theType, TheType::IsOpen);
}

TEST_F(DoorTest, TheRightKeyTurnsTheKeyAnimationFirstAndHoldsThePlayerLonger) {
    OpenLogic& door = Door("Key Door/Hinge/Leaf");
    Object& lock = scene().Create("Lock Cylinder");
    auto& turn = lock.AddComponent<Animator>();
    turn.AddState("Idle");
    turn.AddState("Turn");
    turn.AddParameter("Play", AnimatorParamType::Trigger);
    turn.AddTransition("Idle", "Turn", {{"Play", AnimatorCondition::Mode::If, 0}});
    door.KeyAnimation = &lock;
    GiveKey(kStorageKey);
    FaceDoor(door, kFront);
    Press(Action::MouseLeft);
    ClickKey(kStorageKey);
    EXPECT_TRUE(turn.IsInState("Turn"));
    // 1 s for the turn, 1 s after its sound, then the line for 0.1 + 1.6 s.
    StepSeconds(3.5);
    EXPECT_TRUE(door.OnAnimation);
    EXPECT_TRUE(Frozen());
    StepSeconds(0.3);
    EXPECT_FALSE(door.OnAnimation);
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(door._IsUnlocked);
}

TEST_F(DoorTest, AKeyButtonWithNoDoorWaitingDoesNothing) {
    GiveKey(kStorageKey);
    hub().UseKey(kStorageKey);
    Step(2);
    EXPECT_EQ(Door("Key Door/Hinge/Leaf").theType, TheType::LockedNeedKey);
    EXPECT_FALSE(Frozen());
}

TEST_F(DoorTest, ADrawersNoteIsUsableOnlyWhileTheDrawerStandsOpen) {
    OpenLogic& drawer = Door("Chest/Drawer");
    Interact& note = Thing("Chest/Drawer/Drawer Note");
    ASSERT_EQ(drawer.Interact.size(), 1u);
    const Vec3 out{1, 0, 0};  // the chest pulls out toward +x
    EXPECT_FALSE(note.Interactable);
    // Without an icon of its own the drawer looks after its content from any distance.
    ASSERT_GT(glm::length(player->Position() - drawer.Obj().Position()), 5.0f);
    drawer.GhostOpen();
    StepSeconds(1.2);
    EXPECT_TRUE(note.Interactable);
    EXPECT_EQ(drawer.IconRange, 0.0f);
    drawer.Ghosting();
    StepSeconds(1.2);
    EXPECT_FALSE(note.Interactable);

    FaceFront(drawer, out);
    Press(Action::MouseLeft);
    EXPECT_FALSE(note.Interactable) << "not while it moves";
    StepSeconds(1.2);
    ASSERT_EQ(drawer.theType, TheType::IsOpen);
    Step(1);
    EXPECT_TRUE(note.Interactable);
    EXPECT_GT(note.Obj().Position().x, -5.4f) << "the note came out with the drawer";

    // Reading the note keeps the drawer from moving.
    FacePoint(note.Obj().Position(), out, 0.6f);
    Press(Action::MouseLeft);
    StepSeconds(0.3);
    ASSERT_TRUE(note.NotePickCloseable);
    EXPECT_TRUE(drawer.OnAnimation2) << "a busy note keeps the drawer from moving";
    Press(Action::MouseRight);
    StepSeconds(1.0);
    EXPECT_FALSE(drawer.OnAnimation2);

    FaceFront(drawer, out);
    Press(Action::MouseLeft);
    StepSeconds(1.2);
    EXPECT_EQ(drawer.theType, TheType::IsClose);
    Step(1);
    EXPECT_FALSE(note.Interactable);
}

TEST_F(DoorTest, LinkedHalvesFollowTheirPartner) {
    // Double doors: either leaf opens and shuts both.
    OpenLogic& left = Door("Double Door/Hinge/Leaf");
    OpenLogic& right = Door("Double Door/Hinge2/Leaf");
    ASSERT_EQ(left.DoorPartner, &right);
    FaceDoor(left, kFront, 1.2f);
    Press(Action::MouseLeft);
    EXPECT_TRUE(right.OnAnimation);
    StepSeconds(1.2);
    EXPECT_EQ(left.theType, TheType::IsOpen);
    EXPECT_EQ(right.theType, TheType::IsOpen);
    EXPECT_TRUE(right._IsOpen);
    right.Ghosting();
    StepSeconds(1.2);
    EXPECT_EQ(left.theType, TheType::IsClose);
    EXPECT_EQ(right.theType, TheType::IsClose);

    // The bolt behind a door locked from the other side unlocks it and is gone.
    OpenLogic& bolted = Door("Bolted Door/Hinge/Leaf");
    OpenLogic& bolt = Door("Bolted Door/Hinge/Leaf/Latch");
    ASSERT_EQ(bolt.DoorOtherSide, &bolted);
    FaceDoor(bolt, kBack, 0.8f);
    ASSERT_TRUE(bolt.InteractRange);
    Press(Action::MouseLeft);
    EXPECT_EQ(ItemLine(), Zudevede::DialogueText(3));
    EXPECT_EQ(bolted.theType, TheType::IsClose);
    EXPECT_TRUE(bolted.OnAnimation) << "the other half waits for the line";
    for (MeshRenderer* r : bolt.Render) EXPECT_FALSE(r->Enabled());
    EXPECT_FALSE(bolt.Obj().Get<BoxCollider>()->Enabled());
    StepSeconds(1.9);
    EXPECT_FALSE(bolted.OnAnimation);
    EXPECT_FALSE(Frozen());
    // From the front it now opens.
    FaceDoor(bolted, kFront);
    Press(Action::MouseLeft);
    StepSeconds(1.2);
    EXPECT_EQ(bolted.theType, TheType::IsOpen);
}

TEST_F(DoorTest, ChapterScriptsOpenCloseLockAndUnlockDoors) {
    using Op = void (OpenLogic::*)();
    struct Case {
        const char* what;
        TheType start;
        Op op;
        TheType end;
        bool open;
    };
    const Case cases[] = {
        {"Ghosting opens a closed door", TheType::IsClose, &OpenLogic::Ghosting, TheType::IsOpen, true},
        {"Ghosting closes an open door", TheType::IsOpen, &OpenLogic::Ghosting, TheType::IsClose, false},
        {"Ghosting leaves a locked door", TheType::Locked, &OpenLogic::Ghosting, TheType::Locked, false},
        {"GhostOpen opens a locked door", TheType::Locked, &OpenLogic::GhostOpen, TheType::IsOpen, true},
        {"GhostOpen opens a key door", TheType::LockedNeedKey, &OpenLogic::GhostOpen, TheType::IsOpen, true},
        {"GhostingLock locks a closed door", TheType::IsClose, &OpenLogic::GhostingLock, TheType::Locked, false},
        {"GhostingLock closes and locks an open door", TheType::IsOpen, &OpenLogic::GhostingLock, TheType::Locked,
         false},
        {"GhostingLock leaves a key door", TheType::LockedNeedKey, &OpenLogic::GhostingLock, TheType::LockedNeedKey,
         false},
        {"GhostingLock2 makes an open door a key door", TheType::IsOpen, &OpenLogic::GhostingLock2,
         TheType::LockedNeedKey, false},
        {"GhostingUnlock unlocks a locked door", TheType::Locked, &OpenLogic::GhostingUnlock, TheType::IsClose, false},
        {"GhostingUnlock leaves a key door", TheType::LockedNeedKey, &OpenLogic::GhostingUnlock,
         TheType::LockedNeedKey, false},
    };
    OpenLogic& door = Door("Stuck Door/Hinge/Leaf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        door.theType = c.start;
        door._IsOpen = c.start == TheType::IsOpen;
        (door.*c.op)();
        StepSeconds(1.3);
        EXPECT_EQ(door.theType, c.end);
        EXPECT_EQ(door._IsOpen, c.open);
        EXPECT_FALSE(door.OnAnimation);
    }
    // Locking an open door waits for it to shut first.
    door.theType = TheType::IsOpen;
    door.GhostingLock();
    StepSeconds(0.5);
    EXPECT_EQ(door.theType, TheType::IsOpen);
    StepSeconds(0.7);
    EXPECT_EQ(door.theType, TheType::Locked);
}

TEST_F(DoorTest, TheExitDoorAsksForTheNextSceneOnceAndStaysBusy) {
    OpenLogic& exit = Door("Exit Door/Hinge/Leaf");
    // Its far icon shows from across the hall, beyond the usual icon range.
    FaceDoor(exit, {-1, 0, 0}, 6);
    EXPECT_FLOAT_EQ(exit.TheIconRange, 10);
    EXPECT_TRUE(exit.IsVisible);
    EXPECT_EQ(exit.UI->alpha, 1.0f);
    // Close up the verb is on its own floating label, not under the crosshair.
    FaceDoor(exit, {-1, 0, 0});
    EXPECT_TRUE(exit.InteractBackground->ActiveSelf());
    EXPECT_EQ(exit.InteractText->text, Verb(3));
    EXPECT_EQ(exit.Rig().interactLabel->alpha, 0.0f);
    EXPECT_FALSE(exit._IsOpen);
    Press(Action::MouseLeft);
    EXPECT_TRUE(exit._IsOpen);
    StepSeconds(2);
    EXPECT_TRUE(exit.OnAnimation);
    EXPECT_EQ(exit.theType, TheType::NextScene);
    EXPECT_FALSE(Frozen());
}

TEST_F(DoorTest, AStateTheGameDoesNotKnowMakesAUseDoNothing) {
    OpenLogic& door = Door("Stuck Door/Hinge/Leaf");
    door.theType = static_cast<TheType>(9);
    FaceDoor(door, kFront);
    Press(Action::MouseLeft);
    StepSeconds(0.5);
    EXPECT_FALSE(door.OnAnimation);
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(ItemLine(), "");
}

TEST_F(DoorTest, ALanguageChangeRenamesInventoryRowsAndKeyButtons) {
    GiveKey(kStorageKey);
    Object* button = KeyButton(kStorageKey);
    ASSERT_NE(button, nullptr);
    Object* row = nullptr;
    for (Object* r : hub().ParentItem->Children())
        if (auto* ui = r->Get<UI>(); ui && ui->TextCode == kStorageKey) row = r;
    ASSERT_NE(row, nullptr);
    button->SetName("stale");
    row->SetName("stale");
    Prefs().SetInt("Language", 3);
    hub().StartTranslateMenu();
    StepSeconds(0.2);
    EXPECT_EQ(button->Name(), Zudevede::ReName(kStorageKey));
    EXPECT_EQ(row->Name(), Zudevede::ReName(kStorageKey));
    // The key button says which key it is.
    EXPECT_EQ(button->Find("Text")->Get<Text>()->text, Zudevede::ReName(kStorageKey));
}

TEST_F(DoorTest, AFocusedDoorItsSwingAndTheDrawersContentAllocateNothingPerFrame) {
    if (!test::CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new; allocations are not counted";
    OpenLogic& door = Door("Plain Door/Hinge/Leaf");
    FaceDoor(door, kFront);
    Step(30);
    // In focus with its label up; the chest across the hall walks its content every frame.
    test::CountAllocations(true);
    Step(120);
    test::CountAllocations(false);
    EXPECT_EQ(test::Allocations(), 0u) << "in focus";
    Press(Action::MouseLeft);
    test::CountAllocations(true);
    StepSeconds(1.0);
    test::CountAllocations(false);
    EXPECT_EQ(test::Allocations(), 0u) << "while it swings";
}

}  // namespace
}  // namespace ll
