#pragma once
// What every morning at home shares: waking up in bed, the bath, the toilet (one flush a scene),
// breakfast with the food the kitchen allows, the laptop with the day's e-mails and offer, the
// doorbell's lens, the front door opened by an accepted job, and leaving. Each home chapter adds
// its own events on top and lists its order of checks.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class Interact;
class Laptop;
class OpenLogic;
class Trigger;

// The objects every home chapter names, set by the scene in one go.
struct HomeRefs {
    Interact* DoorBell = nullptr;
    Interact* Bath = nullptr;
    std::array<Interact*, 3> Food{};
    std::array<Interact*, 3> Toilet{};
    ll::Laptop* Laptop = nullptr;
    OpenLogic* FrontDoor = nullptr;
    Object* Room1 = nullptr;
    Object* Room2 = nullptr;
    std::vector<Trigger*> T;
};

// An e-mail of the day: sender (name code) and body (e-mail code).
using Mail = std::pair<int, int>;

// The steps of waking up at home that the first day shares with every morning: the eyes opening
// in bed, getting up, the toilet's flush.
class HomeSteps : public ChapterScript {
protected:
    // The fade opens on the bed: the wake animation on the camera with the sheets, a breath and
    // the bed's creak (`wakeSeconds` between the sheets and the breath).
    Routine OpenEyes(const char* wakeAnimation, float wakeSeconds);
    // Out of bed: the crosshair, the objective panel, the camera standing, movement, the
    // inventory, the chapter title gone.
    void GetUp();
    // Behind a fade, the flat's toilets flush.
    Routine FlushToilets(std::array<Interact*, 3> toilets);
    // Plays the thing's own sound, if it has one.
    static void PlayOwnSound(Interact* it);
};

class HomeChapter : public HomeSteps {
public:
    Interact* Eat = nullptr;  // this morning's breakfast
    bool Flushed = false;     // the toilet has been used in this scene

    // Which breakfast the kitchen level serves: level 3 the good one, else one of the other two.
    static int FoodFor(int kitchenLevel, int coin);
    // Where the kept doll may turn up in the morning, in the flat's coordinates: four places, and a
    // fifth on the bed once the bedroom has one (level 2 and up).
    static std::vector<Vec3> DollSpots(int bedroomLevel);
    // The doll's holder: the drawn doll beside the box that is used (the box is scaled, the doll not).
    static Object* DollBody(Interact* doll);

protected:
    explicit HomeChapter(HomeRefs& refs) : home_(refs) {}

    struct WakeDesc {
        float w1 = 2;  // before the bed
        float w2 = 2;  // the wake animation
        int objective = 6;
        std::vector<Mail> oldMail;
        std::function<void()> outOfBed = nullptr;  // after the first wait: the night's changes to the flat
        std::function<void()> eyesOpen = nullptr;  // as the fade opens
        std::function<void()> awake = nullptr;    // once the player can move
        bool onlyAwake = false;          // the chapter has done the waking itself: just stand up
    };
    struct BreakfastDesc {
        int objective = 99;
        float offerAfter = 0;  // seconds after movement returns
        bool offer = false;
        Mail mail{0, 0};
        // Something the house does while the offer is on its way, this many seconds in.
        float midwayAt = 0;
        std::function<void()> midway = nullptr;
    };

    std::vector<Reference> References() const override;
    void HomeReferences(std::vector<Reference>& out) const;

    Routine WakeUp(WakeDesc desc);
    // The end of waking: the player's own eyes, the crosshair, the e-mails, movement.
    void StandUp(const WakeDesc& desc);
    Routine TakeBath();
    Routine ToiletFlush() { return FlushToilets(home_.Toilet); }
    Routine Eating(BreakfastDesc desc);
    Routine LeaveHome(int progress, bool musicOut);

    // The lens of the doorbell, every frame: strong while looking through it.
    void LensEffect();
    void ChooseBreakfast();
    void SpawnMail(const std::vector<Mail>& mail);
    bool AnyToiletUsed() const;
    bool JobAccepted() const;
    bool LaptopInUse() const;
    // A job accepted: the way out opens.
    void OpenTheWayOut();
    // The chapter's start shared by every home: the triggers, the door shut, the meal hidden.
    void HomeStart();
    void StartFlushOnce();
    // The kept doll at one of its places, usable; the flat as it is.
    void PlaceDollAtRandom(Interact* doll);
    // The doll was thrown away: the bedroom is not the bedroom any more.
    void ShowChangedRoom();
    // The doorbell rings from the front door.
    void RingDoorBell();

    HomeRefs& home_;
};

}  // namespace ll
