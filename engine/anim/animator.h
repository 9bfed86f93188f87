#pragma once
// A state machine of clips: named states, parameters (trigger, bool, int, float) and transitions
// with conditions and exit times. A trigger stays set until a transition uses it. Runs in game
// time unless unscaledTime is set (the fade and the menus play while the time scale is 0).
// A look-at pass turns a head object towards a point after the pose is written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"

namespace ll {

enum class AnimatorParamType { Trigger, Bool, Int, Float };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEquals };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

class Animator : public Component {
public:
    bool unscaledTime = false;
    float speed = 1.0f;
    EventHook onEvent;  // named clip events ("Footstep", ...)

    // States. The first state added is the default one, entered when the animator starts.
    Animator& AddState(std::string name, AnimationClipRef clip = nullptr, float stateSpeed = 1.0f);
    void SetDefaultState(std::string_view name);
    // from "" is any state. Conditions must all hold; with an exit time the current clip must also
    // have played that fraction (normalized time) first.
    // fadeSeconds > 0 blends from the pose the old state left toward the new state over that
    // long (the animator's own clock), so a walk does not snap to a stand.
    Animator& AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                            bool hasExitTime = false, float exitTime = 1.0f, float fadeSeconds = 0);
    Animator& AddParameter(std::string name, AnimatorParamType type, float defaultValue = 0);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Jumps to a state at once (normalizedTime 0..1 into its clip).
    void Play(std::string_view state, float normalizedTime = 0);
    bool IsInState(std::string_view name) const;
    const std::string& CurrentStateName() const;
    float NormalizedTime() const { return player_.NormalizedTime(); }

    // Look-at: the body (a spine joint, about its vertical only), the head and the eyes turn
    // towards the point. The turn is shared out: the body takes bodyWeight of it, the head
    // headWeight, and the eyes (eyesWeight) whatever is left to reach the point. Clamp (0..1)
    // narrows how far round the point may be followed: 0 up to 180 degrees, 1 not at all; the
    // head also keeps within maxYaw/maxPitch of the pose the clip gave it. Without a body joint
    // the head takes the body's share too.
    Object* lookAtHead = nullptr;
    Object* lookAtBody = nullptr;
    Object* lookAtEyes[2] = {nullptr, nullptr};
    float lookAtMaxYaw = 70.0f;
    float lookAtMaxPitch = 40.0f;
    void SetLookAtPosition(Vec3 world) { lookAtTarget_ = world; }
    void SetLookAtWeight(float w) { lookAtWeight_ = glm::clamp(w, 0.0f, 1.0f); }
    void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);
    float LookAtWeight() const { return lookAtWeight_; }

    // Moves the machine on by dt seconds (Update does this with the frame time).
    void Step(float dt);

    int Order() const override { return 1000; }  // after the game's Update has set parameters
    void Start() override;
    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClipRef clip;
        float speed;
    };
    struct Condition {
        int param;
        AnimatorCondition::Mode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float fade;
    };
    // A pose held at the start of a cross-fade.
    struct HeldPose {
        Object* object;
        Vec3 position;
        Quat rotation;
    };
    struct Param {
        std::string name;
        AnimatorParamType type;
        float value;
    };
    int FindState(std::string_view name) const;
    int FindParam(std::string_view name) const;
    int ParamFor(std::string_view name, AnimatorParamType typeIfNew);
    void Set(std::string_view name, AnimatorParamType type, float value);
    bool Passes(const Transition& t) const;
    void Enter(int state, float normalizedTime);
    void HoldPose(const AnimationClip* clip);
    void BlendFromHeld(float dt);
    void ApplyLookAt();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Param> params_;
    int default_ = -1;
    int current_ = -1;
    ClipPlayer player_;
    std::vector<HeldPose> held_;  // kept between fades, so a fade allocates only the first time
    float fadeLeft_ = 0, fadeLength_ = 0;
    Vec3 lookAtTarget_{0, 0, 0};
    float lookAtWeight_ = 0;
    float bodyWeight_ = 0, headWeight_ = 1, eyesWeight_ = 0, clampWeight_ = 0;
    bool headTurned_ = false;
    // The rest rotations of the head, the body and the eyes before the look-at turned them.
    Quat headRest_{1, 0, 0, 0}, bodyRest_{1, 0, 0, 0}, eyesRest_[2] = {{1, 0, 0, 0}, {1, 0, 0, 0}};
};

}  // namespace ll
