#pragma once
// A scene owns its objects, their components and their routines, and runs the per-frame phases
// in the engine's order. Destruction is deferred to the end of the frame; a destroyed object is
// taken out of the hierarchy and its components get OnDisable/OnDestroy, but its memory is kept
// until the scene unloads, so a stale pointer reads IsDestroyed() instead of freed memory.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ll {

class Scene;

// A template (a prefab): a function that builds a fresh subtree and returns its root.
using Template = std::function<Object&(Scene&, Object* parent)>;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }

    Object& Create(std::string name, Object* parent = nullptr);
    // Builds a copy of the template under parent; its components are awake when this returns.
    Object& Instantiate(const Template& t, Object* parent = nullptr);
    void Destroy(Object& object);
    void Destroy(Object& object, double afterGameSeconds);
    void Destroy(Component& component);

    // First object with the tag that is active in the hierarchy; nullptr if none.
    Object* FindWithTag(std::string_view tag) const;
    // Every active object with the tag, in creation order.
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // "Root/Child/Name" from the scene's roots.
    Object* Find(std::string_view path) const;
    const std::vector<Object*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (includeInactive || o->ActiveInHierarchy())
                if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (includeInactive || o->ActiveInHierarchy())
                for (auto& c : o->Components())
                    if (!c->IsDestroyed())
                        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    RoutineScheduler& Routines() { return routines_; }

    // One object per type that the game hangs on the scene for its components to share (the rig of
    // references found once at scene start); it lives and dies with the scene.
    template <class T>
    T* Shared() const {
        for (const SharedSlot& slot : shared_)
            if (slot.key == &kSharedKey<T>) return static_cast<T*>(slot.object.get());
        return nullptr;
    }
    template <class T>
    T& Share(T value) {
        if (T* t = Shared<T>()) return *t = std::move(value);
        auto object = std::make_shared<T>(std::move(value));
        T& ref = *object;
        shared_.push_back({&kSharedKey<T>, std::move(object)});
        return ref;
    }

    // True once the scene's first Awake pass has run.
    bool Live() const { return live_; }

    // Frame phases, called by the engine in this order.
    void AwakePending();
    void StartPending();
    void UpdateAll();
    void RunRoutines() { routines_.Tick(); }
    void LateUpdateAll();
    void EndOfFrame(double gameClock);

private:
    friend class Object;
    friend class Component;
    void OnComponentAdded(Component& c);
    void OnActiveChanged(Object& o, bool nowActive);
    void QueueStart(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyNow(Object& o);
    void DestroyComponentNow(Component& c);
    void DetachFromParent(Object& o);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    bool unloading_ = false;
    uint64_t nextSeq_ = 1;

    std::vector<std::unique_ptr<Object>> objects_;  // live objects, creation order
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Object*> roots_;
    std::vector<Component*> running_;  // started, sorted by (Order, creation)
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> dormant_;     // on inactive objects: wait for an activation
    std::vector<Component*> awakeBatch_;  // reused between frames
    bool dormantDirty_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct Timed {
        Object* object;
        double due;
    };
    std::vector<Timed> timedDestroys_;
    bool runningDirty_ = false;

    RoutineScheduler routines_;

    template <class T>
    static constexpr char kSharedKey = 0;  // its address names the type
    struct SharedSlot {
        const void* key;
        std::shared_ptr<void> object;
    };
    std::vector<SharedSlot> shared_;
};

}  // namespace ll
