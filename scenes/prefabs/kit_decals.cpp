#include "scenes/prefabs/kit_decals.h"

#include "engine/core/object.h"

namespace ll::kit {

namespace {
constexpr float kLift = 0.003f;  // off the surface: well above the depth buffer's step at any distance seen
}

Object& Decal(Scene& s, Object& parent, const DecalSpec& spec) {
    Object& o = s.Create(spec.name, &parent);
    // The seed turns a stain on the floor (on a wall, drips must still run down).
    const float extraTurn = spec.on == Facing::Floor ? static_cast<float>((spec.seed * 37u) % 360u) : 0.0f;
    if (spec.on == Facing::Floor) {
        o.SetLocalPosition(spec.at + Vec3(0, kLift, 0));
        o.SetLocalRotation(EulerDeg(0, spec.yaw + extraTurn, 0) * EulerDeg(90, 0, 0));
    } else {
        const Quat turn = EulerDeg(0, spec.yaw, 0);
        o.SetLocalPosition(spec.at + turn * Vec3(0, 0, -kLift));
        o.SetLocalRotation(turn);
    }
    o.SetLocalScale({spec.size.x, spec.size.y, 1});
    MeshRenderer& r = o.AddComponent<MeshRenderer>(MeshKind::Quad, spec.color, spec.kind);
    r.castShadows = false;
    return o;
}

}  // namespace ll::kit
