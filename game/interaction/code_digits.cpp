/*
 * Runs a five-wheel lock from first use to opening. StartUse starts Coding, which opens the view;
 * button calls and digit keys then change Digit, and each turn passes through Turned to ShowDigit
 * and CheckCode. A match starts Unlocked, while a right click starts Close, and both take the view
 * down again. Closeable and viewOpen_ are shared by these routines and decide which input counts
 * and whether there is a view to leave.
 */
#include "game/interaction/code_digits.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/publisher/adss.h"
#include "game/settings/settings_keys.h"

namespace ll {
namespace {
constexpr Sfx kWheelClick = Sfx::SoftTick;  // hub sound of a turning wheel
constexpr Sfx kLockFalls = Sfx::LockClick;  // hub sound of the padlock dropping
constexpr int kOpenLine = 3;     // "开了。"
constexpr int kGoHome = 5;       // objective: go home
}  // namespace

CodeDigits::CodeDigits() { IconOffset = {0, 0.1f, 0}; }

void CodeDigits::StartKind() {
    _Camera2 = Rig().mainCamera;
    CamTarget = Obj().Find("Cam Target");
    CamTargetLight = Obj().Find("Cam Target/Point Light");
    CamLocation = Obj().Find("Cam Location");
    // Digit may be preset, so the wheels and labels are brought in line with it before the first
    // use.
    for (int i = 0; i < kWheels; ++i) ShowDigit(i);
    HideCanvas();
    // The animator stays disabled until Unlocked enables it, which keeps the lid from moving
    // early.
    if (TheCase) TheCase->SetEnabled(false);
    if (BoltCutter) BoltCutter->Interactable = false;
}

void CodeDigits::StartUse() {
    ADSS::Ins().ShowCustomAd();
    StartRoutine(Coding());
}

void CodeDigits::UpdateKind() {
    // The keyboard's top-row digits turn the wheels while the lock is in front of the player.
    // (They are also the tool keys: read from anywhere they would dial the lock behind the
    // player's back, and open it with the camera in no saved place.)
    if (viewOpen_)
        for (int i = 0; i < kWheels; ++i)
            if (Input().RawKeyPressed(static_cast<RawKey>(static_cast<int>(RawKey::Digit1) + i))) IncreaseDigit(i);
    // Coding sets Closeable as its last step and Close clears it before its first wait, so one
    // opening gets one Close.
    if (Closeable && Input().Pressed(Action::MouseRight)) StartRoutine(Close());
}

void CodeDigits::IncreaseDigit(int index) {
    if (index < 0 || index >= kWheels) return;
    // Wraps upward: 8 becomes 9, and 9 becomes 0.
    Digit[index] = Digit[index] >= 9 ? 0 : Digit[index] + 1;
    Turned(index);
}

void CodeDigits::DecreaseDigit(int index) {
    if (index < 0 || index >= kWheels) return;
    Digit[index] = Digit[index] <= 0 ? 9 : Digit[index] - 1;
    Turned(index);
}

void CodeDigits::Turned(int index) {
    if (Zudevede) Zudevede->PlaySFX(kWheelClick, 0.6f);
    // The wheel is shown before the check, so the winning digit is already visible when the lock
    // opens.
    ShowDigit(index);
    CheckCode();
}

void CodeDigits::ShowDigit(int index) const {
    if (Animator* wheel = DigitAnim[index]) wheel->SetFloat("States", static_cast<float>(Digit[index]));
    // Adding to '0' gives a single character, which holds only while Digit stays within 0-9.
    if (Text* label = DigitText[index]) label->text = std::string(1, static_cast<char>('0' + Digit[index]));
}

void CodeDigits::CheckCode() {
    CurrentCode.clear();
    // Wheels 6, 1, 3, 8, 0 build "61380". The whole string is compared, so a partly right code
    // gives no sign.
    for (int d : Digit) CurrentCode += static_cast<char>('0' + d);
    if (CurrentCode == CorrectCode) StartRoutine(Unlocked());
}

void CodeDigits::ScreenEffects(bool on) const {
    PostVolume* volume = Rig().volume;
    if (!volume) return;
    PostSettings& s = volume->settings;
    if (!on) {
        s.chromaticAberration = s.lensDistortion = s.bloom = s.jitter = false;
        return;
    }
    const SettingsStore& p = Prefs();
    s.chromaticAberration = ReadSetting(p, "ChromaticAberration") == 1;
    s.bloom = ReadSetting(p, "Bloom") == 1;
    s.jitter = ReadSetting(p, "Jitter") == 1;
    // Lens distortion has no setting read here, so it comes back on whatever the player chose for
    // the other three.
    s.lensDistortion = true;
}

void CodeDigits::HideCanvas() const {
    if (!Canvas) return;
    Canvas->alpha = 0;
    // Zero alpha only makes the group invisible; these two flags stop the unseen buttons from
    // taking clicks.
    Canvas->interactable = Canvas->blocksRaycasts = false;
}

Routine CodeDigits::Coding() {
    BeginUse({.stopTime = false, .emptyHands = true});
    if (Canvas) {
        Canvas->alpha = 1;
        Canvas->interactable = Canvas->blocksRaycasts = true;
    }
    ScreenEffects(false);
    // The clock runs on and the capsule stays: only the camera steps up to the lock.
    OpenInspect(60);
    // From here the digit keys turn wheels, and the closing routines know there is an inspect view
    // to leave.
    viewOpen_ = true;
    ShowHint(Hint::Close, true);
    co_await WaitReal(0.01);
    Relayout();
    co_await WaitReal(0.1);
    Input().cursorVisible = true;
    Input().cursorLocked = false;
    Closeable = true;
}

Routine CodeDigits::Close() {
    ADSS::Ins().ShowCustomAd();
    Closeable = false;
    ShowHint(Hint::Close, false);
    ShowHint(Hint::Read, false);
    co_await WaitReal(0.01);
    Relayout();
    ScreenEffects(true);
    HideCanvas();
    if (viewOpen_) CloseInspect();
    viewOpen_ = false;
    co_await EndUse({.clearLine = true, .letGoFirst = true, .resumeTime = false});
    Interacted = true;
}

Routine CodeDigits::Unlocked() {
    unlocked_ = true;
    // Cleared so that a right click cannot start Close while this routine is taking down the same
    // view.
    Closeable = false;
    Interactable = false;
    ShowHint(Hint::Close, false);
    ShowHint(Hint::Read, false);
    co_await WaitReal(0.01);
    Relayout();
    HideCanvas();
    if (Zudevede) Zudevede->Dialogue(kOpenLine, "B");
    co_await WaitReal(0.1);

    SetItemLine(1);
    if (Zudevede) Zudevede->PlaySFX(kLockFalls, 0.5f);
    for (MeshRenderer* r : LockRender)
        if (r) r->SetEnabled(false);
    if (TheCase) TheCase->SetEnabled(true);
    if (BoltCutter) BoltCutter->Interactable = true;
    if (Board) Board->Interactable = false;
    if (Zudevede) Zudevede->RefreshObjective(kGoHome);
    co_await WaitReal(3);

    SetItemLine(0);
    if (viewOpen_) CloseInspect();
    viewOpen_ = false;
    ScreenEffects(true);
    // Coding began with stopTime false, so there is no stopped clock to resume here.
    co_await EndUse({.clearLine = true, .letGoFirst = true, .resumeTime = false});
    Interacted = true;
}

}  // namespace ll
