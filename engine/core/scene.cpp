/*
 * Takes components through their life in a fixed order. A new component waits in pendingAwake_;
 * AwakePending() gives it Awake and OnEnable, StartPending() gives it Start and a place in
 * running_, and UpdateAll() and LateUpdateAll() walk that list. Components on inactive objects are
 * parked in dormant_ until something is activated. Destroy() only queues, and EndOfFrame() carries
 * it out, so pointers held during a frame stay usable.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ll {
namespace {

// Lower execution order first; within one order, the component added first.
bool RunsBefore(int orderA, int orderB, uint64_t seqA, uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    unloading_ = true;
    // Routines go first: their frames may point at components.
    routines_.StopAll();
    for (auto& o : objects_)
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
        }
    // OnDisable or OnDestroy may have started routines again; their frames go while the components
    // still exist.
    routines_.StopAll();
}

Object& Scene::Create(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *obj;
    objects_.push_back(std::move(obj));
    // Linked by hand rather than through SetParent(): the object has no components yet, so nobody
    // needs to hear of its active state, which is just copied from the parent.
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

Object& Scene::Instantiate(const Template& t, Object* parent) {
    Object& root = t(*this, parent);
    // In a live scene the new components on active objects wake before the caller gets the root;
    // earlier, they wait for the first AwakePending().
    if (live_) AwakePending();
    return root;
}

void Scene::OnComponentAdded(Component& c) {
    c.seq_ = nextSeq_++;
    pendingAwake_.push_back(&c);
}

void Scene::AwakePending() {
    // Components on inactive objects wait in dormant_ and are looked at again only after some
    // object has been activated, so an idle frame costs nothing here.
    if (dormantDirty_ && !dormant_.empty()) {
        pendingAwake_.insert(pendingAwake_.end(), dormant_.begin(), dormant_.end());
        dormant_.clear();
    }
    dormantDirty_ = false;
    // Awake may create more objects; keep going until nothing awake-able is left.
    for (int pass = 0; pass < 64 && !pendingAwake_.empty(); ++pass) {
        awakeBatch_.clear();
        awakeBatch_.swap(pendingAwake_);
        std::stable_sort(awakeBatch_.begin(), awakeBatch_.end(), [](const Component* a, const Component* b) {
            return RunsBefore(a->Order(), b->Order(), a->seq_, b->seq_);
        });
        for (size_t i = 0; i < awakeBatch_.size(); ++i) {
            Component* c = awakeBatch_[i];
            if (c->destroyed_) continue;
            if (!c->object_->ActiveInHierarchy()) {
                dormant_.push_back(c);  // wakes when its object is first activated
                continue;
            }
            // Set before the call so that, if Awake toggles its object, OnActiveChanged() already
            // treats this component as awake.
            c->awoken_ = true;
            c->Awake();
            // Awake may have switched off the component or its object, so both are tested again.
            if (c->enabled_ && !c->destroyed_ && c->object_->ActiveInHierarchy()) EnableComponent(*c);
        }
        if (dormantDirty_ && !dormant_.empty()) {
            // Something Awake did activated an object: its waiting components get their turn too.
            pendingAwake_.insert(pendingAwake_.end(), dormant_.begin(), dormant_.end());
            dormant_.clear();
            dormantDirty_ = false;
        }
    }
    awakeBatch_.clear();
    live_ = true;
}

void Scene::EnableComponent(Component& c) {
    if (c.enabledCalled_) return;
    // Set first, so a nested enable from within OnEnable does nothing; the flag also pairs each
    // OnEnable with one OnDisable.
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) QueueStart(c);
}

void Scene::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Scene::QueueStart(Component& c) {
    // A component switched off and on again before its Start would otherwise be listed twice.
    if (c.queuedStart_) return;
    c.queuedStart_ = true;
    pendingStart_.push_back(&c);
}

void Scene::StartPending() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    // What a Start() enables lands in the emptied list and starts on the next call.
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return RunsBefore(a->Order(), b->Order(), a->seq_, b->seq_);
    });
    for (Component* c : batch) {
        c->queuedStart_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again by its next OnEnable
        c->started_ = true;
        c->Start();
        // Keep the update list sorted; insertion happens only here, never during Update.
        const int order = c->Order();
        // With (order, seq) entries (0, 1), (0, 4) and (10, 2) in the list, a component (0, 3)
        // goes between the first two.
        auto at = std::upper_bound(running_.begin(), running_.end(), c, [order](const Component* x, const Component* y) {
            return RunsBefore(order, y->Order(), x->seq_, y->seq_);
        });
        running_.insert(at, c);
    }
}

void Scene::UpdateAll() {
    // A component switched off keeps its place in the list and is skipped by the test below, so
    // switching it on needs no new insertion.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = running_[i];
        if (c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) c->Update();
    }
}

void Scene::LateUpdateAll() {
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = running_[i];
        if (c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) c->LateUpdate();
    }
}

void Scene::OnActiveChanged(Object& o, bool nowActive) {
    if (unloading_) return;
    for (auto& c : o.components_) {
        // Components not yet awake are left to AwakePending(), which gives them OnEnable after
        // Awake.
        if (c->destroyed_ || !c->awoken_) continue;
        if (nowActive) {
            if (c->enabled_) EnableComponent(*c);
        } else {
            // Routines die with their object's activity, as a player would expect a scare to stop.
            routines_.StopOwnedBy(c.get());
            DisableComponent(*c);
        }
    }
    if (nowActive) dormantDirty_ = true;
    // Runs before RefreshActive() reaches the children, so components below go dormant again here
    // and wake when their own object reports the change.
    if (nowActive && live_ && (!pendingAwake_.empty() || !dormant_.empty())) AwakePending();
}

void Scene::Destroy(Object& object) {
    if (object.destroyed_) return;
    destroyQueue_.push_back(&object);
}

void Scene::Destroy(Object& object, double afterGameSeconds) {
    if (afterGameSeconds <= 0) return Destroy(object);
    // Measured on the game clock: 2 seconds asked for at 10 fall due in the first EndOfFrame()
    // given 12 or more.
    timedDestroys_.push_back({&object, Time().GameClock() + afterGameSeconds});
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    componentDestroyQueue_.push_back(&component);
}

void Scene::DetachFromParent(Object& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &o), list.end());
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    routines_.StopOwnedBy(&c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    // A component that never woke gets no OnDestroy, so the two stay paired.
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    runningDirty_ = true;
}

void Scene::DestroyNow(Object& o) {
    if (o.destroyed_) return;
    // Children first, as they hang from this one.
    while (!o.children_.empty()) DestroyNow(*o.children_.back());
    for (auto& c : o.components_) DestroyComponentNow(*c);
    o.destroyed_ = true;
    o.activeInHierarchy_ = false;
    DetachFromParent(o);
    o.parent_ = nullptr;
    auto it = std::find_if(objects_.begin(), objects_.end(), [&o](const auto& p) { return p.get() == &o; });
    if (it != objects_.end()) {
        // Moved, not freed: running_ and the other lists may still point at its components, and
        // EndOfFrame() reads destroyed_ through them when it prunes.
        graveyard_.push_back(std::move(*it));
        objects_.erase(it);
    }
}

void Scene::EndOfFrame(double gameClock) {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due <= gameClock) {
            Destroy(*timedDestroys_[i].object);
            // The last entry fills the gap, so i stays put to test it next.
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Destroying may queue more (OnDestroy destroying others): drain until empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        // Taken into a local list because the callbacks may add to the queue while it is walked.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) DestroyComponentNow(*c);
        std::vector<Object*> objs;
        objs.swap(destroyQueue_);
        for (Object* o : objs) DestroyNow(*o);
    }
    if (runningDirty_) {
        std::erase_if(running_, [](const Component* c) { return c->destroyed_; });
        std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_; });
        std::erase_if(pendingAwake_, [](const Component* c) { return c->destroyed_; });
        std::erase_if(dormant_, [](const Component* c) { return c->destroyed_; });
        runningDirty_ = false;
    }
}

}  // namespace ll

namespace ll {

Object* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

Object* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    // The first root with the name decides; another of the same name is not tried. "Root/" gives
    // nullptr, because Object::Find() finds nothing for an empty path.
    for (Object* r : roots_)
        if (r->name_ == root) return slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace ll
