#pragma once
// Chapter 13, the last job: an office at night. The player explores, finds the storage room's key,
// hears something behind its door, opens it and is hunted for 15 seconds by a man in a suit; then
// the office is quiet and the work begins, but while the player cleans he comes back again and
// again, and three screens light up as the work goes on. When it is done he is gone for good and
// the locked way out opens by itself.
#include <vector>

#include "engine/core/scene.h"
#include "game/chapters/chapter_script.h"
#include "game/chapters/pursuer_returns.h"

namespace ll {

class AudioSource;
class Interact;
class OpenLogic;

class _S13 : public ChapterScript {
public:
    // What the chapter uses in its scene; the builder fills it in one go. T[0] the corridor by the
    // rooms (the door to open is in sight), T[1] before the storage door, T[2] the lobby outside
    // the way out.
    struct Objects {
        Object* Doll = nullptr;           // shown if it was kept
        Interact* Key = nullptr;          // the storage room's key
        OpenLogic* StorageDoor = nullptr;
        AudioSource* Noise = nullptr;     // behind the storage door
        Object* Suit1 = nullptr;          // the first hunt's man in the suit
        Object* LightFlick = nullptr;     // the lights that fail during the first hunt
        OpenLogic* DoorLocked = nullptr;  // the way out
        Object* PlayerBody = nullptr;
        Object* BucketBin = nullptr;      // the cleaning stations
        Object* Screen1 = nullptr;
        Object* Screen2 = nullptr;
        Object* Screen3 = nullptr;
        AudioSource* Whisper = nullptr;   // off until the work begins
        Object* Dead = nullptr;           // enabled when the player is caught
        EndScreen* End = nullptr;
        Object* SpawnPoint = nullptr;     // where he comes back
        Template Enemy;                   // what comes back
    };
    Objects Refs;

    // Where the work begins, in the body's parent's space.
    Vec3 CleaningStart{-6.24f, 31.7f, -112.2f};

    bool IsDead = false;            // the player has been caught
    Object* currentEnemy = nullptr; // the one who came back and is here now

    bool E0 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false;
    bool S1 = false, S2 = false, S3 = false;

    _S13();

    // A catch: the pursuer calls this.
    void DeadSound();
    // The returns' cycle, read by tests.
    const PursuerReturns& Returns() const { return returns_; }

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine Jumpscare1();
    void EndOfTheHunt();
    void Arrive();
    void Leave();
    void LightScreen(Object* screen);

    PursuerReturns returns_;
};

}  // namespace ll
