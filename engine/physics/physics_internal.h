#pragma once
// Bullet records behind the colliders; included only by engine/physics sources.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/math.h"

namespace ll {

class Collider;

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A capsule whose radius and height can change without a new shape (crouching, queries).
class ResizableCapsule : public btCapsuleShape {
public:
    ResizableCapsule() : btCapsuleShape(0.5f, 1.0f) {}
    void Set(float radius, float halfHeight) {
        m_implicitShapeDimensions.setValue(radius, halfHeight, radius);
        m_collisionMargin = radius;  // a capsule's whole radius is its margin
    }
};

struct ColliderBody {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for dynamic colliders
    btRigidBody* rigid = nullptr;               // set when dynamic
    Mat4 lastWorld{0.0f};                        // object matrix the body was last placed with
    Vec3 lastScale{0, 0, 0};
    Vec3 velocityBeforeStep{0, 0, 0};           // dynamic bodies: how fast they came in
    bool inWorld = false;
};

}  // namespace ll
