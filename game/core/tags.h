#pragma once
// Every object tag the game sets or looks up, by name. Builders tag with these and the game
// finds by them, so a tag is spelt in one place.

namespace ll::tags {

// The rigs every scene has: the hub, the menu, the player and the camera; objects with no tag.
inline constexpr const char* kSystem = "System";
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kUntagged = "Untagged";

// Held things and world objects the game looks up.
inline constexpr const char* kFlashlight = "Flashlight";
inline constexpr const char* kItem = "Item";
inline constexpr const char* kItemExamineLight = "ItemExamineLight";
inline constexpr const char* kKey = "Key";
inline constexpr const char* kMop = "Mop";
inline constexpr const char* kBucket = "Bucket";
inline constexpr const char* kBucket2 = "Bucket2";
inline constexpr const char* kClueCard = "ClueCard";

// HUD and menu objects: groups (UI_...), labels (T_...), button hints (B_...), lists and panels.
inline constexpr const char* kHintRow = "B";  // the row of button hints
inline constexpr const char* kBClose = "B_Close";
inline constexpr const char* kBDSButtonAnswer = "B_DS_ButtonAnswer";
inline constexpr const char* kBNo = "B_No";
inline constexpr const char* kBRead = "B_Read";
inline constexpr const char* kBReset = "B_Reset";
inline constexpr const char* kBRotate = "B_Rotate";
inline constexpr const char* kBUse = "B_Use";
inline constexpr const char* kBYes = "B_Yes";
inline constexpr const char* kCrosshair = "Crosshair";
inline constexpr const char* kDynamicTab = "DynamicTab";
inline constexpr const char* kFade = "Fade";
inline constexpr const char* kGameTime = "GameTime";
inline constexpr const char* kIconTool1 = "IconTool1";
inline constexpr const char* kIconTool2 = "IconTool2";
inline constexpr const char* kIconTool3 = "IconTool3";
inline constexpr const char* kIntroText = "IntroText";
inline constexpr const char* kItems = "Items";
inline constexpr const char* kKeysPanel = "KeysPanel";
inline constexpr const char* kObjectives = "Objectives";
inline constexpr const char* kObjectivesText = "ObjectivesText";
inline constexpr const char* kParentEmail = "ParentEmail";
inline constexpr const char* kParentItem = "ParentItem";
inline constexpr const char* kParentNote = "ParentNote";
inline constexpr const char* kParentNotify = "ParentNotify";
inline constexpr const char* kStaminaBG = "StaminaBG";
inline constexpr const char* kStaminaBar = "StaminaBar";
inline constexpr const char* kTClose = "T_Close";
inline constexpr const char* kTDSAnswer = "T_DS_Answer";
inline constexpr const char* kTDSName = "T_DS_Name";
inline constexpr const char* kTDSSentence = "T_DS_Sentence";
inline constexpr const char* kTDialogue = "T_Dialogue";
inline constexpr const char* kTDialogueItems = "T_DialogueItems";
inline constexpr const char* kTEmailText = "T_EmailText";
inline constexpr const char* kTInteract = "T_Interact";
inline constexpr const char* kTNo = "T_No";
inline constexpr const char* kTRead = "T_Read";
inline constexpr const char* kTReset = "T_Reset";
inline constexpr const char* kTRotate = "T_Rotate";
inline constexpr const char* kTStats = "T_Stats";
inline constexpr const char* kTTutorial = "T_Tutorial";
inline constexpr const char* kTUse = "T_Use";
inline constexpr const char* kTWarning = "T_Warning";
inline constexpr const char* kTYes = "T_Yes";
inline constexpr const char* kUI = "UI";
inline constexpr const char* kUIDescription = "UIDescription";
inline constexpr const char* kUIKeysBG = "UIKeysBG";
inline constexpr const char* kUIKeysText = "UIKeysText";
inline constexpr const char* kUINoteText = "UINoteText";
inline constexpr const char* kUIDialogue = "UI_Dialogue";
inline constexpr const char* kUIDialogueItems = "UI_DialogueItems";
inline constexpr const char* kUIDialogueSentences = "UI_DialogueSentences";
inline constexpr const char* kUIInspect = "UI_Inspect";
inline constexpr const char* kUIInteract = "UI_Interact";
inline constexpr const char* kUIKeys = "UI_Keys";
inline constexpr const char* kUINote = "UI_Note";
inline constexpr const char* kUIStamina = "UI_Stamina";
inline constexpr const char* kUITools = "UI_Tools";
inline constexpr const char* kUITutorial = "UI_Tutorial";

}  // namespace ll::tags
