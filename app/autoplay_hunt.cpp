// The autoplayer under pursuit: the way out is all that matters. Each few tenths of a second it
// plans a route to the exit door over the navigation mesh, straight or by a detour, and takes the
// one on which the men, followed from where it sees them now, come least near; it runs while it
// has breath. Caught, it answers the death screen's restart and
// tries again, and counts the catches.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>

#include "app/autoplay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/open_logic.h"
#include "game/npc/pursuer.h"

namespace ll {
namespace {

constexpr double kReplanEvery = 0.25;  // seconds of real time between route plans

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Live(const Object* o) { return o && !o->IsDestroyed() && o->ActiveInHierarchy(); }

}  // namespace

std::vector<AutoPlayer::Hunter> AutoPlayer::Hunters(Scene& scene) const {
    std::vector<Hunter> out;
    for (Pursuer* p : scene.FindComponents<Pursuer>())
        if (p->IsActiveAndEnabled() && p->Agent) out.push_back({p->Obj().Position(), std::max(0.5f, p->Agent->speed)});
    return out;
}

// Plays the route forward: the player runs it while each man walks straight at where the player is
// at that moment, a little slowed, since walls and doorways make him go round. Answers how near the
// nearest man comes, in metres.
float AutoPlayer::RouteMargin(const std::vector<Vec3>& route, Vec3 from, const std::vector<Hunter>& hunters,
                              float mySpeed) {
    constexpr float kStep = 0.1f;         // seconds
    constexpr float kHorizon = 10.0f;     // seconds looked ahead
    constexpr float kRoundabout = 0.85f;  // how much of his speed a man makes good toward the player
    std::vector<Vec3> men;
    men.reserve(hunters.size());
    for (const Hunter& h : hunters) men.push_back(h.at);
    float nearest = std::numeric_limits<float>::max();
    Vec3 at = from;
    size_t next = 0;
    for (float t = 0; t < kHorizon; t += kStep) {
        float left = mySpeed * kStep;
        while (left > 0 && next < route.size()) {
            const float d = Flat(at, route[next]);
            if (d <= left) {
                at = {route[next].x, at.y, route[next].z};
                left -= d;
                ++next;
            } else {
                at += (Vec3(route[next].x, at.y, route[next].z) - at) * (left / d);
                left = 0;
            }
        }
        for (size_t i = 0; i < men.size(); ++i) {
            const float d = Flat(men[i], at);
            const float stride = hunters[i].speed * kRoundabout * kStep;
            if (d > stride) men[i] += (Vec3(at.x, men[i].y, at.z) - men[i]) * (stride / d);
            nearest = std::min(nearest, Flat(men[i], at));
        }
        if (next >= route.size()) break;  // at the door
    }
    return nearest;
}

void AutoPlayer::PlanEscape(FirstPersonController& fps, Vec3 goal, const std::vector<Hunter>& hunters) {
    NavSystem* nav = NavSystem::Current();
    path_.clear();
    corner_ = 0;
    approach_ = goal;
    if (!nav || !nav->Mesh().Valid()) {
        path_.push_back(goal);
        return;
    }
    const Vec3 me = fps.Obj().Position();
    const float mySpeed = parts_.hub && parts_.hub->Stamina > 5 ? parts_.hub->MaxSprintSpeed : 1.4f;
    std::vector<Vec3> best, route, tail;
    float bestScore = -std::numeric_limits<float>::max();
    auto consider = [&](const std::vector<Vec3>& r) {
        if (r.empty()) return;
        float length = 0;
        Vec3 at = me;
        for (const Vec3& c : r) length += Flat(at, c), at = c;
        if (Flat(r.back(), goal) > 0.6f) return;  // does not reach the door
        const float score = std::min(RouteMargin(r, me, hunters, mySpeed), 4.0f) - 0.05f * length;
        if (score > bestScore) bestScore = score, best = r;
    };
    if (nav->Mesh().FindPath(me, goal, route)) consider(route);
    // Detours: through a point around the player first.
    for (float ring : {2.0f, 3.5f, 5.5f, 7.5f}) {
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * 0.5236f;
            Vec3 via;
            if (!nav->Mesh().ClosestPoint({me.x + ring * std::cos(a), me.y, me.z + ring * std::sin(a)}, via,
                                          {0.4f, 1.0f, 0.4f}))
                continue;
            if (!nav->Mesh().FindPath(me, via, route) || route.empty() || Flat(route.back(), via) > 0.3f) continue;
            if (!nav->Mesh().FindPath(via, goal, tail)) continue;
            route.insert(route.end(), tail.begin(), tail.end());
            consider(route);
        }
    }
    path_ = best.empty() ? std::vector<Vec3>{goal} : best;
}

// Under pursuit: to the exit door and through it. Answers false when there is no hunt to flee.
bool AutoPlayer::Flee(Scene& scene, InputActions& input, FirstPersonController& fps) {
    const std::vector<Hunter> hunters = Hunters(scene);
    if (hunters.empty()) {
        hunted_ = false;
        return false;
    }
    OpenLogic* exit = nullptr;
    for (OpenLogic* d : scene.FindComponents<OpenLogic>())
        if (d->theType == TheType::NextScene && Live(&d->Obj()) && d->Interactable && !d->_IsOpen) exit = d;
    if (!exit) return false;
    if (!hunted_) {
        hunted_ = true;
        Log::Info("Autoplay: hunted; running for " + exit->Obj().Name());
        nextPlanAt_ = 0;
    }
    target_ = {Goal::Exit, &exit->Obj(), exit, -1};
    const double now = Time().RealClock();
    // Running is the gait unless walking is the default, when Shift runs.
    input.SetHeld(InputSource::Script, Action::Shift, fps.walkByDefault && parts_.hub && parts_.hub->Stamina > 1);
    if (CanUseFromHere(fps)) {
        Aim(input, fps, exit->Obj().Position(), true);
        if (fps.Focus().CurrentComponent() == exit && now >= nextPressAt_) {
            Press(input, Action::MouseLeft);
            ++uses_;
            nextPressAt_ = now + 0.3;
        }
        return true;
    }
    if (now >= nextPlanAt_) {
        nextPlanAt_ = now + kReplanEvery;
        PlanEscape(fps, ApproachPoint(fps.Obj().Position()), hunters);
    }
    Walk(input, fps);
    return true;
}

// The death screen: restart, yes; the chapter starts over and so does the run.
void AutoPlayer::AnswerDeath(InputActions& input, Pause& pause) {
    const double now = Time().RealClock();
    if (!deathCounted_) {
        deathCounted_ = true;
        ++catches_;
        char at[64] = "";
        if (parts_.fps) {
            const Vec3 me = parts_.fps->Obj().Position();
            std::snprintf(at, sizeof at, " at %.1f, %.1f", me.x, me.z);
        }
        Log::Info("Autoplay: caught (" + std::to_string(catches_) + ")" + at + "; restarting");
        nextPressAt_ = now + 1.0;
    }
    if (now < nextPressAt_ || pause.Fading) return;
    const char* path = Pause::PanelInteractable(pause.UIRestart) ? "Background/_Restart/Yes" : "Background/_Dead/Restart";
    if (Object* button = pause.Obj().Find(path); button && button->ActiveInHierarchy()) {
        input.TapPointer(InputSource::Script, UIScreenCentre(*button));
        nextPressAt_ = now + 0.6;
    }
}

}  // namespace ll
