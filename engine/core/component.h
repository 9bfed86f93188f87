#pragma once
// A component is a piece of behaviour on an object. The scene calls its hooks in the frame order:
// Awake (once, when its object is first active), OnEnable, Start (once, before its first Update),
// Update, LateUpdate, OnDisable, OnDestroy; trigger and pointer hooks when they happen.
#include <cstdint>

#include "engine/core/routine.h"

namespace ll {

class Object;
class Scene;
class Collider;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& Obj() const { return *object_; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lower runs first in every phase (Awake, Start, Update, LateUpdate); equal keeps creation order.
    virtual int Order() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerClick() {}

    // Starts a routine owned by this component; it runs up to its first wait at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    bool IsDestroyed() const { return destroyed_; }

protected:
    Component() = default;

private:
    friend class Object;
    friend class Scene;
    friend class RoutineScheduler;
    Object* object_ = nullptr;
    uint64_t seq_ = 0;  // creation order, ties in Order()
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool queuedStart_ = false;
    uint32_t liveRoutines_ = 0;
};

}  // namespace ll
