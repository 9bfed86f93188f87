/*
 * Turns the events of up to kMaxPads SDL controllers into actions and axes under the gamepad
 * source. All pads share one set of stick and trigger values, so the latest event counts whichever
 * pad sent it. Buttons, triggers and the left stick act as their events arrive. The right stick is
 * only stored by HandleEvent; Update turns it into look motion every frame, because a stick held
 * still sends no events.
 */
#include "engine/platform/gamepad.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace ll {
namespace {

constexpr auto kSrc = InputSource::Gamepad;

struct ButtonAction {
    SDL_GameControllerButton button;
    Action action;
};
// The triggers also drive MouseLeft and MouseRight, but SDL reports them as axes, so they are
// handled apart from this table.
constexpr ButtonAction kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Action::MouseLeft},       {SDL_CONTROLLER_BUTTON_B, Action::MouseRight},
    {SDL_CONTROLLER_BUTTON_X, Action::F},               {SDL_CONTROLLER_BUTTON_Y, Action::Tab},
    {SDL_CONTROLLER_BUTTON_START, Action::ESC},         {SDL_CONTROLLER_BUTTON_BACK, Action::Change},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, Action::Shift},   {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Action::Crouch},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::Q},    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::E},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Action::Key1},      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::Key2},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::Key3},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::Jump},
};

// The raw range is lopsided, -32768 to 32767, so each sign has its own divisor and both ends reach
// exactly 1.
float AxisValue(int16_t raw) { return raw < 0 ? raw / 32768.0f : raw / 32767.0f; }

}  // namespace

// Has to run while SDL is still up, since it closes controllers through it.
Gamepads::~Gamepads() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// Rescaling makes the value grow from 0 at the edge of the zone instead of jumping to 0.2. An
// input of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
float Gamepads::ApplyDeadZone(float v) {
    const float a = std::abs(v);
    if (a <= kDeadZone) return 0;
    const float scaled = (std::fmin(a, 1.0f) - kDeadZone) / (1.0f - kDeadZone);
    return v < 0 ? -scaled : scaled;
}

void Gamepads::OpenConnected() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) Open(i);
}

void Gamepads::Open(int deviceIndex) {
    // A device index is only a place in SDL's current list and can shift when devices come and go.
    // The instance id stays with the pad while it is connected, so pads are told apart by it.
    const int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (Pad& p : pads_)
        if (p.controller && p.instanceId == id) return;  // already open (added event after OpenConnected)
    for (Pad& p : pads_) {
        if (p.controller) continue;
        // A failed open leaves the pointer null, so the slot stays free for a later attempt.
        p.controller = SDL_GameControllerOpen(deviceIndex);
        if (!p.controller) {
            Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
            return;
        }
        p.instanceId = id;
        const char* name = SDL_GameControllerName(p.controller);
        Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
        return;
    }
    Log::Warning("A game controller was ignored: too many are connected");
}

void Gamepads::Close(int32_t instanceId, InputActions& input) {
    for (Pad& p : pads_) {
        if (p.controller && p.instanceId == instanceId) {
            SDL_GameControllerClose(p.controller);
            p = Pad{};
            Log::Info("Game controller disconnected");
        }
    }
    // Stick values and held actions are not kept per pad, so they are cleared only when the last
    // pad is gone.
    if (Connected() == 0) {
        leftX_ = leftY_ = rightX_ = rightY_ = 0;
        leftTrigger_ = rightTrigger_ = false;
        input.ReleaseAll(kSrc);
    }
}

int Gamepads::Connected() const {
    int n = 0;
    for (const Pad& p : pads_) n += p.controller != nullptr;
    return n;
}

bool Gamepads::HandleEvent(const SDL_Event& event, InputActions& input) {
    switch (event.type) {
        // SDL puts a device index in the added event but an instance id in the removed one, which
        // is why Open and Close take different numbers.
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which, input); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) input.TapOtherKey();
            for (const ButtonAction& b : kButtons)
                if (b.button == event.cbutton.button) input.SetHeld(kSrc, b.action, down);
            if (down && event.cbutton.button == SDL_CONTROLLER_BUTTON_START) input.TapRawKey(RawKey::Escape);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = AxisValue(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: leftX_ = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: leftY_ = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: rightX_ = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: rightY_ = v; break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Acts only when the trigger crosses half way. Smaller movements write nothing
                    // and so do not disturb a MouseRight held with the B button.
                    if ((v > 0.5f) != leftTrigger_) input.SetHeld(kSrc, Action::MouseRight, leftTrigger_ = v > 0.5f);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    if ((v > 0.5f) != rightTrigger_) input.SetHeld(kSrc, Action::MouseLeft, rightTrigger_ = v > 0.5f);
                    break;
                default: break;
            }
            // SDL's stick y grows downwards; the minus makes pushing up positive. The 0.5 limits
            // below apply after rescaling, so W needs the stick pushed past 0.6 of its travel.
            const float h = ApplyDeadZone(leftX_), vert = -ApplyDeadZone(leftY_);
            input.SetAxis(kSrc, AxisId::Horizontal, h);
            input.SetAxis(kSrc, AxisId::Vertical, vert);
            input.SetHeld(kSrc, Action::W, vert > 0.5f);
            input.SetHeld(kSrc, Action::S, vert < -0.5f);
            return true;
        }
        default: return false;
    }
}

// Scaling by the frame time keeps the turning speed independent of the frame rate: full tilt over
// 0.02 s adds 12 * 0.02 = 0.24.
void Gamepads::Update(InputActions& input, float realDelta) {
    const float x = ApplyDeadZone(rightX_), y = -ApplyDeadZone(rightY_);
    if (x != 0) input.AddAxis(kSrc, AxisId::MouseX, x * kLookSpeed * realDelta);
    if (y != 0) input.AddAxis(kSrc, AxisId::MouseY, y * kLookSpeed * realDelta);
}

}  // namespace ll
