#include "scenes/prefabs/kit_parts.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_shapes.h"

namespace ll::kit {

// Steps round a rounded edge: a centimetre or less (window bars, plates, a door's slab) reads the
// same as one bevel smoothed by its normals, at a fifth of the triangles of three steps; a cushion
// or a tub's rim keeps its curve.
namespace {
int RoundingSteps(float round) { return round <= 0.01f ? 1 : (round <= 0.03f ? 2 : 3); }
}  // namespace

MeshHandle RoundedBox(Vec3 size, float round, int segments) {
    char key[96];
    std::snprintf(key, sizeof key, "rounded box %.4f %.4f %.4f %.4f %d", size.x, size.y, size.z, round, segments);
    return MeshCache::Get(key, [=] { return BuildRoundedBox(size, round, segments); });
}

Object& Add(Scene& s, Parent parent, const Part& p) {
    Object& o = s.Create(p.name, parent.object);
    o.SetLocalPosition(p.at);
    if (p.turn != Vec3(0.0f)) o.SetLocalRotation(EulerDeg(p.turn.x, p.turn.y, p.turn.z));
    MeshRenderer* r = nullptr;
    Vec3 boundsCentre(0.0f), boundsSize = p.size;
    if (p.mesh) {
        o.SetLocalScale(p.size);
        r = &o.AddComponent<MeshRenderer>(p.mesh, p.material.color, p.material.surface);
        boundsCentre = p.mesh->BoundsCentre();
        boundsSize = p.mesh->BoundsSize();
    } else if (p.round > 0) {
        // Rounded boxes are built at their size, so the rounding stays round.
        r = &o.AddComponent<MeshRenderer>(RoundedBox(p.size, p.round, RoundingSteps(p.round)), p.material.color, p.material.surface);
    } else {
        o.SetLocalScale(p.size);
        r = &o.AddComponent<MeshRenderer>(p.kind, p.material.color, p.material.surface);
        boundsSize = Vec3(1.0f);
        if (p.kind == MeshKind::Cylinder || p.kind == MeshKind::Capsule) boundsSize.y = 2;
    }
    r->surfaceScale = p.material.scale;
    r->grime = p.material.grime;
    r->emission = p.material.glowColor;
    r->emissionStrength = p.material.glow;
    r->seed = p.seed;
    r->castShadows = p.shadow == Shadow::Cast && p.material.glow <= 0;
    if (p.solid == Solid::Bounds) {
        // The collider is a box round the drawn shape; off-centre shapes get it on a child.
        if (glm::length(boundsCentre) < 1e-4f) {
            o.AddComponent<BoxCollider>(boundsSize);
        } else {
            Object& c = s.Create("Collider", &o);
            c.SetLocalPosition(boundsCentre);
            c.AddComponent<BoxCollider>(boundsSize);
        }
    }
    return o;
}

Object& PointLight(Scene& s, Parent parent, const LightDesc& desc) {
    Object& o = s.Create(desc.name, parent.object);
    o.SetLocalPosition(desc.at);
    o.AddComponent<Light>(LightKind::Point, desc.color, desc.intensity, desc.range);
    return o;
}

Object& Root(Scene& s, Parent parent, const Place& place, const char* defaultName) {
    Object& o = s.Create(place.name.empty() ? defaultName : place.name, parent.object);
    o.SetLocalPosition(place.at);
    if (place.yaw != 0) o.SetLocalRotation(EulerDeg(0, place.yaw, 0));
    return o;
}

}  // namespace ll::kit
