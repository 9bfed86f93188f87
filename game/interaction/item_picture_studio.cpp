/*
 * Builds one small photo set per item or note code, once, on the first Update. Build walks the
 * scene's Interact components and picks the first thing for each usable code; Shoot copies its
 * renderers to a spot of their own, measures them and places a camera and a lamp to suit. The
 * camera's target is the hub's picture name for the code, so the hub must sit on the same object
 * as the studio.
 */
#include "game/interaction/item_picture_studio.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"

namespace ll {

void ItemPictureStudio::Update() {
    if (built_) return;
    built_ = true;  // after every Start: the hub's picture names and the things are in place
    Build();
}

void ItemPictureStudio::Build() {
    auto* hub = Obj().Get<Zudevede>();
    if (!hub) return;
    float x = 0;
    for (Interact* it : GetScene().FindComponents<Interact>(true)) {
        if (it->interactType != InteractType::ItemPickUp && it->interactType != InteractType::NotePickUp) continue;
        const int code = it->TextCode;
        // Shoot indexes ItemPictures with this code unchecked, so codes outside the list must stop
        // here.
        if (code < 0 || static_cast<size_t>(code) >= hub->ItemPictures.size()) continue;
        // Several things may share a code; the first one found supplies the picture.
        if (std::find(codes_.begin(), codes_.end(), code) != codes_.end()) continue;
        codes_.push_back(code);
        Shoot(it->Obj(), code, origin + Vec3(x, 0, 0));
        // Sets stand 4 units apart: the first at origin, the third 8 units along x.
        x += 4;
    }
}

void ItemPictureStudio::Shoot(Object& thing, int code, Vec3 at) {
    Scene& scene = GetScene();
    Object& set = scene.Create("Picture " + std::to_string(code), &Obj());
    set.SetPosition(at);
    set.SetLayer(kPictureLayer);

    // The model as it stands under the thing, without the thing's own place and turn.
    std::vector<MeshRenderer*> parts;
    thing.GetAllInChildren<MeshRenderer>(parts);
    // The inverse strips the thing's place, turn and scale from each part; the scale is then
    // multiplied back in. For a thing scaled 0.1, a part 2 units beside its centre in local terms
    // ends up 0.2 away.
    const Mat4 toThing = glm::inverse(thing.LocalToWorld());
    Vec3 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* part : parts) {
        Mat4 local = toThing * part->Obj().LocalToWorld();
        // The thing's own scale stays: a key is small, a note is a sheet.
        local = glm::scale(Mat4(1.0f), thing.LocalScale()) * local;
        Vec3 scale, translation, skew;
        Vec4 perspective;
        Quat rotation;
        // A matrix that cannot be split, such as one with a zero scale, leaves its part out of the
        // picture.
        if (!glm::decompose(local, scale, rotation, translation, skew, perspective)) continue;
        Object& copy = scene.Create(part->Obj().Name(), &set);
        copy.SetLayer(kPictureLayer);
        copy.SetLocalPosition(translation);
        copy.SetLocalRotation(rotation);
        copy.SetLocalScale(scale);
        auto& r = part->shape ? copy.AddComponent<MeshRenderer>(part->shape, part->color, part->surface)
                              : copy.AddComponent<MeshRenderer>(part->mesh, part->color, part->surface);
        r.surfaceScale = part->surfaceScale;
        r.emission = part->emission;
        r.emissionStrength = part->emissionStrength;
        r.castShadows = false;
        // Takes each part as an unturned box one unit wide times its scale: a scale of 0.2 in x
        // reaches 0.1 to either side.
        const Vec3 half = 0.5f * glm::abs(scale);
        lo = glm::min(lo, translation - half);
        hi = glm::max(hi, translation + half);
    }
    // lo and hi still hold their starting values if no part was copied, so lo.x is the larger and
    // no camera is made.
    if (lo.x > hi.x) return;  // nothing to show

    // Framed from the front and a little above, filling most of the picture.
    const Vec3 centre = at + 0.5f * (lo + hi);
    const float radius = std::max(0.02f, 0.5f * glm::length(hi - lo));
    const float fov = 30;
    // The distance at which a sphere of this radius fits the view, plus 15 percent. At 30 degrees
    // that is about 4.3 times the radius, so a radius of 0.1 puts the camera 0.43 away.
    const float distance = radius / std::tan(0.5f * fov * kDeg2Rad) * 1.15f;
    const Vec3 from = centre + glm::normalize(Vec3(0.25f, 0.7f, -1.0f)) * distance;
    Object& eye = scene.Create("Camera", &set);
    eye.SetLayer(kPictureLayer);
    eye.SetPosition(from);
    eye.SetRotation(LookRotation(glm::normalize(centre - from)));
    auto& cam = eye.AddComponent<Camera>();
    cam.fieldOfView = fov;
    // Both clip planes scale with the distance, so a tiny key close to the camera is framed like a
    // large thing.
    cam.nearClip = distance * 0.05f;
    cam.farClip = distance * 4;
    cam.cullingMask = LayerBit(kPictureLayer);
    cam.targetPicture = Obj().Get<Zudevede>()->ItemPictures[static_cast<size_t>(code)];
    cam.targetWidth = cam.targetHeight = pictureSize;
    Object& lamp = scene.Create("Lamp", &set);
    lamp.SetPosition(from + Vec3(0, distance * 0.5f, 0));
    lamp.AddComponent<Light>(LightKind::Point, Color{1, 0.96f, 0.9f, 1}, 1.4f, distance * 4);
}

}  // namespace ll
