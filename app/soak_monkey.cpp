#include "app/soak_monkey.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/render/screen.h"

namespace ll {
namespace {

// What the monkey presses now and then, and what it holds for a while.
constexpr Action kTaps[] = {Action::MouseLeft, Action::MouseRight, Action::Jump, Action::F, Action::Q, Action::E,
                            Action::Tab,       Action::Change,     Action::Key1, Action::Key2, Action::Key3,
                            Action::Y,         Action::N,          Action::ESC};
constexpr Action kHolds[] = {Action::W, Action::S, Action::Shift, Action::Crouch, Action::MouseLeft};
constexpr float kMoved = 0.05f;  // metres: less than this in a stretch is not getting anywhere

}  // namespace

SoakMonkey::SoakMonkey(const std::string& reportFile, uint32_t seed) : out_(reportFile, std::ios::app), rng_(seed) {
    if (!out_) Log::Error("The soak report " + reportFile + " cannot be written");
}

void SoakMonkey::Report(const std::string& json) {
    out_ << json << '\n';
    out_.flush();
}

void SoakMonkey::OnSceneLoaded(Scene& scene) {
    sceneName_ = scene.Name() + " (" + std::to_string(scene.BuildIndex()) + ")";
    Object* p = scene.FindWithTag("Player");
    player_ = p ? p->Get<FirstPersonController>() : nullptr;
    stretchPushed_ = 0;
    stretchReported_ = false;
    lastWatch_ = -1;
    loadedThisFrame_ = true;
}

void SoakMonkey::OnSceneUnloading(Scene&) { player_ = nullptr; }

void SoakMonkey::PollInput(InputActions& input) {
    const auto now = std::chrono::steady_clock::now();
    // The run's first frame builds the first scene and compiles the shaders: timed from the second.
    if (++polls_ > 2) {
        const double ms = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
        if (ms > frameLimitMs) {
            ++(loadedThisFrame_ ? slowLoadFrames_ : slowFrames_);
            Report(nlohmann::json{{"kind", "slow frame"}, {"scene", sceneName_}, {"ms", ms},
                                  {"sceneLoad", loadedThisFrame_}, {"time", Time().RealClock()}}
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    loadedThisFrame_ = false;
    lastFrame_ = now;
    const double t = Time().RealClock();
    Act(input, t);
    Watch(t);
}

void SoakMonkey::Act(InputActions& input, double now) {
    std::uniform_real_distribution<float> unit(0, 1);
    // Looking about: a little every frame, now one way, now the other.
    input.SetAxis(InputSource::Script, AxisId::MouseX, (unit(rng_) - 0.45f) * 6);
    input.SetAxis(InputSource::Script, AxisId::MouseY, (unit(rng_) - 0.5f) * 3);
    if (now < nextAct_) return;
    nextAct_ = now + 0.2 + 1.0 * unit(rng_);
    for (Action a : kHolds) input.SetHeld(InputSource::Script, a, false);
    // Mostly walking somewhere; now and then standing, crouching, running.
    if (unit(rng_) < 0.85f) {
        input.SetHeld(InputSource::Script, unit(rng_) < 0.8f ? Action::W : Action::S, true);
        moveUntil_ = nextAct_;
    }
    input.SetAxis(InputSource::Script, AxisId::Horizontal, unit(rng_) < 0.5f ? (unit(rng_) - 0.5f) * 2 : 0);
    if (unit(rng_) < 0.4f) input.SetHeld(InputSource::Script, Action::Shift, true);
    if (unit(rng_) < 0.1f) input.SetHeld(InputSource::Script, Action::Crouch, true);
    if (unit(rng_) < 0.1f) input.SetHeld(InputSource::Script, Action::MouseLeft, true);
    // A tap of something; Escape seldom, so the game is mostly played, not paused.
    const size_t tap = static_cast<size_t>(unit(rng_) * (std::size(kTaps) - 0.01f));
    if (kTaps[tap] != Action::ESC || unit(rng_) < 0.1f) input.Tap(InputSource::Script, kTaps[tap]);
    // A click somewhere on the screen (menus, buttons) once in a while.
    if (unit(rng_) < 0.15f)
        input.TapPointer(InputSource::Script, {unit(rng_) * Screen().width, unit(rng_) * Screen().height});
}

void SoakMonkey::Watch(double now) {
    const double dt = lastWatch_ < 0 ? 0 : now - lastWatch_;
    lastWatch_ = now;
    if (!player_ || !player_->Obj().ActiveInHierarchy() || !player_->Enabled()) return;
    const Vec3 at = player_->Obj().Position();
    const bool movable = player_->playerCanMove && Time().TimeScale() > 0;
    if (!movable || glm::length(at - stretchStart_) > kMoved) {
        // Moving, or not in the player's hands: a new stretch starts here.
        stretchStart_ = at;
        stretchPushed_ = 0;
        stretchReported_ = false;
        return;
    }
    if (now < moveUntil_) stretchPushed_ += dt;
    if (stretchPushed_ >= stuckSeconds && !stretchReported_) {
        stretchReported_ = true;
        ++stuck_;
        Report(nlohmann::json{{"kind", "stuck"}, {"scene", sceneName_}, {"at", {at.x, at.y, at.z}},
                              {"seconds", stretchPushed_}, {"time", now}}
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

void SoakMonkey::WriteSummary() {
    Report(nlohmann::json{{"kind", "summary"}, {"scene", sceneName_}, {"slowFrames", slowFrames_},
                          {"slowSceneLoadFrames", slowLoadFrames_}, {"stuck", stuck_}, {"time", Time().RealClock()}}
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace ll
