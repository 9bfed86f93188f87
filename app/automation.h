#pragma once
// Drives the player for scripts: turning the view toward an object, walking to it in a straight
// line through the scripted input source (so it moves exactly as a player's keys would).
#include "engine/core/engine.h"

namespace ll {

class Object;

class PlayerAutomation : public EngineSystem {
public:
    // Turns the view to look at the target's centre: at once while the player has the view, else
    // as soon as the game hands it back (an opening, a pick-up or a conversation holds it). A walk
    // still under way ends here: it steers by the view and would turn it straight back.
    void LookAt(Object& target);
    // Walks toward the target until within arrival distance (or the walk takes too long).
    void WalkTo(Object& target);
    void PollInput(InputActions& input) override;
    void OnSceneUnloading(Scene& scene) override { walking_ = looking_ = nullptr; }

    bool Walking() const { return walking_ != nullptr; }
    // A look-at that waits for the game to hand the view back.
    bool LookPending() const { return looking_ != nullptr; }

    float arrival = 0.9f;
    double giveUpAfter = 30;  // seconds of real time, for a walk and for a look-at that waits

private:
    void StopWalking(InputActions& input);
    // The waiting look-at, once the player has the view; false while it still waits.
    bool TryLook();

    Object* walking_ = nullptr;
    double walkStarted_ = 0;
    Object* looking_ = nullptr;
    double lookAsked_ = 0;
};

}  // namespace ll
