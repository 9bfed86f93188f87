#pragma once
// A person the player can talk to. Looking at them from close by shows "Talk" on the HUD label;
// "MouseLeft" freezes the player and the clock, turns the camera to the face and types the lines
// into the sentence box, one by one, each with the player's answer on a button below it. A click
// on a finished line goes on; after the last one the player is free again. The head follows the
// camera; the body may turn to face the player. Chapter scripts give new lines with SetLines,
// start a conversation themselves with StartDialogue and wait for _IsTalked.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fps/i_interact.h"

namespace ll {

class Animator;
class HorizontalLayoutGroup;
class Object;
class Pause;
class Text;
class UIGroup;
class Zudevede;

class NPCDialogue : public Component, public iInteract {
public:
    bool Interactable = true;  // may be talked to now
    bool TalkOnce = true;      // a finished conversation makes the person silent
    bool Look = true;          // the head follows the camera
    bool NPCLook = false;      // the body turns to the player when a conversation starts
    bool InteractRange = false;

    Object* TargetLookAt = nullptr;  // the player
    Object* CamTarget = nullptr;     // where the camera turns during a conversation (the face)
    Object* Cam = nullptr;           // the main camera

    bool _IsTalked = false;  // the last conversation has been finished
    bool IsTalking = false;  // a conversation runs and takes clicks

    int Name = 1;            // name code
    std::vector<int> Lines;  // line codes, in order; each line's answer has the same code
    int Index = 0;           // the line shown now

    // The HUD, found by tag at scene start.
    UIGroup* MainUI = nullptr;        // "UI": takes the pointer during a conversation
    UIGroup* UI = nullptr;            // "UI_DialogueSentences": the sentence box
    UIGroup* UI2 = nullptr;           // "UI_Interact": the label under the crosshair
    Text* InteractText = nullptr;     // "T_Interact"
    UIGroup* Button = nullptr;        // "B_DS_ButtonAnswer": the answer button
    HorizontalLayoutGroup* HLG = nullptr;
    Text* TheName = nullptr;          // "T_DS_Name"
    Text* TheSentence = nullptr;      // "T_DS_Sentence"
    Text* TheAnswer = nullptr;        // "T_DS_Answer"
    ll::Animator* Crosshair = nullptr;
    ll::Animator* Animator = nullptr;  // the person's own
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;

    bool IsTalked() const { return _IsTalked; }

    // Gives the person new lines and re-arms them; CanTalk also makes them talkable (false leaves
    // Interactable as it is).
    void SetLines(std::vector<int> newValues, bool CanTalk = false);
    // A conversation from the first line. Chapter scripts may start it themselves; a person with
    // no lines, or one already talking, logs a warning and stays as they are.
    Routine StartDialogue();
    // After a finished line: the next one, or the end of the conversation.
    void NextLine();
    // Types the current line letter by letter in real time.
    Routine TypeLine();

    void OnMouseOver1() override;
    void OnMouseExit1() override;
    void UIOn();
    void UIOff();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(class Collider& other) override;
    void OnTriggerExit(class Collider& other) override;
    void OnDestroy() override;

    // The full text of the current line, as the sentence label will show it when typed out.
    const std::string& CurrentLine() const { return line_; }
    bool LineComplete() const;

private:
    void Relayout() const;
    void ShowLine(int index);
    void FaceCamera(float realDelta);
    void ApplyLookAt();

    std::string line_;
    bool starting_ = false;  // the 0.1 s between the click that opened a conversation and IsTalking
    bool animatorWasUnscaled_ = false;
    uint64_t endedFrame_ = ~0ull;  // the click that ended a conversation does not open the next
    RoutineHandle typing_;
};

}  // namespace ll
