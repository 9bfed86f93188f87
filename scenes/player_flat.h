#pragma once
// The player's own flat, where every morning of the story takes place: the bedroom with the bed,
// the bathroom with the bath and the toilet, the kitchen with its breakfast places, the living
// room with the desk and the laptop, the hallway to the front door with the doorbell, and the
// corridor outside with the neighbour's door. The flat is built once here for every home chapter:
// rooms, the furniture sets the laptop buys (levels 1-3 of four rooms), the story objects the
// chapters name and the trigger volumes they poll. Chapters take what they need from PlayerFlat.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

class Flicker;
class Interact;
class Laptop;
class OpenLogic;
class Trash;
class Trigger;

struct PlayerFlatOptions {
    // The first day: the flat is a mess, the cleaning cabinet holds the tools, the rent notice
    // lies at the door and the bin and the bucket wait by the kitchen.
    bool firstDay = false;
};

struct PlayerFlat {
    Object* root = nullptr;

    // Used every morning.
    Interact* DoorBell = nullptr;
    Interact* Bath = nullptr;
    std::array<Interact*, 3> Food{};    // Food1 counter, Food2 breakfast bar, Food3 the level-3 table
    std::array<Interact*, 3> Toilet{};  // one in each bathroom set
    ll::Laptop* Laptop = nullptr;
    OpenLogic* FrontDoor = nullptr;
    OpenLogic* NeighDoor = nullptr;
    Interact* Lightswitch1 = nullptr;  // living room
    Flicker* Light1 = nullptr;
    Interact* Lightswitch2 = nullptr;  // kitchen
    Flicker* Light2 = nullptr;
    Object* Room1 = nullptr;  // the bedroom as it is
    Object* Room2 = nullptr;  // the bedroom changed, hidden
    Object* SuitMan = nullptr;  // the figure in the hallway, hidden
    std::array<Object*, 12> FurnitureSets{};  // 0-2 living, 3-5 kitchen, 6-8 bathroom, 9-11 bedroom

    // The first day only.
    Interact* RentNotice = nullptr;
    OpenLogic* Cabinet = nullptr;
    Interact* CleaningNote = nullptr;
    Interact* TrashBag = nullptr;
    Interact* Mop = nullptr;
    Interact* Flashlight = nullptr;
    Interact* BigBin = nullptr;
    Interact* WaterBucket = nullptr;
    std::vector<Trash*> Mess;
    Object* Noise1 = nullptr;  // sound sources for the noises while cleaning
    Object* Noise2 = nullptr;

    // Trigger volumes.
    Trigger* LivingEntry = nullptr;  // from the hallway into the living room
    Trigger* HallwayDoor = nullptr;  // the hallway just inside the front door
    Trigger* Outside = nullptr;      // the corridor just outside the front door
    Trigger* CorridorEnd = nullptr;  // the corridor toward the stairs
    Trigger* NeighbourDoor = nullptr;
    Trigger* Kitchen = nullptr;

    // Places.
    Vec3 playerStart{0, 0, 0};  // beside the bed, standing
    float playerYaw = 0;
    Vec3 visitorAt{0, 0, 0};       // where a visitor waits in the corridor
    Vec3 visitorTarget{0, 0, 0};   // where the first day's visitor leads the player
    Vec3 visitorFaces{0, 0, 0};    // what he faces there
};

// The player's flat and the corridor, at the world origin.
PlayerFlat BuildPlayerFlat(Scene& scene, const PlayerFlatOptions& options = {});

// The laptop on the desk: its body, the lit screen and the screen's UI with the e-mail list, the
// body text, the accept button, the shop and the close button. Rows are added by the hub.
ll::Laptop& BuildLaptop(Scene& scene, Vec3 at, float yaw, Object* parent);

// A faceless man in a dark suit, hidden.
Object& BuildSuitMan(Scene& scene, Object* parent, Vec3 at, float yaw);

// The wake-up camera moves "Wake" and "Wake2" on the player's camera, with "Idle" to stop, and
// "Lying" and "Lying2" holding the first pose.
void AddWakeAnimations(Object& camera);

}  // namespace ll
