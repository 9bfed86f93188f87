/*
 * Puts mails into the laptop's list and shows them when clicked. _SpawnEmail clones a row from a
 * template, gives it an EmailText with its codes and connects the button to OnClick. A click
 * writes the body into the text shared by all rows and, for a job offer, stores the row in
 * Laptop->CurrentEmail, from which the laptop takes the job.
 */
#include "game/cleaning/email_text.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cleaning/laptop.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {

constexpr Color kSenderIdle{169 / 255.0f, 168 / 255.0f, 162 / 255.0f, 1};
constexpr Color kSenderHover{236 / 255.0f, 234 / 255.0f, 225 / 255.0f, 1};
constexpr Sfx kOpenSound = Sfx::LaptopClick;
constexpr float kRowGap = 6;  // canvas units between rows

}  // namespace

// Fills only the pointers that are still null, so values set beforehand are kept. OnClick calls it
// again to pick up whatever could not be found at Start.
void EmailText::FindReferences() {
    Scene& scene = GetScene();
    if (!Zudevede)
        Zudevede = SceneRig::Of(scene).hub;
    if (!Pause)
        Pause = SceneRig::Of(scene).pause;
    if (!Laptop) Laptop = scene.FindComponent<ll::Laptop>(true);
    if (!Body)
        if (Object* b = scene.FindWithTag(tags::kTEmailText)) Body = b->Get<Text>();
    if (!Sender)
        if (Object* t = Obj().Find("Text")) Sender = t->Get<Text>();
}

void EmailText::Start() {
    FindReferences();
    if (Sender) {
        Sender->color = kSenderIdle;
        Sender->fontSize = DefaultSize;
        Sender->followScale = true;  // the list is drawn small over the closed laptop too
    }
    Re();
}

// The object is renamed as well as the label, so a row can be told apart in the scene by its
// sender.
void EmailText::Re() {
    const std::string name = Zudevede::NPCName(NameCode);
    if (Sender) Sender->text = name;
    Obj().SetName(name);
}

void EmailText::OnPointerEnter() {
    if (!Sender) return;
    Sender->color = kSenderHover;
    Sender->fontSize = DefaultSize + 2;
}

void EmailText::OnPointerExit() {
    if (Sender) {
        Sender->color = kSenderIdle;
        Sender->fontSize = DefaultSize;
    }
    if (Zudevede) Zudevede->Blank();
}

void EmailText::OnClick() {
    FindReferences();
    if (Zudevede) Zudevede->PlaySFX(kOpenSound, 0.5f);
    if (Body && Zudevede) Body->text = Zudevede->Email(EmailCode);
    if (!Laptop) return;
    // The accept button is shared by all mails, so each click has to set it. A plain mail leaves
    // CurrentEmail unchanged and only hides the button.
    if (AcceptJob) {
        Laptop->TurnOnAcceptButton();
        Laptop->CurrentEmail = this;
    } else {
        Laptop->TurnOffAcceptButton();
    }
}

void Zudevede::_SpawnEmail(int name, int email, int accept) {
    if (!ParentEmail || Templates.size() <= 6 || !Templates[6]) {
        Log::Warning("An e-mail arrived with no e-mail list to show it in");
        return;
    }
    Scene& scene = GetScene();
    // The newest row goes on top: the others move one row down.
    float rowHeight = 0;
    Object& row = scene.Instantiate(Templates[6], ParentEmail);
    // A row 60 units high gives 66, and each older row moves down by that much. Without a
    // RectTransform the height stays 0 and nothing moves.
    if (auto* rect = row.Get<RectTransform>()) rowHeight = rect->sizeDelta.y + kRowGap;
    for (Object* other : ParentEmail->Children()) {
        if (other == &row) continue;
        if (auto* rect = other->Get<RectTransform>()) rect->anchoredPosition.y -= rowHeight;
    }
    if (auto* rect = row.Get<RectTransform>()) rect->anchoredPosition.y = 0;
    auto& mail = row.AddComponent<EmailText>();
    // The codes must be set before Re() below, which looks up the sender's name; the default 99
    // would be used otherwise.
    mail.NameCode = name;
    mail.EmailCode = email;
    mail.AcceptJob = accept != 0;
    mail.DefaultSize = 30;  // the row's label size on this canvas
    // The reference stays valid because button and component sit on the same row and go away with
    // it.
    if (auto* button = row.Get<Button>()) button->onClick.AddListener([&mail] { mail.OnClick(); });
    mail.Re();
    if (accept != 0)
        if (auto* laptop = scene.FindComponent<Laptop>(true)) laptop->PlayNotif();
}

}  // namespace ll
