#pragma once
// Chapter 4, the second job: a dark flat. Every lamp must be found and switched on before the work
// starts; then, while the player cleans, the flat turns: lamps go out at random, a door opens by
// itself, a bush falls and frees a key, the bedroom door locks and unlocks itself, and something
// stands in the hallway.
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class AudioSource;
class Flicker;
class Interact;
class OpenLogic;
class Trash;
class Trigger;

class _S4 : public ChapterScript {
public:
    // What the chapter uses in its scene; the builder fills it in one statement. T[0] the hallway
    // by the living room, T[1] before the bedroom door, T[2] the bathroom.
    struct Objects {
        std::vector<Interact*> Lightswitch;        // all must be on to start the job
        std::vector<Interact*> LightswitchRandom;  // the ones the flat switches off at random
        std::vector<Trash*> RoomTrash;             // the first room's broken things
        Object* Puddle = nullptr;                  // gone once mopped
        Object* LastPuddle = nullptr;
        Object* PlayerBody = nullptr;
        Object* Bucket = nullptr;
        Object* Bin = nullptr;
        OpenLogic* Door2 = nullptr;  // opens by itself
        Flicker* LF1 = nullptr;
        Flicker* LF2 = nullptr;
        OpenLogic* DoorEvil = nullptr;  // locks and unlocks itself
        Object* BushAnim = nullptr;
        Trash* BushFall = nullptr;
        Interact* Key = nullptr;
        Interact* LastLightswitch = nullptr;  // the bathroom's, which the last puddle's scare takes over
        Flicker* LastLamp = nullptr;
        AudioSource* Bulb = nullptr;
        AudioSource* Cry = nullptr;
        Object* Whisper = nullptr;
        Object* Ghost = nullptr;
        // Where each scare turns the view, whatever order they come in.
        Object* Look1 = nullptr;  // the study door that opens by itself
        Object* Look2 = nullptr;  // the falling bush
        Object* Look3 = nullptr;  // the woman at the bedroom door
        OpenLogic* ExitDoor = nullptr;
        EndScreen* End = nullptr;
        std::vector<Trigger*> T;
    };
    Objects Refs;

    // Where the cleaning starts, in the body's parent's space.
    Vec3 CleaningStart{-19.623f, 35.9f, -118.152f};

    bool JobStarted = false;  // the lamps are on and the player stands at the cleaning start
    bool Crying = false;      // the crying behind the bedroom door has begun

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false, E8 = false,
         E9 = false;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine LetsStart();
    Routine Flickering();
    Routine LightsFlickerRoutine();
    Routine Jumpscare1();
    Routine Jumpscare2();
    Routine Jumpscare3();
    Routine Jumpscare4();
    Routine NeedToLeave();

    void EndLook(const Object* target);
    bool AllLightsOn() const;
    bool SheCanBeSeen() const;  // nothing stands between the eyes and the bedroom door
    bool FirstRoomDone() const;
    static bool Gone(const Object* o);
    static void PlayAnimation(Object& o);
};

}  // namespace ll
