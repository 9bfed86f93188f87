#include "scenes/prefabs/kit_decals.h"

#include "engine/core/object.h"

namespace ll::kit {

namespace {
constexpr float kLift = 0.003f;  // off the surface: well above the depth buffer's step at any distance seen
}

Object& Decal(Scene& s, Parent parent, const DecalDesc& desc) {
    Object& o = s.Create(desc.name, parent.object);
    // The seed turns a stain on the floor (on a wall, drips must still run down).
    const float extraTurn = desc.on == Facing::Floor ? static_cast<float>((desc.seed * 37u) % 360u) : 0.0f;
    if (desc.on == Facing::Floor) {
        o.SetLocalPosition(desc.at + Vec3(0, kLift, 0));
        o.SetLocalRotation(EulerDeg(0, desc.yaw + extraTurn, 0) * EulerDeg(90, 0, 0));
    } else {
        const Quat turn = EulerDeg(0, desc.yaw, 0);
        o.SetLocalPosition(desc.at + turn * Vec3(0, 0, -kLift));
        o.SetLocalRotation(turn);
    }
    o.SetLocalScale({desc.size.x, desc.size.y, 1});
    MeshRenderer& r = o.AddComponent<MeshRenderer>(MeshKind::Quad, desc.color, desc.kind);
    r.castShadows = false;
    return o;
}

}  // namespace ll::kit
