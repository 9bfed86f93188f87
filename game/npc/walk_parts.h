#pragma once
// What the walking people share: the "Action" parameter of their animator (0 stands, 1 walks) and
// the footsteps the walk animation calls for.
#include <functional>

namespace ll {

class Animator;
class AudioSource;
class Object;
class Zudevede;

inline constexpr const char* kActionParam = "Action";
inline constexpr int kActionStand = 0;
inline constexpr int kActionWalk = 1;

// Arrived when the path left is within the stopping distance; never less than the 2 cm within
// which the agent halts by itself, so a stopping distance of 0 still ends the walk.
bool Arrived(float remaining, float stoppingDistance);

// Sets "Action" when it differs (an animator may be missing: nothing happens).
void SetAction(Animator* anim, int value);
// Routes the animator's "FootSteps" events to step; returns whether the hook was taken (an
// animator that already has a handler keeps it).
bool HookFootsteps(Animator* anim, std::function<void()> step);
void UnhookFootsteps(Animator* anim);
// One clip from the hub's footstep list, once, from source.
void PlayFootstep(AudioSource* source, const Zudevede* hub);

}  // namespace ll
