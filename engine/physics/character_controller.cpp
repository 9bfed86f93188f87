#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace ll {

Vec3 CharacterController::FeetPosition() const {
    return Obj().TransformPoint(center) - Vec3(0, height * 0.5f, 0);
}

namespace {

struct Slid {
    Vec3 pos;
    CollisionFlags flags;
};

// Sweep-and-slide of an upright capsule: up to four bends along what it meets. wasGrounded says
// whether the capsule stood on something before this move: only then may it ride up a low ledge.
Slid SweepSlide(PhysicsWorld& w, const CharacterController& self, Vec3 pos, Vec3 motion, float r, float halfH,
                float cosLimit, bool wasGrounded) {
    Slid out{pos, {}};
    Vec3 remaining = motion;
    for (int iter = 0; iter < 4; ++iter) {
        const float len = glm::length(remaining);
        if (len < 1e-5f) break;
        float fraction;
        Vec3 normal;
        if (!w.SweepCapsule(out.pos, out.pos + remaining, r, halfH, self.collisionMask, &self, fraction, normal)) {
            out.pos += remaining;
            break;
        }
        // Stop a skin short of the surface.
        const float travel = std::max(0.0f, fraction * len - self.skinWidth);
        out.pos += remaining * (travel / len);
        Vec3 rest = remaining * (1.0f - travel / len);
        // Where the capsule touched: on its lower sphere, the contact is one radius against the normal.
        const float feet = out.pos.y - halfH - r;
        const float contactY = out.pos.y - halfH - normal.y * r;
        const bool floor = normal.y >= cosLimit;
        const bool ceiling = normal.y <= -0.7f;
        // A doorstep or a stair: only walking into it from the ground climbs it. In the air, or
        // moving off it, an edge under the round bottom is something to slide off, not to stand on.
        const bool ledge = !floor && wasGrounded && normal.y > 0.05f && contactY < feet + self.stepOffset &&
                           rest.x * normal.x + rest.z * normal.z < 0;
        if (floor || ledge) out.flags.below = true;
        else if (ceiling) out.flags.above = true;
        else out.flags.sides = true;

        Vec3 slideNormal = normal;
        // Walking into a walkable slope: the small press that keeps us on the floor would, slid
        // along the slope, push us back down it faster than a start from standing climbs it.
        if (floor && rest.y < 0 && rest.x * normal.x + rest.z * normal.z < 0) rest.y = 0;
        bool noClimb = false;
        if (ledge) {
            // The round bottom rides up over the edge; falling does not pull us back off it.
            rest.y = std::max(rest.y, 0.0f);
        } else if (!floor && !ceiling) {
            if (normal.y > 0.05f && rest.y < 0) {
                // Falling onto an edge or a steep slope: slide down and off it along the contact.
                noClimb = true;
            } else {
                // Walls are vertical to the slide: never climb a wall by sliding up it.
                slideNormal = glm::normalize(Vec3(normal.x, 0, normal.z) + Vec3(0, 1e-6f, 0));
            }
        }
        const float into = glm::dot(rest, slideNormal);
        if (into < 0) {
            // Only what pushes into the surface is taken away; moving off it stays free.
            rest -= into * slideNormal;
            if (noClimb) rest.y = std::min(rest.y, 0.0f);
        } else if (travel <= 0) {
            // Already touching and not pushing into it: the sweep keeps meeting the same surface,
            // so step a skin clear of it first (if that space is free).
            float f;
            Vec3 n;
            const Vec3 clear = normal * self.skinWidth;
            if (!w.SweepCapsule(out.pos, out.pos + clear, r, halfH, self.collisionMask, &self, f, n)) out.pos += clear;
        }
        remaining = rest;
        // A floor we land on takes the fall; we keep the horizontal part.
        if (floor && remaining.y < 0) remaining.y = 0;
    }
    return out;
}

}  // namespace

CollisionFlags CharacterController::Move(Vec3 motion) {
    Object& o = Obj();
    PhysicsWorld* w = IsActiveAndEnabled() ? PhysicsWorld::Current() : nullptr;
    if (!w || !Body()) {
        o.SetPosition(o.Position() + motion);
        grounded_ = false;
        return {};
    }
    const float r = std::max(0.01f, radius);
    const float halfH = std::max(0.0f, height * 0.5f - r);
    const float cosLimit = std::cos(slopeLimit * kDeg2Rad);
    Vec3 pos = o.TransformPoint(center);

    // Out of anything we start inside (a door swung into us, we stood up under a shelf).
    for (int i = 0; i < 3; ++i) {
        Vec3 push = w->Depenetration(pos, r, halfH, collisionMask, this);
        if (glm::dot(push, push) < 1e-10f) break;
        pos += push * 1.01f;
    }

    const Slid result = SweepSlide(*w, *this, pos, motion, r, halfH, cosLimit, grounded_);
    grounded_ = result.flags.below;
    o.SetPosition(result.pos - (o.Rotation() * center));
    w->MoveBody(*this);
    return result.flags;
}

bool CharacterController::CanResizeTo(float newHeight) const {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return true;
    const float r = std::max(0.01f, radius);
    const Vec3 feet = FeetPosition();
    const float h = std::max(newHeight, 2 * r);
    // A hair above the floor so standing on it does not count.
    const Vec3 bottom = feet + Vec3(0, r + skinWidth, 0), top = feet + Vec3(0, h - r, 0);
    return !w->CheckCapsule(bottom, glm::max(top, bottom), r, collisionMask, this);
}

void CharacterController::SetHeight(float newHeight) {
    const Vec3 feetLocal = center - Vec3(0, height * 0.5f, 0);
    height = std::max(newHeight, 2 * radius);
    center = feetLocal + Vec3(0, height * 0.5f, 0);
    ShapeChanged();
}

}  // namespace ll
