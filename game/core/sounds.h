#pragma once
// The hub's effect list and music tracks by name. The numbers are the hub's indices and the sound
// bank makes one clip per name (scenes/audio/sound_bank.h says what each sounds like); a test checks
// the two agree.

namespace ll {

enum class Sfx : int {
    SoftTick = 0,          // pointing at a key row, turning a code-lock wheel
    MenuClick = 1,         // every menu operation and UI button
    DoorOpen = 2,
    DoorClose = 3,
    LockedRattle = 4,      // trying a locked door
    LockClick = 5,         // unlocking, locking, using a key
    Flashlight = 6,
    NotePage = 7,          // a note is picked up
    ItemPickUp = 8,
    LampSwitch = 9,
    DrawerOpen = 10,
    DrawerClose = 11,
    CabinetOpen = 12,
    CabinetClose = 13,
    DullKnock = 14,        // spare
    FlickerBuzz = 15,      // loops
    TrashPickUp = 16,
    MopStroke = 17,
    WaterDrip = 18,        // spare
    MopWashed = 19,
    BagEmptied = 20,
    TypingTick = 21,       // dialogue letters, earnings counting up
    WakingBreath = 22,
    BedCreak = 23,
    WakeSwell = 24,        // sheets and a low swell as the wake-up starts
    ConfirmChime = 25,     // a purchase, a job accepted, highlighting the trash
    LaptopClick = 26,
    SetInPlace = 27,       // a broken thing is put right
    ScareStart = 28,       // the world slows, a pursuer arrives
    ScareEnd = 29,         // time returns, a pursuer is gone
    WetSquelch = 30,       // bloody trash
    DoorKnocks = 31,       // a presence at the front door
    HouseGroans = 32,
    GhostDoor = 33,        // a door opens with no one there
    StartBoom = 34,        // a new or continued game starts
    LookSting = 35,        // a scare that turns the player's head
    Apparition = 36,       // the girl appears
    KeyTurned = 37,        // doors whose key sound is the alternative one
    Count
};

enum class Bgm : int {
    Menu = 0,     // menu and opening theme
    Dread = 1,    // dread and chases
    Ghost = 2,    // flicker and ghost events
    Leaving = 3,  // leaving home
    Count
};

constexpr int ToInt(Sfx sfx) { return static_cast<int>(sfx); }
constexpr int ToInt(Bgm bgm) { return static_cast<int>(bgm); }

}  // namespace ll
