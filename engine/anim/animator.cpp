/*
 * Runs a state machine whose states each play one clip, and layers cross-fades and a look-at turn
 * on top. Parameters set by name are tested by the transitions in Step; the one that fires uses up
 * its triggers, records the current pose if it fades, and enters the new state. Step then advances
 * the clip, blends from the recorded pose and turns body, head and eyes last. States and
 * parameters are referred to by index and their lists only grow, so those indices stay valid.
 * States must be added before the transitions that name them.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ll {

namespace {
// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
}

Animator& Animator::AddState(std::string name, AnimationClipRef clip, float stateSpeed) {
    if (FindState(name) >= 0) {
        Log::Warning("Animator on " + Obj().Path() + ": state " + name + " added twice; the first is kept");
        return *this;
    }
    states_.push_back({std::move(name), std::move(clip), stateSpeed});
    // The first state added becomes the default until SetDefaultState picks another.
    if (default_ < 0) default_ = 0;
    return *this;
}

void Animator::SetDefaultState(std::string_view name) {
    const int s = FindState(name);
    if (s < 0) Log::Warning("Animator on " + Obj().Path() + ": no state " + std::string(name));
    else default_ = s;
}

Animator& Animator::AddParameter(std::string name, AnimatorParamType type, float defaultValue) {
    // The first declaration of a name wins, along with its type and value. A trigger starts unset
    // whatever default is given.
    if (FindParam(name) < 0) params_.push_back({std::move(name), type, type == AnimatorParamType::Trigger ? 0 : defaultValue});
    return *this;
}

Animator& Animator::AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                                  bool hasExitTime, float exitTime, float fadeSeconds) {
    // An empty from means any state and is stored as -1, which is why a failed lookup has to be
    // told apart from it below.
    const int f = from.empty() ? -1 : FindState(from);
    const int t = FindState(to);
    if ((!from.empty() && f < 0) || t < 0) {
        Log::Warning("Animator on " + Obj().Path() + ": transition " + std::string(from) + " -> " + std::string(to) +
                     " names a missing state; dropped");
        return *this;
    }
    Transition tr{f, t, {}, hasExitTime, exitTime, std::max(0.0f, fadeSeconds)};
    for (auto& c : conditions) {
        // A condition without a declared parameter declares it: If/IfNot a trigger, the rest a float.
        const bool flag = c.mode == AnimatorCondition::Mode::If || c.mode == AnimatorCondition::Mode::IfNot;
        tr.conditions.push_back({ParamFor(c.parameter, flag ? AnimatorParamType::Trigger : AnimatorParamType::Float),
                                 c.mode, c.threshold});
    }
    // The order of adding is the order of priority: Step fires the first transition that passes.
    transitions_.push_back(std::move(tr));
    return *this;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindParam(std::string_view name) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::ParamFor(std::string_view name, AnimatorParamType typeIfNew) {
    int p = FindParam(name);
    if (p < 0) {
        params_.push_back({std::string(name), typeIfNew, 0});
        p = static_cast<int>(params_.size()) - 1;
    }
    return p;
}

void Animator::Set(std::string_view name, AnimatorParamType type, float value) {
    const int p = FindParam(name);
    if (p < 0) {
        // Unknown names are kept, so a transition added later still sees the value.
        params_.push_back({std::string(name), type, value});
        return;
    }
    // Only the value changes; the type stays as first declared. This matters because Step clears
    // triggers alone: a name first seen in an If condition is a trigger, and a later SetBool on it
    // is used up when that transition fires. Declare it as a Bool beforehand to make it last.
    params_[p].value = value;
}

void Animator::SetTrigger(std::string_view name) { Set(name, AnimatorParamType::Trigger, 1); }
void Animator::ResetTrigger(std::string_view name) { Set(name, AnimatorParamType::Trigger, 0); }
void Animator::SetBool(std::string_view name, bool value) { Set(name, AnimatorParamType::Bool, value ? 1.0f : 0.0f); }
void Animator::SetInteger(std::string_view name, int value) { Set(name, AnimatorParamType::Int, static_cast<float>(value)); }
void Animator::SetFloat(std::string_view name, float value) { Set(name, AnimatorParamType::Float, value); }
bool Animator::GetBool(std::string_view name) const {
    const int p = FindParam(name);
    return p >= 0 && params_[p].value != 0;
}
int Animator::GetInteger(std::string_view name) const {
    const int p = FindParam(name);
    // Values are stored as floats, so the nearest whole number is returned: 2.6 reads as 3.
    return p >= 0 ? static_cast<int>(std::lround(params_[p].value)) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int p = FindParam(name);
    return p >= 0 ? params_[p].value : 0.0f;
}

bool Animator::IsInState(std::string_view name) const { return current_ >= 0 && states_[current_].name == name; }

const std::string& Animator::CurrentStateName() const { return current_ >= 0 ? states_[current_].name : kNoState; }

// Expects a valid state index. The start time is a share of the clip's length, so 0.5 in a 2 s
// clip starts at 1 s. The pose is applied at once, so anything that needs the old pose must read
// it before this call.
void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    const State& s = states_[state];
    if (s.clip) player_.Start(Obj(), s.clip, glm::clamp(normalizedTime, 0.0f, 1.0f) * s.clip->Length());
    else player_.Clear();
    player_.Apply();
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = FindState(state);
    if (s < 0) {
        Log::Warning("Animator on " + Obj().Path() + ": no state " + std::string(state) + " to play");
        return;
    }
    // A direct Play is a cut: a fade still running would otherwise pull the new state back towards
    // the held pose.
    fadeLeft_ = 0;
    Enter(s, normalizedTime);
}

bool Animator::Passes(const Transition& t) const {
    if (t.from >= 0 && t.from != current_) return false;
    if (t.from < 0 && t.to == current_) return false;  // any-state does not restart the state it leads to
    // The small tolerance lets an exit time of 1 pass when rounding leaves the clip just short of
    // its end.
    if (t.hasExitTime && player_.NormalizedTime() + 1e-5f < t.exitTime) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;  // never fires: would loop every frame
    // All conditions must hold. With an exit time and no conditions, the time alone is enough.
    for (const Condition& c : t.conditions) {
        const float v = params_[c.param].value;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: if (v == 0) return false; break;
            case AnimatorCondition::Mode::IfNot: if (v != 0) return false; break;
            case AnimatorCondition::Mode::Greater: if (!(v > c.threshold)) return false; break;
            case AnimatorCondition::Mode::Less: if (!(v < c.threshold)) return false; break;
            case AnimatorCondition::Mode::Equals: if (v != c.threshold) return false; break;
            case AnimatorCondition::Mode::NotEquals: if (v == c.threshold) return false; break;
        }
    }
    return true;
}

void Animator::Start() {
    // Skipped when Play has already chosen a state.
    if (current_ < 0 && default_ >= 0) Enter(default_, 0);
}

void Animator::Update() {
    const Clock& clock = Engine::Current().clock;
    const AnimationClip* clip = current_ >= 0 ? states_[current_].clip.get() : nullptr;
    Step(unscaledTime || (clip && clip->unscaledTime) ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void Animator::Step(float dt) {
    // Step may run before Start, or before any state exists.
    if (current_ < 0) {
        if (default_ < 0) return;
        Enter(default_, 0);
    }
    // Takes back last frame's look-at turn before anything else reads the pose. Without this, a
    // head that the clip does not key would take its turned rotation as the new rest and turn
    // further each frame, and a fade would record the turn as part of the old pose.
    if (headTurned_) {
        if (lookAtHead && !lookAtHead->IsDestroyed()) lookAtHead->SetLocalRotation(headRest_);
        if (lookAtBody && !lookAtBody->IsDestroyed()) lookAtBody->SetLocalRotation(bodyRest_);
        for (int i = 0; i < 2; ++i)
            if (lookAtEyes[i] && !lookAtEyes[i]->IsDestroyed()) lookAtEyes[i]->SetLocalRotation(eyesRest_[i]);
    }
    headTurned_ = false;

    // At most a few transitions per frame, so a cycle of always-true transitions cannot hang.
    for (int hop = 0; hop < 4; ++hop) {
        const Transition* fired = nullptr;
        for (const Transition& t : transitions_)  // any-state ones are checked in the same order
            if (Passes(t)) {
                fired = &t;
                break;
            }
        if (!fired) break;
        // Only triggers named by the fired transition are used up; others stay set until their own
        // transition fires. Clearing them before the next hop keeps one trigger from firing two
        // transitions in a row.
        for (const Condition& c : fired->conditions)
            if (params_[c.param].type == AnimatorParamType::Trigger) params_[c.param].value = 0;
        if (fired->fade > 0) {
            // What the old state and the new one move is held where it stands now.
            held_.clear();
            // Both clips are recorded, since the new one may move objects the old one left alone.
            // It must happen before Enter, which writes the new pose over them.
            HoldPose(player_.Clip());
            HoldPose(states_[fired->to].clip.get());
            fadeLeft_ = fadeLength_ = fired->fade;
        } else {
            // A transition without a fade also ends one that is still running.
            fadeLeft_ = 0;
        }
        Enter(fired->to, 0);
    }
    // The blend mixes towards the pose standing on the objects, so it follows the advance, and the
    // look-at follows the blend so that the fade does not weaken it. The state's own speed affects
    // the clip but not the length of the fade.
    player_.Advance(dt * speed * states_[current_].speed, onEvent);
    BlendFromHeld(dt * speed);
    ApplyLookAt();
}

void Animator::HoldPose(const AnimationClip* clip) {
    if (!clip) return;
    auto hold = [this](const std::string& path) {
        Object* o = path.empty() ? &Obj() : Obj().Find(path);
        if (!o) return;
        // An object keyed by several tracks or by both clips is recorded once, with position and
        // rotation together.
        for (const HeldPose& h : held_)
            if (h.object == o) return;
        held_.push_back({o, o->LocalPosition(), o->LocalRotation()});
    };
    // Float tracks are not recorded, so a fade does not smooth the values they set.
    for (const auto& t : clip->Positions()) hold(t.path);
    for (const auto& t : clip->Rotations()) hold(t.path);
}

void Animator::BlendFromHeld(float dt) {
    if (fadeLeft_ <= 0) return;
    fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    // The share of the new pose: 0.1 s into a 0.5 s fade, 0.4 s is left and f = 1 - 0.4 / 0.5 =
    // 0.2. The last step gives 1, which leaves the new pose unmixed.
    const float f = fadeLength_ > 0 ? 1.0f - fadeLeft_ / fadeLength_ : 1.0f;
    for (const HeldPose& h : held_) {
        // Held objects may be destroyed during the fade.
        if (h.object->IsDestroyed()) continue;
        h.object->SetLocalPosition(glm::mix(h.position, h.object->LocalPosition(), f));
        h.object->SetLocalRotation(glm::slerp(h.rotation, h.object->LocalRotation(), f));
    }
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    lookAtWeight_ = glm::clamp(weight, 0.0f, 1.0f);
    bodyWeight_ = glm::clamp(bodyWeight, 0.0f, 1.0f);
    headWeight_ = glm::clamp(headWeight, 0.0f, 1.0f);
    eyesWeight_ = glm::clamp(eyesWeight, 0.0f, 1.0f);
    clampWeight_ = glm::clamp(clampWeight, 0.0f, 1.0f);
}

namespace {

// Yaw (about up) and pitch (about right, positive looking down) of a world direction seen from a
// frame with rotation `frame`, in degrees.
Vec2 YawPitch(const Quat& frame, Vec3 dir) {
    const Vec3 local = glm::inverse(frame) * dir;
    // In the frame, z is ahead, x is right and y is up: (1, 0, 1) gives a yaw of 45 and no pitch,
    // (0, 1, 1) a pitch of -45, looking up.
    return {std::atan2(local.x, local.z) * kRad2Deg,
            std::atan2(-local.y, std::sqrt(local.x * local.x + local.z * local.z)) * kRad2Deg};
}

}  // namespace

void Animator::ApplyLookAt() {
    if (!lookAtHead || lookAtWeight_ <= 0 || lookAtHead->IsDestroyed()) return;
    Object* body = lookAtBody && !lookAtBody->IsDestroyed() && bodyWeight_ > 0 ? lookAtBody : nullptr;
    // The rest rotations are taken from the animated pose before anything turns; the turns below
    // start from them and the next Step puts them back.
    headRest_ = lookAtHead->LocalRotation();
    if (lookAtBody && !lookAtBody->IsDestroyed()) bodyRest_ = lookAtBody->LocalRotation();
    for (int i = 0; i < 2; ++i)
        if (lookAtEyes[i] && !lookAtEyes[i]->IsDestroyed()) eyesRest_[i] = lookAtEyes[i]->LocalRotation();
    headTurned_ = true;
    Vec3 dir = lookAtTarget_ - lookAtHead->Position();
    // A target right at the head gives no direction, and normalizing it would divide by zero.
    if (glm::dot(dir, dir) < 1e-8f) return;
    dir = glm::normalize(dir);

    // The whole turn, in the frame the head rests in, narrowed by the clamp.
    const Quat parentRot = lookAtHead->Parent() ? lookAtHead->Parent()->Rotation() : kIdentity;
    Vec2 turn = YawPitch(parentRot * headRest_, dir);
    // A clamp weight of 0 allows 180 degrees each way, 0.5 allows 90, and 1 allows no turn.
    const float reach = 180.0f * (1.0f - clampWeight_);
    turn = glm::clamp(turn, Vec2(-reach), Vec2(reach)) * lookAtWeight_;

    // The body takes its share of the yaw first; the head then takes the rest of the way (its own
    // share and, without a body, the body's), within its limits, from wherever the body left it.
    if (body) body->SetLocalRotation(bodyRest_ * EulerDeg(0, turn.x * bodyWeight_, 0));
    // Read again because turning the body also turns a head that hangs below it. With a target 90
    // degrees to the side, full weight, body weight 0.3 and head weight 0.5, the body turns 27; an
    // upright head below it then has 63 left and takes 0.8 of that, 50.4, before its own limit
    // applies.
    const Quat headParent = lookAtHead->Parent() ? lookAtHead->Parent()->Rotation() : kIdentity;
    Vec2 rest = glm::clamp(YawPitch(headParent * headRest_, dir), Vec2(-reach), Vec2(reach)) * lookAtWeight_;
    const float headShare = std::min(1.0f, headWeight_ + bodyWeight_);
    const float yaw = std::clamp(rest.x * headShare, -lookAtMaxYaw, lookAtMaxYaw);
    const float pitch = std::clamp(rest.y * headShare, -lookAtMaxPitch, lookAtMaxPitch);
    lookAtHead->SetLocalRotation(headRest_ * EulerDeg(pitch, yaw, 0));

    // The eyes look the rest of the way, as far as eyes turn.
    if (eyesWeight_ <= 0) return;
    constexpr float kEyeReach = 30.0f;
    for (int i = 0; i < 2; ++i) {
        // Each eye is aimed from its own position, so the two can converge on a near target.
        Object* eye = lookAtEyes[i];
        if (!eye || eye->IsDestroyed()) continue;
        Vec3 toTarget = lookAtTarget_ - eye->Position();
        if (glm::dot(toTarget, toTarget) < 1e-8f) continue;
        // Taken after the head has turned, so eyes below the head only make up what is left.
        const Quat eyeParent = eye->Parent() ? eye->Parent()->Rotation() : kIdentity;
        // The reach is applied before the weights: a target 50 degrees off is cut to 30, and an
        // eye weight of 0.5 at full look-at weight then turns the eye 15.
        const Vec2 rest = glm::clamp(YawPitch(eyeParent * eyesRest_[i], glm::normalize(toTarget)), Vec2(-kEyeReach), Vec2(kEyeReach));
        eye->SetLocalRotation(eyesRest_[i] * EulerDeg(rest.y * eyesWeight_ * lookAtWeight_, rest.x * eyesWeight_ * lookAtWeight_, 0));
    }
}

}  // namespace ll
