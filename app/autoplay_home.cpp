// The autoplayer's morning at home: what a player does between waking and leaving, chosen from
// what the scene shows (a usable bath, a plate, a toilet, the laptop's offer, a door the day has
// opened, the places the story waits for), and the laptop's screen worked with pointer clicks.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/cleaning/email_text.h"
#include "game/cleaning/laptop.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"

namespace ll {
namespace {

constexpr int kCheckTheDoor = 2;    // the objective "check the front door"
constexpr int kDoorLensLine = 15;   // the doorbell's line, "...门口有人吗？"

bool Live(const Object* o) { return o && !o->IsDestroyed() && o->ActiveInHierarchy(); }

EmailText* Offer(Scene& scene) {
    for (EmailText* mail : scene.FindComponents<EmailText>())
        if (mail->AcceptJob) return mail;
    return nullptr;
}

}  // namespace

bool AutoPlayer::AtHome(Scene& scene) { return scene.FindComponent<Laptop>(true) != nullptr; }

AutoPlayer::Target AutoPlayer::ChooseAtHome(Scene& scene, const std::vector<Target>&) const {
    Laptop* laptop = scene.FindComponent<Laptop>();
    if (!laptop || !parts_.fps) return {};
    const Vec3 me = parts_.fps->Obj().Position();
    auto nearest = [&](std::vector<Target>& pool) {
        Target best;
        float bestD = std::numeric_limits<float>::max();
        for (const Target& t : pool) {
            if (Skipped(t.object)) continue;
            const Vec3 d = t.object->Position() - me;
            const float dist = std::hypot(d.x, d.z);
            if (dist < bestD) bestD = dist, best = t;
        }
        pool.clear();
        return best;
    };
    std::vector<Target> pool;

    // The morning's things, each used once: the bath, the plate, one toilet, a question to answer.
    for (Interact* it : scene.FindComponents<Interact>())
        if ((it->interactType == InteractType::SetInteracted || it->interactType == InteractType::Buttons) &&
            Live(&it->Obj()) && it->Interactable && !it->Interacted)
            pool.push_back({Goal::Use, &it->Obj(), it, -1});
    if (Target t = nearest(pool); t.goal != Goal::None) return t;

    // Someone at the door and no way to open it: look through the lens.
    if (parts_.hub && parts_.hub->Objective == kCheckTheDoor && OpenAtHome(scene).goal == Goal::None)
        for (Interact* it : scene.FindComponents<Interact>())
            if (it->interactType == InteractType::Normal && it->TextCode == kDoorLensLine && Live(&it->Obj()) &&
                it->Interactable && !it->OnAnimation && !Skipped(&it->Obj()))
                return {Goal::Use, &it->Obj(), it, -1};

    // The day's offer waits on the laptop.
    if (laptop->CurrentJob == 0 && Offer(scene) && laptop->Interactable && !laptop->OnAnimation)
        return {Goal::Laptop, &laptop->Obj(), laptop, -1};

    if (Target t = OpenAtHome(scene); t.goal != Goal::None) return t;

    // Someone leading the way: keep close behind.
    for (NPCDialogue* n : parts_.people)
        if (!n->IsDestroyed() && Live(&n->Obj()) && n->_IsTalked) {
            const Vec3 d = n->Obj().Position() - me;
            if (std::hypot(d.x, d.z) > 2.5f) pool.push_back({Goal::Place, &n->Obj(), n, -1});
        }
    if (Target t = nearest(pool); t.goal != Goal::None) return t;

    // The places the story waits for.
    for (Trigger* tr : scene.FindComponents<Trigger>())
        if (Live(&tr->Obj()) && !tr->IsIn && !tr->Permanent) pool.push_back({Goal::Place, &tr->Obj(), tr, -1});
    return nearest(pool);
}

// A door the day has opened (a cabinet, the front door): opened before reaching for what is inside.
AutoPlayer::Target AutoPlayer::OpenAtHome(Scene& scene) const {
    if (!AtHome(scene) || !parts_.fps) return {};
    const Vec3 me = parts_.fps->Obj().Position();
    Target best;
    float bestD = std::numeric_limits<float>::max();
    for (OpenLogic* d : scene.FindComponents<OpenLogic>()) {
        if (d->theType != TheType::IsClose || !Live(&d->Obj()) || !d->Interactable || d->_IsOpen || d->OnAnimation ||
            Skipped(&d->Obj()))
            continue;
        const Vec3 v = d->Obj().Position() - me;
        const float dist = std::hypot(v.x, v.z);
        if (dist < bestD) bestD = dist, best = {Goal::Open, &d->Obj(), d, -1};
    }
    return best;
}

bool AutoPlayer::StillWantedAtHome(const Target& t) const {
    switch (t.goal) {
        case Goal::Use: {
            auto* it = static_cast<Interact*>(t.component);
            if (it->interactType == InteractType::Normal) return parts_.hub && parts_.hub->Objective == kCheckTheDoor;
            return !it->Interacted;
        }
        case Goal::Laptop: return static_cast<Laptop*>(t.component)->CurrentJob == 0;
        case Goal::Open: return !static_cast<OpenLogic*>(t.component)->_IsOpen;
        case Goal::Place:
            if (auto* tr = dynamic_cast<Trigger*>(t.component)) return !tr->IsIn;
            if (parts_.fps) {
                const Vec3 d = t.object->Position() - parts_.fps->Obj().Position();
                return std::hypot(d.x, d.z) > 1.8f;
            }
            return false;
        default: return true;
    }
}

bool AutoPlayer::AnswerQuestion(InputActions& input, double now) {
    if (!parts_.scene) return false;
    for (Interact* it : parts_.scene->FindComponents<Interact>()) {
        if (it->NoneCloseable) {
            // A look through the lens or at a thing: a moment, then put it away.
            if (now - stepStarted_ > 1.5 && now >= nextPressAt_) {
                Press(input, Action::MouseRight);
                nextPressAt_ = now + 1.0;
            }
            return true;
        }
        if (it->interactType != InteractType::Buttons || !it->OnAnimation) continue;
        if (it->ButtonsCloseable && now >= nextPressAt_) {
            // The question is whether to throw it away.
            Log::Info(std::string("Autoplay: answer ") + (keepDoll_ ? "no (keep it)" : "yes (throw it away)") + " at " +
                      it->Obj().Name());
            Press(input, keepDoll_ ? Action::N : Action::Y);
            nextPressAt_ = now + 0.5;
        }
        return true;
    }
    return false;
}

bool AutoPlayer::WorkTheLaptop(InputActions& input) {
    Scene* scene = parts_.scene;
    Laptop* laptop = scene ? scene->FindComponent<Laptop>() : nullptr;
    if (!laptop || !laptop->ScreenOpen()) return false;
    const double now = Time().RealClock();
    if (!laptop->Closeable || now < laptopPressAt_) return true;
    laptopPressAt_ = now + 0.6;
    EmailText* offer = Offer(*scene);
    if (laptop->CurrentJob != 0 || !offer) {
        Log::Info("Autoplay: the laptop is closed");
        input.Tap(InputSource::Script, Action::MouseRight);
        return true;
    }
    const bool offerOpen = laptop->CurrentEmail == offer && laptop->AcceptButton && laptop->AcceptButton->ActiveInHierarchy();
    Object& press = offerOpen ? *laptop->AcceptButton : offer->Obj();
    Log::Info(std::string("Autoplay: ") + (offerOpen ? "accept the job" : "read the job e-mail from " + offer->Obj().Name()));
    input.TapPointer(InputSource::Script, UIScreenCentre(press));
    ++uses_;
    return true;
}

}  // namespace ll
