#pragma once
// Game controllers through SDL's game-controller API, with hot-plug: a pad plugged in while the
// game runs is opened on its "added" event and closed when it goes away.
//
//   Gamepads pads;
//   pads.HandleEvent(event, Input());  // from the window's event pump
//   pads.Update(Input(), dt);          // once per frame: sticks into axes
//
// Map: left stick "Horizontal"/"Vertical" (and "W"/"S" past half way); right stick "Mouse X"/
// "Mouse Y" (kLookSpeed per second at full tilt); A "MouseLeft" (use), B "MouseRight" (back),
// X "F" (flashlight), Y "Tab" (items and notes), Start "ESC" (pause), Back "Change", left stick
// press "Shift" (run), right stick press "Crouch", LB "Q", RB "E", left trigger "MouseRight",
// right trigger "MouseLeft", D-pad up/left/right "1"/"2"/"3", D-pad down "Jump".
#include <array>
#include <cstdint>

#include "engine/core/input_actions.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace ll {

class Gamepads {
public:
    static constexpr int kMaxPads = 4;
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kLookSpeed = 12.0f;  // "Mouse X" units per second at full tilt

    ~Gamepads();
    // Opens the pads already connected (SDL_INIT_GAMECONTROLLER must be up).
    void OpenConnected();
    bool HandleEvent(const SDL_Event& event, InputActions& input);
    void Update(InputActions& input, float realDelta);
    int Connected() const;

    // A stick value with the dead zone removed and rescaled to 0..1 beyond it.
    static float ApplyDeadZone(float v);

private:
    void Open(int deviceIndex);
    void Close(int32_t instanceId, InputActions& input);

    struct Pad {
        SDL_GameController* controller = nullptr;
        int32_t instanceId = -1;
    };
    std::array<Pad, kMaxPads> pads_{};
    // Stick values of the last event (-1..1, y down as SDL reports them).
    float leftX_ = 0, leftY_ = 0, rightX_ = 0, rightY_ = 0;
    bool leftTrigger_ = false, rightTrigger_ = false;
};

}  // namespace ll
