#pragma once
// The physics world of the running scene, plugged into the engine as a system: it keeps a body
// for every enabled collider, steps dynamic bodies at the fixed step, moves static and kinematic
// bodies with their objects, and sends trigger enter/exit to the components of both objects.
// A collider disabled (or destroyed) while inside a trigger leaves it silently: no exit arrives
// for it later and nothing arrives while it is disabled; enabled again inside, it enters again.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace ll {

class Collider;
class Rigidbody;
struct RaycastHit;
struct PhysicsBackend;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of this process (the last one made and still alive), or nullptr.
    static PhysicsWorld* Current();

    Vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = false;

    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void FixedStep(Scene& scene, float dt) override;

    // Moves every static and kinematic body to its object now (done at each step anyway).
    void SyncTransforms();
    // One trigger pass without stepping bodies (tests and the step itself).
    void UpdateTriggers();

    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
    bool CheckCapsule(Vec3 bottom, Vec3 top, float radius, LayerMask mask, const Collider* ignore);
    // Sweep of an upright capsule for the character: first blocking hit along motion.
    bool SweepCapsule(Vec3 from, Vec3 to, float radius, float halfHeight, LayerMask mask, const Collider* ignore,
                      float& fraction, Vec3& normal);
    // Deepest push that takes an upright capsule out of solid colliders (zero if free).
    Vec3 Depenetration(Vec3 centre, float radius, float halfHeight, LayerMask mask, const Collider* ignore);

    size_t BodyCount() const { return colliders_.size(); }

    // Called by colliders and rigid bodies.
    void Add(Collider& c);
    void Remove(Collider& c);
    void RebuildObject(Object& o);
    void MoveBody(Collider& c);  // the character moved itself

private:
    void AdoptScene(Scene& scene);
    void ReadBackDynamic();
    void Deliver();
    void RebuildFixedTree();

    std::unique_ptr<PhysicsBackend> backend_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> triggers_;
    std::vector<Collider*> movers_;
    struct Pair {
        Collider* trigger;
        Collider* other;
        bool operator==(const Pair&) const = default;
    };
    std::vector<Pair> inside_;   // pairs overlapping after the last pass
    std::vector<Pair> current_;  // scratch for the pass
    struct Event {
        Pair pair;
        bool enter;
    };
    std::vector<Event> events_;
    struct Contact {
        Collider* a;
        Collider* b;
        float speed;
        bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
    };
    std::vector<Contact> touching_;     // solid pairs in contact after the last step
    std::vector<Contact> newContacts_;  // scratch
    std::vector<Contact> contactEvents_;
    void UpdateContacts();
    bool needSync_ = true;
    PhysicsWorld* previous_ = nullptr;
};

}  // namespace ll
