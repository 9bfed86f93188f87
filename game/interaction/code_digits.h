#pragma once
// The five-wheel combination lock on a case. Using it moves the camera in front of the lock and
// shows the on-screen wheel buttons; each wheel counts 0-9 and wraps both ways. The moment the five
// digits read the combination the padlock falls, the case opens, the bolt cutter inside can be
// taken and the board with the clue goes quiet. The clock keeps running while the player dials;
// bloom, chromatic aberration, lens distortion and jitter are switched off for a clear view and
// come back as the settings say when the view closes.
#include <array>
#include <string>
#include <vector>

#include "game/interaction/interactable.h"

namespace ll {

class Interact;

class CodeDigits : public InteractableBase {
public:
    static constexpr int kWheels = 5;

    std::array<int, kWheels> Digit{};
    std::array<Animator*, kWheels> DigitAnim{};  // float "States" = the wheel's digit
    std::array<Text*, kWheels> DigitText{};      // the digit beside each wheel's buttons
    std::string CorrectCode = "61380";         // wheel 0 first
    std::string CurrentCode;                   // the digits after the last change
    UIGroup* Canvas = nullptr;                 // the wheel buttons
    std::vector<MeshRenderer*> LockRender;     // the padlock, hidden when it falls
    ll::Interact* Board = nullptr;             // the clue board, quiet once the lock is open
    Animator* TheCase = nullptr;               // enabled when the lock opens: the lid lifts
    ll::Interact* BoltCutter = nullptr;        // usable once the case is open
    bool Closeable = false;                    // "MouseRight" closes the lock view

    CodeDigits();

    // Turn a wheel (the on-screen buttons call these).
    void IncreaseDigit(int index);
    void DecreaseDigit(int index);
    // Compares the wheels with the combination; a match opens the lock at once.
    void CheckCode();

    Routine Coding();    // real time: the lock view opens
    Routine Close();     // real time
    Routine Unlocked();  // real time

    bool IsUnlocked() const { return unlocked_; }

protected:
    int VerbCode() const override { return 10; }  // "Interact"
    void StartUse() override;
    void StartKind() override;
    void UpdateKind() override;

private:
    void Turned(int index);
    void ShowDigit(int index) const;
    void ScreenEffects(bool on) const;
    void HideCanvas() const;

    bool unlocked_ = false;
    bool viewOpen_ = false;  // the camera stands in front of the lock
};

}  // namespace ll
