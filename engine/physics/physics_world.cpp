/*
 * Keeps one Bullet collision object for each registered collider and carries state between the
 * engine's objects and Bullet. A fixed step pushes object transforms into Bullet, steps it once,
 * writes the moved dynamic bodies back to their objects, then reports new solid contacts and after
 * them trigger changes. Add and Remove keep the collider lists, the pending events and the Bullet
 * world in agreement, and handlers may call Remove while events are being sent. Ray queries walk a
 * tree of fixed colliders and then test the movers one by one, while capsule queries share one
 * reusable shape and object.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/ray_bvh.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace ll {

namespace {
// Head of a chain linked through previous_: each new world puts itself here and remembers the one
// it displaced.
PhysicsWorld* gCurrent = nullptr;

// Add stores the collider as the user pointer on every object it creates, which is what makes this
// cast valid.
Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

// The one filter shared by rays, sweeps and overlap tests. The mask is matched against the layer
// of the collider's object, and an object without a collider never blocks.
bool Blocks(const btCollisionObject* o, LayerMask mask, const Collider* ignore, bool hitTriggers) {
    const Collider* c = ColliderOf(o);
    if (!c || c == ignore) return false;
    if (c->isTrigger && !hitTriggers) return false;
    return MaskHasLayer(mask, c->Obj().Layer());
}

// Closest-hit sweep that skips filtered colliders and surfaces facing along the motion. The start
// and end must differ, because dir is normalised from their difference; SweepCapsule returns early
// for tiny motions.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    LayerMask mask;
    const Collider* ignore;
    btVector3 dir;
    SweepCallback(const btVector3& a, const btVector3& b, LayerMask m, const Collider* i)
        : ClosestConvexResultCallback(a, b), mask(m), ignore(i), dir((b - a).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, ignore, false);
    }
    // The normal may arrive in the hit object's frame, so it is rotated to world space before
    // being compared with the motion. Returning 1 without calling the base class leaves the
    // closest fraction untouched, so the sweep goes on looking for a surface that does block.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface we are leaving does not stop us (lets a touching capsule slide away).
        if (n.dot(dir) >= -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Gathers every penetrating contact of the query object: whether there was one, the sum of the
// pushes out, and the depth of the deepest.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    LayerMask mask;
    const Collider* ignore;
    bool hit = false;
    btVector3 push{0, 0, 0};
    float deepest = 0;
    const btCollisionObject* self = nullptr;
    OverlapCallback(LayerMask m, const Collider* i) : mask(m), ignore(i) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o == self || Blocks(o, mask, ignore, false);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const float depth = cp.getDistance();
        // Bullet's distance is negative when shapes overlap. Anything shallower than 0.0001 is
        // ignored, so a capsule merely resting against a surface does not count as overlapping.
        if (depth >= -1e-4f) return 0;
        hit = true;
        // Normal points from b towards a; push the query object (a or b) out.
        btVector3 n = cp.m_normalWorldOnB;
        // Bullet may list the query object as either side of the pair. When it is b, the normal
        // points away from it into the other shape and has to be flipped.
        if (b->getCollisionObject() == self) n = -n;
        if (-depth > deepest) deepest = -depth;
        // Pushes add up over contacts, so two contacts 0.05 deep with the same normal give 0.1
        // here; Depenetration scales that back using deepest.
        push += n * (-depth);
        return 0;
    }
};

struct PairCallback : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    // Trigger volumes sit outside the broadphase's pairing (see Add); the direct test still runs.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points that are close but still apart, so only a negative
        // distance counts as an overlap.
        if (cp.getDistance() < 0) touching = true;
        return 0;
    }
};

}  // namespace

// Members are built in this order and destroyed in reverse. The world holds pointers to the four
// objects above it, so it has to stay below them.
struct PhysicsBackend {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    RayBvh fixedTree;  // the level's colliders that do not move by themselves
    // Set whenever a fixed collider is added, removed or moved. The tree's keys are raw pointers
    // to collision objects, so Raycast must rebuild a dirty tree before walking it.
    bool fixedDirty = true;
    // Scratch shape and object for the capsule queries. Each query sets the size again before use,
    // so nothing carries over, but two queries cannot run at the same time. The object is never
    // added to the world.
    ResizableCapsule queryCapsule;
    btCollisionObject queryObject;
    PhysicsBackend() { queryObject.setCollisionShape(&queryCapsule); }
};

PhysicsWorld* PhysicsWorld::Current() { return gCurrent; }

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<PhysicsBackend>()) {
    // If world B is made while A is current, B remembers A, and destroying B makes A current
    // again.
    previous_ = gCurrent;
    gCurrent = this;
    backend_->world.setGravity(ToBt(gravity));
    colliders_.reserve(256);
    // A world made after the scene went live picks up the colliders already there.
    if (Engine::Exists())
        if (Scene* s = Engine::Current().scenes.Active()) AdoptScene(*s);
}

PhysicsWorld::~PhysicsWorld() {
    // Iterates over a copy, because Remove erases from colliders_.
    for (Collider* c : std::vector<Collider*>(colliders_)) Remove(*c);
    if (gCurrent == this) gCurrent = previous_;
}

void PhysicsWorld::AdoptScene(Scene& scene) {
    for (Collider* c : scene.FindComponents<Collider>())
        if (c->IsActiveAndEnabled()) Add(*c);
}

void PhysicsWorld::OnSceneLoaded(Scene& scene) {
    // With no remembered pairs, colliders that already overlap a trigger are reported as entering
    // on the next trigger pass.
    inside_.clear();
    // Makes the first query or trigger pass after loading place the bodies, even if no step has
    // run yet.
    needSync_ = true;
}

void PhysicsWorld::OnSceneUnloading(Scene& scene) {
    // The scene's colliders remove themselves as they are disabled; drop what is left without events.
    for (Collider* c : std::vector<Collider*>(colliders_))
        if (&c->GetScene() == &scene) Remove(*c);
    inside_.clear();
}

// Builds the shape and collision object for a collider and registers both. Adding one twice does
// nothing. Whether it is dynamic, a trigger or a mover is decided here once, so a later change to
// those settings takes effect only after the collider is removed and added again, as RebuildObject
// does.
void PhysicsWorld::Add(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    auto body = std::make_unique<ColliderBody>();
    const Mat4& m = c.Obj().LocalToWorld();
    const Vec3 scale = c.WorldScale();
    switch (c.Shape()) {
        case ColliderShape::Box: {
            auto& b = static_cast<BoxCollider&>(c);
            // Bullet takes half extents: size (2, 1, 2) at scale 1 gives (1, 0.5, 1). The lower
            // bound keeps a flat box from having zero thickness.
            Vec3 half = glm::max(b.size * scale * 0.5f, Vec3(0.001f));
            body->shape = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ColliderShape::Sphere: {
            auto& s = static_cast<SphereCollider&>(c);
            // A sphere cannot be stretched, so the largest scale axis wins: radius 0.5 at scale
            // (1, 2, 1) becomes 1.
            body->shape = std::make_unique<btSphereShape>(std::max(0.001f, s.radius * std::max({scale.x, scale.y, scale.z})));
            break;
        }
        case ColliderShape::Capsule: {
            auto& s = static_cast<CapsuleCollider&>(c);
            const float r = std::max(0.001f, s.radius * std::max(scale.x, scale.z));
            // Bullet's capsule height is the distance between the centres of its end spheres, not
            // the full height. Height 2 with radius 0.5 gives 1, and a capsule shorter than its
            // diameter becomes a sphere.
            const float h = std::max(0.0f, s.height * scale.y - 2 * r);
            body->shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ColliderShape::Character: {
            auto& s = static_cast<CharacterController&>(c);
            auto cap = std::make_unique<ResizableCapsule>();
            // Uses the controller's own sizes without the object's scale. Height 1.8 with radius
            // 0.3 gives a half height of 0.6, since 0.6 + 0.3 is half of 1.8.
            cap->Set(std::max(0.01f, s.radius), std::max(0.0f, s.height * 0.5f - s.radius));
            body->shape = std::move(cap);
            break;
        }
        case ColliderShape::Mesh: {
            auto& mc = static_cast<MeshCollider&>(c);
            mc.Validate();
            if (mc.indices.size() < 3 || mc.vertices.empty()) {
                Log::Warning("MeshCollider on " + c.Obj().Path() + " has no triangles; using a tiny box");
                body->shape = std::make_unique<btBoxShape>(btVector3(0.001f, 0.001f, 0.001f));
                break;
            }
            // Bullet reads the collider's own vertex and index arrays through these pointers
            // rather than copying them, so the arrays must not be resized or freed while the body
            // exists. meshData lives in the body because the shape refers to it.
            body->meshData = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mc.indices.size() / 3), mc.indices.data(), 3 * sizeof(int),
                static_cast<int>(mc.vertices.size()), const_cast<float*>(&mc.vertices[0].x), sizeof(Vec3));
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(body->meshData.get(), true);
            mesh->setLocalScaling(ToBt(scale));
            body->shape = std::move(mesh);
            break;
        }
    }
    // The body sits at the shape's centre; rotation comes from the object, scale is in the shape.
    btTransform t(ToBt(c.Obj().Rotation()), ToBt(Vec3(m * Vec4(c.center, 1))));
    // Mesh vertices are relative to the object's origin, so center is not applied to them.
    // SyncTransforms makes the same distinction.
    if (c.Shape() == ColliderShape::Mesh) t.setOrigin(ToBt(c.Obj().Position()));
    Rigidbody* rb = c.AttachedRigidbody();
    // Triggers, meshes and characters are never simulated, even with a non-kinematic rigidbody;
    // they take the branch below and follow their object.
    const bool dynamic = rb && !rb->isKinematic && !c.isTrigger && c.Shape() != ColliderShape::Mesh &&
                         c.Shape() != ColliderShape::Character;
    if (dynamic) {
        btVector3 inertia(0, 0, 0);
        // Bullet treats zero mass as immovable, so a mass that is not positive falls back to 1.
        const float mass = rb->mass > 0 ? rb->mass : 1.0f;
        body->shape->calculateLocalInertia(mass, inertia);
        // No motion state is given: the start pose comes from info, and later poses are exchanged
        // directly in FixedStep and ReadBackDynamic.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->shape.get(), inertia);
        info.m_startWorldTransform = t;
        info.m_linearDamping = rb->drag;
        info.m_angularDamping = rb->angularDrag;
        info.m_friction = 0.6f;
        auto r = std::make_unique<btRigidBody>(info);
        body->rigid = r.get();
        // Must be set before the body joins the world, since joining hands out the world's
        // gravity. The flag also keeps the setGravity call in each FixedStep from giving it back.
        if (!rb->useGravity) r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->object = std::move(r);
        body->object->setUserPointer(&c);
        backend_->world.addRigidBody(body->rigid);
        if (!rb->useGravity) body->rigid->setGravity(btVector3(0, 0, 0));
    } else {
        body->object = std::make_unique<btCollisionObject>();
        body->object->setCollisionShape(body->shape.get());
        body->object->setWorldTransform(t);
        int flags = body->object->getCollisionFlags();
        if (rb || c.Shape() == ColliderShape::Character) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // A kinematic body must not fall asleep, because its object may move it at any step.
            body->object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->object->setCollisionFlags(flags);
        body->object->setUserPointer(&c);
        // A trigger is tested against the moving colliders by hand each step (UpdateTriggers), so it
        // pairs with nothing in the broadphase: a room full of usable things' spheres resting on
        // the floor would otherwise cost a narrow-phase test each, every step.
        if (c.isTrigger)
            backend_->world.addCollisionObject(body->object.get(), btBroadphaseProxy::SensorTrigger, 0);
        else
            backend_->world.addCollisionObject(body->object.get(), btBroadphaseProxy::DefaultFilter,
                                               btBroadphaseProxy::AllFilter);
    }
    // Recording the matrix now lets SyncTransforms skip this collider until its object moves.
    body->lastWorld = m;
    body->lastScale = scale;
    body->inWorld = true;
    backend_->fixedDirty = true;
    c.body_ = std::move(body);
    colliders_.push_back(&c);
    if (c.isTrigger) triggers_.push_back(&c);
    if (c.IsMover()) movers_.push_back(&c);
}

// Safe to call for a collider that is not registered, and from inside event handlers. Every list
// that may hold the pointer is purged before the body is freed.
void PhysicsWorld::Remove(Collider& c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    std::erase(triggers_, &c);
    std::erase(movers_, &c);
    // Leaving silently: no exit for a collider that is gone or switched off.
    std::erase_if(inside_, [&](const Pair& p) { return p.trigger == &c || p.other == &c; });
    // Events are blanked instead of erased because Deliver may be walking this list by index; it
    // skips entries with a null trigger.
    for (Event& e : events_)
        if (e.pair.trigger == &c || e.pair.other == &c) e.pair.trigger = nullptr;
    backend_->fixedDirty = true;
    std::erase_if(touching_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
    // Blanked for the same reason: UpdateContacts may be partway through this list.
    for (Contact& k : contactEvents_)
        if (k.a == &c || k.b == &c) k.a = nullptr;
    // The Bullet world keeps raw pointers, so the object has to leave it before the body is
    // destroyed.
    if (c.body_ && c.body_->inWorld) {
        if (c.body_->rigid) backend_->world.removeRigidBody(c.body_->rigid);
        else backend_->world.removeCollisionObject(c.body_->object.get());
        c.body_->inWorld = false;
    }
    c.body_.reset();
}

void PhysicsWorld::RebuildObject(Object& o) {
    for (auto& comp : o.Components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()))
            if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) {
                // Removal also forgets the trigger pairs, so a rebuilt collider still inside a
                // trigger is reported as entering again.
                Remove(*c);
                Add(*c);
            }
}

// Places the body at once instead of waiting for the next sync, so queries made right after the
// move see it. Storing lastWorld stops SyncTransforms from repeating the work.
void PhysicsWorld::MoveBody(Collider& c) {
    ColliderBody* b = c.body_.get();
    if (!b) return;
    const Mat4& m = c.Obj().LocalToWorld();
    b->object->setWorldTransform(btTransform(ToBt(c.Obj().Rotation()), ToBt(Vec3(m * Vec4(c.center, 1)))));
    b->lastWorld = m;
    backend_->world.updateSingleAabb(b->object.get());
}

void PhysicsWorld::SyncTransforms() {
    needSync_ = false;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        ColliderBody* b = c->body_.get();
        // Dynamic bodies go the other way: Bullet moves them and ReadBackDynamic updates their
        // objects.
        if (!b || b->rigid) continue;
        const Mat4& m = c->Obj().LocalToWorld();
        // An exact bitwise comparison keeps the cost low for the many colliders that have not
        // moved.
        if (std::memcmp(&m, &b->lastWorld, sizeof(Mat4)) == 0) continue;
        const Vec3 scale = c->WorldScale();
        // Compared with the scale the shape was built at, not last step's, so slow growth adds up
        // until it passes the tolerance and forces a rebuild.
        if (glm::any(glm::greaterThan(glm::abs(scale - b->lastScale), Vec3(1e-4f)))) {
            // Scale changed: a new shape (rare; a door swings, it does not grow).
            Remove(*c);
            Add(*c);
            // Remove closed the gap at i and Add appended to the end, so the next unvisited
            // collider now sits at i. At i = 0 the unsigned value wraps and the loop's increment
            // brings it back to 0.
            --i;
            continue;
        }
        Vec3 origin = c->Shape() == ColliderShape::Mesh ? c->Obj().Position() : Vec3(m * Vec4(c->center, 1));
        b->object->setWorldTransform(btTransform(ToBt(c->Obj().Rotation()), ToBt(origin)));
        b->lastWorld = m;
        // The broadphase keeps its own bounds for each object, and without this queries would look
        // for it in its old place.
        backend_->world.updateSingleAabb(b->object.get());
        if (!c->IsMover()) backend_->fixedDirty = true;  // a fixed thing moved by game code
    }
}

void PhysicsWorld::ReadBackDynamic() {
    for (Collider* c : colliders_) {
        ColliderBody* b = c->body_.get();
        // A sleeping body has not moved, so its object is left alone.
        if (!b || !b->rigid || !b->rigid->isActive()) continue;
        const btTransform& t = b->rigid->getWorldTransform();
        const Quat rot = FromBt(t.getRotation());
        c->Obj().SetRotation(rot);
        // Undoes the centre offset applied when the body was placed. With center (0, 1, 0), scale
        // 2 and no rotation, a body at height 5 puts its object at height 3.
        c->Obj().SetPosition(FromBt(t.getOrigin()) - rot * (c->center * c->WorldScale()));
        // Without this, FixedStep would take the simulated move for a placement by game code.
        b->lastWorld = c->Obj().LocalToWorld();
    }
}

void PhysicsWorld::FixedStep(Scene& scene, float dt) {
    SyncTransforms();
    // gravity is a public field that may change at any time, so it is copied into Bullet on every
    // step.
    backend_->world.setGravity(ToBt(gravity));
    // Dynamic bodies that were placed by game code since the last step start from there.
    for (Collider* c : colliders_) {
        ColliderBody* b = c->body_.get();
        if (!b || !b->rigid) continue;
        const Mat4& m = c->Obj().LocalToWorld();
        if (std::memcmp(&m, &b->lastWorld, sizeof(Mat4)) != 0) {
            b->rigid->setWorldTransform(btTransform(ToBt(c->Obj().Rotation()), ToBt(Vec3(m * Vec4(c->center, 1)))));
            // A sleeping body would otherwise hang where it was put, without falling.
            b->rigid->activate(true);
            b->lastWorld = m;
        }
    }
    // Taken before the step because the solver changes velocities on impact, while UpdateContacts
    // needs the speed at which bodies came in.
    for (Collider* c : colliders_)
        if (ColliderBody* b = c->body_.get(); b && b->rigid) b->velocityBeforeStep = FromBt(b->rigid->getLinearVelocity());
    // Zero substeps makes Bullet advance by exactly dt in one step, with no interpolation or time
    // carried over.
    backend_->world.stepSimulation(dt, 0);
    ReadBackDynamic();
    UpdateContacts();
    UpdateTriggers();
}

// Compares the pairs in contact now with those of the last step and calls onCollisionEnter for the
// new ones. There is no callback for contacts that end.
void PhysicsWorld::UpdateContacts() {
    newContacts_.clear();
    btDispatcher& d = backend_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet keeps contact points for a while as shapes separate. The small positive margin
        // lets a resting body that hovers slightly still count as touching, so it does not report
        // a new hit each time.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() < 0.01f;
        if (!touching) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b || a->isTrigger || b->isTrigger) continue;
        if (a > b) std::swap(a, b);  // one order per pair
        auto speedOf = [](Collider* c) { return c->body_ && c->body_->rigid ? c->body_->velocityBeforeStep : Vec3(0); };
        // Impact speed is the length of the relative velocity. Colliders without a dynamic body
        // count as still, so a body falling at 5 onto a floor reports 5.
        newContacts_.push_back({a, b, glm::length(speedOf(a) - speedOf(b))});
    }
    // New pairs are reported after the scan, so a handler that removes a body cannot upset it.
    std::swap(touching_, newContacts_);
    // After the swap touching_ holds this step's pairs and newContacts_ the previous step's, so a
    // pair found in both is an old contact.
    for (const Contact& c : touching_) {
        if (std::find(newContacts_.begin(), newContacts_.end(), c) != newContacts_.end()) continue;
        Rigidbody* ra = c.a->AttachedRigidbody();
        Rigidbody* rb = c.b->AttachedRigidbody();
        if ((ra && ra->onCollisionEnter) || (rb && rb->onCollisionEnter)) contactEvents_.push_back(c);
    }
    for (size_t i = 0; i < contactEvents_.size(); ++i) {
        // Copied, because a handler can cause Remove to blank the stored entry.
        const Contact c = contactEvents_[i];
        if (!c.a) continue;  // removed by an earlier handler
        if (Rigidbody* r = c.a->AttachedRigidbody(); r && r->onCollisionEnter) r->onCollisionEnter(*c.b, c.speed);
        // The first handler may have removed either collider, so the stored entry is checked again
        // before the second side is told.
        if (!contactEvents_[i].a) continue;
        if (Rigidbody* r = c.b->AttachedRigidbody(); r && r->onCollisionEnter) r->onCollisionEnter(*c.a, c.speed);
    }
    contactEvents_.clear();
}

// Finds the overlapping pairs of triggers and movers, then turns the difference from the last pass
// into events. Exits are queued ahead of enters.
void PhysicsWorld::UpdateTriggers() {
    if (needSync_) SyncTransforms();
    current_.clear();
    for (Collider* t : triggers_) {
        ColliderBody* tb = t->body_.get();
        if (!tb) continue;
        btVector3 tmin, tmax;
        tb->object->getCollisionShape()->getAabb(tb->object->getWorldTransform(), tmin, tmax);
        for (Collider* m : movers_) {
            // A trigger does not react to itself or to another collider on the same object.
            if (m == t || &m->Obj() == &t->Obj()) continue;
            ColliderBody* mb = m->body_.get();
            if (!mb) continue;
            btVector3 mmin, mmax;
            mb->object->getCollisionShape()->getAabb(mb->object->getWorldTransform(), mmin, mmax);
            // Comparing bounds first is cheap and spares the exact test for pairs that are far
            // apart.
            if (!TestAabbAgainstAabb2(tmin, tmax, mmin, mmax)) continue;
            PairCallback cb;
            backend_->world.contactPairTest(tb->object.get(), mb->object.get(), cb);
            if (cb.touching) current_.push_back({t, m});
        }
    }
    events_.clear();
    for (const Pair& p : inside_)
        if (std::find(current_.begin(), current_.end(), p) == current_.end()) events_.push_back({p, false});
    for (const Pair& p : current_)
        if (std::find(inside_.begin(), inside_.end(), p) == inside_.end()) events_.push_back({p, true});
    // Updated before delivery, so that a Remove made by a handler drops its pairs from the list
    // the next pass will compare against.
    inside_.swap(current_);
    Deliver();
}

namespace {
void SendTo(Object& target, Collider& other, bool enter) {
    // Index loop: a handler may add components to the object.
    for (size_t i = 0; i < target.Components().size(); ++i) {
        // Fetched again on each round, since adding a component can move the vector's storage.
        // Components that are disabled hear nothing.
        Component* comp = target.Components()[i].get();
        if (!comp->IsActiveAndEnabled()) continue;
        if (enter) comp->OnTriggerEnter(other);
        else comp->OnTriggerExit(other);
    }
}
}  // namespace

void PhysicsWorld::Deliver() {
    // Handlers may switch colliders off or destroy objects; Remove() blanks the events that concern
    // them, so each event is checked again just before it is sent.
    for (size_t i = 0; i < events_.size(); ++i) {
        // The trigger's object is told first, then the other one. The stored event is read again
        // in between, because the first handler may have removed either collider.
        Pair p = events_[i].pair;
        if (!p.trigger) continue;
        const bool enter = events_[i].enter;
        SendTo(p.trigger->Obj(), *p.other, enter);
        if (!events_[i].pair.trigger) continue;
        SendTo(p.other->Obj(), *p.trigger, enter);
    }
    events_.clear();
}

namespace {

// Ray against one sphere; a ray that starts inside does not hit (as with every shape here).
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    // Solves t*t + 2bt + cc = 0 for the nearer root, which needs d to have unit length. From (0,
    // 0, -5) along +z to a unit sphere at the origin, b = -5, cc = 24 and disc = 1, so t = 4. A
    // positive b means the sphere lies behind.
    const Vec3 m = o - c;
    const float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc < 0) return false;
    const float disc = b * b - cc;
    if (disc < 0 || b > 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// Shapes are tested exactly in their own frame; the broadphase only hands over candidates.
bool RayShape(const btCollisionObject* co, Vec3 origin, Vec3 dir, float& t, Vec3& normal) {
    const btTransform& xf = co->getWorldTransform();
    const btMatrix3x3& basis = xf.getBasis();
    // The transposed rotation is its inverse. The transform carries no scale, so distances along
    // the ray are the same in both frames and t needs no conversion.
    const Vec3 o = FromBt(basis.transpose() * (ToBt(origin) - xf.getOrigin()));
    const Vec3 d = FromBt(basis.transpose() * ToBt(dir));
    const btCollisionShape* shape = co->getCollisionShape();
    Vec3 n(0);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const Vec3 h = FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            // Slab test: the ray is inside the box between the latest entry and the earliest exit
            // over the three axes. With half size 1, starting at x = -3 and heading along +x, it
            // enters at 2 and leaves at 4.
            float tmin = -1e30f, tmax = 1e30f;
            int axis = -1;
            for (int k = 0; k < 3; ++k) {
                // A ray parallel to a pair of faces either misses outright or is not limited by
                // them; this also avoids dividing by zero.
                if (std::abs(d[k]) < 1e-9f) {
                    if (o[k] < -h[k] || o[k] > h[k]) return false;
                    continue;
                }
                float t1 = (-h[k] - o[k]) / d[k], t2 = (h[k] - o[k]) / d[k];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tmin) tmin = t1, axis = k;
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            // A negative entry means the ray starts inside the box or the box is behind it.
            if (axis < 0 || tmin < 0) return false;
            t = tmin;
            // The face that was entered last is the one hit, and its normal points against the
            // ray.
            n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(shape)->getRadius();
            if (!RaySphere(o, d, Vec3(0), r, t)) return false;
            n = (o + d * t) / r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            const float r = cap->getRadius(), hh = cap->getHalfHeight();
            // Inside (nearest point of the axis closer than the radius): no hit.
            const Vec3 nearest(0, std::clamp(o.y, -hh, hh), 0);
            if (glm::dot(o - nearest, o - nearest) < r * r) return false;
            float best = 1e30f;
            const float a = d.x * d.x + d.z * d.z;
            // A ray along the capsule's axis never crosses the side wall, so only the end spheres
            // can be hit.
            if (a > 1e-12f) {
                const float b = o.x * d.x + o.z * d.z, c = o.x * o.x + o.z * o.z - r * r;
                const float disc = b * b - a * c;
                if (disc >= 0) {
                    const float tc = (-b - std::sqrt(disc)) / a;
                    const float y = o.y + d.y * tc;
                    // The quadratic describes an endless cylinder; a hit beyond the straight
                    // section is left to the end spheres.
                    if (tc >= 0 && y >= -hh && y <= hh) {
                        best = tc;
                        n = Vec3(o.x + d.x * tc, 0, o.z + d.z * tc) / r;
                    }
                }
            }
            // The nearest of the side and the two end spheres wins. With radius 0.5 and half
            // height 1, a ray straight down from height 5 meets the upper sphere at 3.5 and the
            // lower at 5.5, so 3.5 is kept.
            for (float endY : {-hh, hh}) {
                float ts;
                if (RaySphere(o, d, Vec3(0, endY, 0), r, ts) && ts < best) {
                    best = ts;
                    n = (o + d * ts - Vec3(0, endY, 0)) / r;
                }
            }
            if (best >= 1e29f) return false;
            t = best;
            break;
        }
        default:
            return false;  // meshes go through Bullet's own test
    }
    normal = FromBt(basis * ToBt(n));
    return true;
}

// One candidate: exact shapes here, meshes through Bullet's triangle test.
bool HitObject(const btCollisionObject* co, Vec3 origin, Vec3 dir, float maxT, float& t, Vec3& n) {
    // RayShape knows nothing of maxT, so the caller has to reject hits beyond its limit.
    if (co->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return RayShape(co, origin, dir, t, n);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxT);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(co),
                                    co->getCollisionShape(), co->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    // Bullet gives the hit as a fraction of the segment, which is maxT long: 0.25 of 40 is a
    // distance of 10.
    t = cb.m_closestHitFraction * maxT;
    n = FromBt(cb.m_hitNormalWorld);
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
    hit = RaycastHit{};
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (!(maxDistance > 0) || mask == 0) return false;
    if (needSync_) SyncTransforms();
    const float len = glm::length(ray.direction);
    if (!(len > 1e-6f) || !std::isfinite(len) || !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z)) return false;
    const Vec3 dir = ray.direction / len;
    // The cap keeps the end point finite when a caller passes an infinite distance.
    float bestT = std::min(maxDistance, 1e5f);
    const btCollisionObject* best = nullptr;
    Vec3 bestNormal(0);
    // Returns the new limit: the hit distance if this object was hit, otherwise the limit
    // unchanged. Each hit thus shortens the search for everything tested after it.
    auto test = [&](const btCollisionObject* co, float limit) {
        float t;
        Vec3 n;
        if (Blocks(co, mask, nullptr, queriesHitTriggers) && HitObject(co, ray.origin, dir, limit, t, n) && t <= limit) {
            best = co;
            bestNormal = n;
            return t;
        }
        return limit;
    };
    if (backend_->fixedDirty) RebuildFixedTree();
    backend_->fixedTree.Walk(ray.origin, dir, bestT, [&](const void* key, float limit) {
        return test(static_cast<const btCollisionObject*>(key), limit);
    });
    // Things that move are few: each is checked on its own.
    for (Collider* c : movers_) {
        const btCollisionObject* co = c->body_ ? c->body_->object.get() : nullptr;
        if (!co) continue;
        btVector3 mn, mx;
        co->getCollisionShape()->getAabb(co->getWorldTransform(), mn, mx);
        btScalar lambda = 1;
        btVector3 normal;
        // The segment ends at the best hit so far, so movers beyond it are dropped by their bounds
        // alone.
        const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * bestT);
        // An origin within the bounds still needs the exact test, because bounds are larger than a
        // round or rotated shape and the ray may start in an empty corner.
        if (!btRayAabb(from, to, mn, mx, lambda, normal) && !TestPointAgainstAabb2(mn, mx, from)) continue;
        bestT = test(co, bestT);
    }
    if (!best) return false;
    hit.collider = ColliderOf(best);
    hit.object = &hit.collider->Obj();
    hit.distance = bestT;
    hit.point = ray.origin + dir * bestT;
    hit.normal = bestNormal;
    return true;
}

// Leaves out dynamic bodies and movers, whose bounds would go stale as they move. The key stored
// with each box is the collision object that Raycast's callback casts back.
void PhysicsWorld::RebuildFixedTree() {
    RayBvh& tree = backend_->fixedTree;
    tree.Clear();
    for (Collider* c : colliders_) {
        const ColliderBody* b = c->body_.get();
        if (!b || b->rigid || std::find(movers_.begin(), movers_.end(), c) != movers_.end()) continue;
        btVector3 mn, mx;
        b->shape->getAabb(b->object->getWorldTransform(), mn, mx);
        tree.Add(FromBt(mn), FromBt(mx), b->object.get());
    }
    tree.Build();
    backend_->fixedDirty = false;
}

bool PhysicsWorld::CheckCapsule(Vec3 bottom, Vec3 top, float radius, LayerMask mask, const Collider* ignore) {
    if (needSync_) SyncTransforms();
    // bottom and top are the centres of the end spheres. Centres at heights 0.5 and 1.5 with
    // radius 0.5 cover 0 to 2. Only their midpoint and distance are used and the capsule stands
    // upright, so one should be directly above the other.
    const Vec3 mid = (bottom + top) * 0.5f;
    backend_->queryCapsule.Set(std::max(0.001f, radius), glm::length(top - bottom) * 0.5f);
    backend_->queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(mid)));
    OverlapCallback cb(mask, ignore);
    cb.self = &backend_->queryObject;
    backend_->world.contactTest(&backend_->queryObject, cb);
    return cb.hit;
}

Vec3 PhysicsWorld::Depenetration(Vec3 centre, float radius, float halfHeight, LayerMask mask, const Collider* ignore) {
    backend_->queryCapsule.Set(std::max(0.001f, radius), std::max(0.0f, halfHeight));
    backend_->queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(mask, ignore);
    cb.self = &backend_->queryObject;
    backend_->world.contactTest(&backend_->queryObject, cb);
    if (!cb.hit) return Vec3(0);
    Vec3 push = FromBt(cb.push);
    const float l = glm::length(push);
    // Caps the push at the deepest contact: two contacts 0.05 deep along one normal sum to 0.1 and
    // are scaled back to 0.05.
    if (l > cb.deepest && l > 0) push *= cb.deepest / l;  // several contacts along one normal
    return push;
}

bool PhysicsWorld::SweepCapsule(Vec3 from, Vec3 to, float radius, float halfHeight, LayerMask mask,
                                const Collider* ignore, float& fraction, Vec3& normal) {
    // These values stand when nothing is hit, so a caller can scale its motion by fraction either
    // way. For a motion of length 2, a fraction of 0.25 means the capsule is stopped after 0.5.
    fraction = 1;
    normal = Vec3(0);
    if (glm::length(to - from) < 1e-6f) return false;
    backend_->queryCapsule.Set(std::max(0.001f, radius), std::max(0.0f, halfHeight));
    const btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), mask, ignore);
    backend_->world.convexSweepTest(&backend_->queryCapsule, a, b, cb, 0.0f);
    if (!cb.hasHit()) return false;
    fraction = cb.m_closestHitFraction;
    normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    return true;
}

}  // namespace ll
