/*
 * Runs a conversation in steps: OnMouseOver1 offers and starts it, StartDialogue freezes the world
 * and shows the first line, and Update passes clicks to NextLine until the lines run out. TypeLine
 * fills the sentence label meanwhile, and LineComplete compares that label with line_ to tell when
 * a click counts. The player and the clock are released by NextLine at the end, or by OnDestroy if
 * the person goes first, so anything more that is frozen needs undoing in both.
 */
#include "game/npc/npc_dialogue.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/core/utf8.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {

constexpr int kTalkVerb = 12;
constexpr Sfx kTypeSound = Sfx::TypingTick;
constexpr float kTypeVolume = 0.2f;
constexpr double kLetterSeconds = 0.04;
constexpr double kOpeningSeconds = 0.1;  // the click that opened the conversation must not go on
constexpr float kCameraTurnRate = 11;
// How the look at the camera is shared out, and how far round it is followed.
constexpr float kLookBody = 0.3f, kLookHead = 0.7f, kLookEyes = 1.0f, kLookClamp = 0.7f;

template <class T>
T* Tagged(Scene& scene, const char* tag) {
    Object* o = scene.FindWithTag(tag);
    return o ? o->Get<T>() : nullptr;
}

void SetText(Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void ClearText(Text* label) {
    if (label && !label->text.empty()) label->text.clear();
}

void SetAlpha(UIGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

void SetPointer(UIGroup* group, bool on) {
    if (!group) return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

}  // namespace

void NPCDialogue::Start() {
    Scene& scene = GetScene();
    const SceneRig& rig = SceneRig::Of(scene);
    TargetLookAt = rig.player;
    if (Object* answer = scene.FindWithTag(tags::kBDSButtonAnswer)) {
        HLG = answer->Get<HorizontalLayoutGroup>();
        Button = answer->Get<UIGroup>();
    }
    MainUI = rig.hud;
    Zudevede = rig.hub;
    Pause = rig.pause;
    Cam = rig.mainCamera;
    Crosshair = rig.crosshair;
    UI = Tagged<UIGroup>(scene, tags::kUIDialogueSentences);
    UI2 = rig.interactLabel;
    InteractText = rig.interactText;
    TheName = Tagged<Text>(scene, tags::kTDSName);
    TheSentence = Tagged<Text>(scene, tags::kTDSSentence);
    TheAnswer = Tagged<Text>(scene, tags::kTDSAnswer);
    Animator = Obj().GetInChildren<ll::Animator>();
    // As a trigger the sphere reports the player entering and leaving, which is what keeps
    // InteractRange up to date.
    if (auto* sphere = Obj().Get<SphereCollider>()) sphere->isTrigger = true;
    if (!Zudevede) Log::Warning(Obj().Path() + ": no hub tagged \"System\"; the person cannot be talked to");
    if (!UI || !TheSentence) Log::Warning(Obj().Path() + ": the HUD has no sentence box to talk in");
}

void NPCDialogue::OnTriggerEnter(Collider& other) {
    if (other.Obj().CompareTag(tags::kPlayer)) InteractRange = true;
}

void NPCDialogue::OnTriggerExit(Collider& other) {
    if (other.Obj().CompareTag(tags::kPlayer)) InteractRange = false;
}

void NPCDialogue::OnMouseOver1() {
    if (!Zudevede) return;
    Zudevede->Interact(kTalkVerb);
    const bool menuFree = !Pause || (!Pause->IsPaused && Pause->Pauseable);
    // starting_ covers the gap before IsTalking is set, and a menu that is open or locked rules
    // talk out; with no Pause found, only the other conditions count.
    const bool ready = InteractRange && !IsTalking && !starting_ && Interactable && menuFree;
    if (ready)
        UIOn();
    else
        UIOff();
    // Update may have ended a conversation with this same click, leaving IsTalking false already;
    // comparing frames stops that click from opening another.
    if (ready && Input().Pressed(Action::MouseLeft) && Time().FrameCount() != endedFrame_)
        StartRoutine(StartDialogue());
}

void NPCDialogue::OnMouseExit1() { UIOff(); }

void NPCDialogue::UIOn() {
    SetAlpha(UI2, 1);
    if (Zudevede && Zudevede->ShowOpenLogicText) SetText(InteractText, Zudevede->InteractText);
    if (Crosshair) Crosshair->SetTrigger("CrossCircle");
}

void NPCDialogue::UIOff() {
    SetAlpha(UI2, 0);
    ClearText(InteractText);
    if (Crosshair) Crosshair->SetTrigger("CrossDot");
}

void NPCDialogue::SetLines(std::vector<int> newValues, bool CanTalk) {
    _IsTalked = false;
    Lines = std::move(newValues);
    if (CanTalk) Interactable = true;
}

void NPCDialogue::Relayout() const {
    if (!HLG) return;
    HLG->SetEnabled(false);
    HLG->SetEnabled(true);
}

void NPCDialogue::ShowLine(int index) {
    Index = index;
    // Before :: the lookup skips the member pointer Zudevede and finds the class, so this static
    // call needs no hub. The index must lie within Lines, which both callers check first.
    line_ = Zudevede::NPCDialogue(Lines[static_cast<size_t>(index)]);
    ClearText(TheSentence);
    // Room for the whole line up front: typing it letter by letter then allocates nothing.
    if (TheSentence) TheSentence->text.reserve(line_.size());
    SetText(TheAnswer, Zudevede::NPCAnswer(Lines[static_cast<size_t>(index)]));
}

// With a label this turns true at the last letter, while TypeLine is still in its final wait, and
// at once for an empty line. Without one, the end of the typing routine decides.
bool NPCDialogue::LineComplete() const {
    if (TheSentence) return TheSentence->text == line_;
    return !IsRunning(typing_);
}

Routine NPCDialogue::StartDialogue() {
    if (Lines.empty()) {
        Log::Warning(Obj().Path() + ": a conversation without lines is not started");
        co_return;
    }
    if (IsTalking || starting_) {
        Log::Warning(Obj().Path() + ": already talking; the second conversation is not started");
        co_return;
    }
    // Set before the first wait, so a second start during the opening 0.1 s is refused above.
    starting_ = true;
    if (NPCLook && TargetLookAt) {
        Vec3 toPlayer = TargetLookAt->Position() - Obj().Position();
        toPlayer.y = 0;
        if (glm::dot(toPlayer, toPlayer) > 1e-8f) Obj().SetRotation(LookRotation(toPlayer));
    }
    Relayout();
    SetPointer(MainUI, true);
    if (Pause) Pause->Movement(false);
    // Game time stands still from here, so the waits below and in TypeLine count real time and the
    // animator is switched to unscaled time.
    Time().SetTimeScale(0);
    if (Animator) {
        animatorWasUnscaled_ = Animator->unscaledTime;
        Animator->unscaledTime = true;
    }
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    UIOff();

    SetAlpha(Button, 0);
    SetAlpha(UI, 1);
    ClearText(TheName);
    SetText(TheName, Zudevede::NPCName(Name));
    ShowLine(0);
    StopRoutine(typing_);
    // Typing already runs during the opening wait, but Update takes no click until IsTalking is
    // set.
    typing_ = StartRoutine(TypeLine());

    co_await WaitReal(kOpeningSeconds);
    starting_ = false;
    IsTalking = true;
}

Routine NPCDialogue::TypeLine() {
    // A copy: the routine keeps typing what it began with whatever happens to line_.
    const std::string line = line_;
    size_t i = 0;
    while (i < line.size()) {
        const size_t from = i;
        // Moves i past one whole character, so a two-byte letter is added with both bytes and the
        // label never holds half of one. Forty letters take about 40 times 0.04, or 1.6 s.
        DecodeUtf8(line, i);
        if (TheSentence) TheSentence->text.append(line, from, i - from);
        if (Zudevede) Zudevede->PlaySFX(kTypeSound, kTypeVolume);
        co_await WaitReal(kLetterSeconds);
    }
}

void NPCDialogue::NextLine() {
    // With three lines, Index 0 and 1 go on and 2 ends the conversation. Casting before the
    // subtraction makes an empty list give -1, not a huge unsigned number.
    if (Index < static_cast<int>(Lines.size()) - 1) {
        SetAlpha(Button, 0);
        ShowLine(Index + 1);
        Relayout();
        StopRoutine(typing_);
        typing_ = StartRoutine(TypeLine());
        return;
    }
    // The last line has been answered.
    if (Pause) Pause->Movement(true);
    Time().SetTimeScale(1);
    SetPointer(MainUI, false);
    if (Animator) Animator->unscaledTime = animatorWasUnscaled_;
    if (Crosshair && Pause && Pause->TCrosshair == 1) Crosshair->SetTrigger("CrossOn");
    SetAlpha(UI, 0);
    SetAlpha(Button, 0);
    ClearText(TheName);
    ClearText(TheSentence);
    ClearText(TheAnswer);
    IsTalking = false;
    endedFrame_ = Time().FrameCount();
    _IsTalked = true;
    if (TalkOnce) Interactable = false;
}

void NPCDialogue::Update() {
    ApplyLookAt();
    if (!IsTalking) return;
    const bool complete = LineComplete();
    SetAlpha(Button, complete ? 1.0f : 0.0f);
    if (complete && Input().Pressed(Action::MouseLeft)) NextLine();
    // Asked again because NextLine may just have ended the conversation, and the camera is then
    // the player's. The scaled delta would be 0 with the clock stopped.
    if (IsTalking) FaceCamera(Time().UnscaledDeltaTime());
}

void NPCDialogue::FaceCamera(float realDelta) {
    if (!Cam || !CamTarget) return;
    const Vec3 to = CamTarget->Position() - Cam->Position();
    const float length = glm::length(to);
    const Quat target = length > 1e-5f ? LookRotation(to / length) : kIdentity;
    // At 60 frames a second t is 11 / 60, about 0.18 of the remaining turn, so the camera slows as
    // it nears the face. Frames longer than 1/11 s are capped at 1 and cannot overshoot.
    const float t = std::min(1.0f, realDelta * kCameraTurnRate);
    Cam->SetRotation(glm::slerp(Cam->Rotation(), target, t));
}

void NPCDialogue::ApplyLookAt() {
    if (!Animator) return;
    if (Look && Cam) {
        // The body a little, the head most of the way, the eyes the rest.
        Animator->SetLookAtWeight(1, kLookBody, kLookHead, kLookEyes, kLookClamp);
        Animator->SetLookAtPosition(Cam->Position());
    } else {
        Animator->SetLookAtWeight(0);
    }
}

void NPCDialogue::OnDestroy() {
    // A person taken away mid-conversation must not leave the player frozen in a stopped world.
    if (!IsTalking && !starting_) return;
    // starting_ counts too, since the freeze begins before IsTalking is set. The parts below may
    // be destroyed before this person, so each is asked first.
    IsTalking = starting_ = false;
    if (Pause && !Pause->IsDestroyed()) Pause->Movement(true);
    Time().SetTimeScale(1);
    if (MainUI && !MainUI->IsDestroyed()) SetPointer(MainUI, false);
    if (UI && !UI->IsDestroyed()) UI->alpha = 0;
}

}  // namespace ll
