/*
 * Each builder here makes an object under the given parent, places it, then adds what it needs to
 * be seen, hit and animated. It returns the object or the behaviour that a chapter script will
 * talk to. The hinged props share two helpers: one gives the hinge an animator with a resting
 * state, the other makes the turning clips that are added as further states. Turns go on the hinge
 * object and the visible leaf hangs below it, so the leaf swings about its edge. The scene owns
 * everything created, and the returned references and pointers are only for use.
 */
#include "scenes/prefabs/world_props.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/chapters/doll_rotate.h"
#include "game/chapters/flicker.h"
#include "game/chapters/rotate_cube.h"
#include "game/interaction/doors.h"
#include "game/interaction/hitable.h"
#include "game/interaction/is_visible.h"
#include "game/interaction/simple_open_close.h"
#include "game/interaction/trigger.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

namespace {
// Two keys, at 0 and at seconds, turn about Y alone. A clip should begin at the angle the hinge
// already has, or the door jumps when it starts.
AnimationClipRef Turn(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name, seconds);
    clip->EulerKeys("", {{0, {0, from, 0}}, {seconds, {0, to, 0}}});
    return clip;
}

// A hinge object turned to yaw whose animator turns it further (relative to its rest).
Animator& HingeAnimator(Object& hinge, float yaw) {
    // The keys hold the hinge's whole local yaw, not an offset from it. Every further clip must
    // therefore include yaw in its angles, as SwingDoor does.
    auto& anim = hinge.AddComponent<Animator>();
    auto rest = std::make_shared<AnimationClip>("Closed", 0.0f);
    rest->EulerKeys("", {{0, {0, yaw, 0}}});
    anim.AddState("Closed", rest);
    return anim;
}
}  // namespace

AudioSource& LampBuzz(Object& lamp) {
    // A source already on the lamp is returned untouched, so none of the settings below are forced
    // on it.
    if (AudioSource* own = lamp.Get<AudioSource>()) return *own;
    auto& buzz = lamp.AddComponent<AudioSource>();
    buzz.spatialBlend = 1;
    buzz.minDistance = 0.6f;
    buzz.maxDistance = 14;
    // The figure agrees with an inverse-distance falloff: 0.6 / (0.6 + 2.5 * 4.4) is about 0.05.
    buzz.rolloff = 2.5f;  // about -26 dB five metres off: the hum belongs to its lamp
    buzz.volume = 0.8f;
    buzz.outputGroup = MixerGroup::SE;
    return buzz;
}

Flicker& FlickerLamp(Scene& s, Parent parent, const FlickerLampDesc& desc) {
    const bool autoStart = desc.start == FlickerStart::OnItsOwn, detectEnemy = desc.enemy == NearEnemy::Flickers;
    Object& lamp = PointLight(s, parent, {.name = desc.name, .at = desc.at, .intensity = desc.intensity, .range = 6});
    auto& bulb = s.Create("Bulb", &lamp);
    bulb.SetLocalScale(Vec3(0.12f));
    auto& glow = bulb.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{1, 0.9f, 0.7f, 1});
    glow.emission = {1, 0.85f, 0.6f, 1};
    glow.emissionStrength = 1;
    // The bulb sits exactly at the point light, so a sphere that cast shadows would enclose the
    // light and could darken the room.
    glow.castShadows = false;
    LampBuzz(lamp);
    Flicker& f = lamp.AddComponent<Flicker>();
    // Both flags are set after the component has been added, so its constructor cannot see them.
    f.autoStart = autoStart;
    f.detectEnemy = detectEnemy;
    return f;
}

Trigger& TriggerVolume(Scene& s, Parent parent, const TriggerDesc& desc) {
    Object& o = s.Create(desc.name, parent.object);
    o.SetLocalPosition(desc.at);
    o.SetLayer(2);  // rays pass through it
    o.AddComponent<BoxCollider>(desc.size, true);
    Trigger& t = o.AddComponent<Trigger>();
    // Only Follows sets the flag. With the default Once it is false and the volume latches.
    t.Permanent = desc.latch == Latch::Follows;
    return t;
}

Object& SwingDoor(Scene& s, const std::string& name, Vec3 hinge, float yaw, float width, Object* parent) {
    Object& h = s.Create(name, parent);
    h.SetLocalPosition(hinge);
    h.SetLocalEulerDeg({0, yaw, 0});
    Animator& anim = HingeAnimator(h, yaw);
    // With yaw 90 the clip runs from 90 to -10 degrees in 1.2 seconds.
    anim.AddState("Door_open", Turn("Door_open", yaw, yaw - 100, 1.2f));
    // Shifting the leaf by half its width puts its edge on the hinge: at 0.9 wide it spans 0 to
    // 0.9 along X. The same shift in Y stands it on the hinge's height.
    Object& leaf = kit::Add(s, h, {.name = "Leaf", .at = {width / 2, 1.0f, 0}, .size = {width, 2.0f, 0.05f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
    // The body is not a dynamic one: the hinge's animation moves the leaf, not the physics.
    leaf.AddComponent<Rigidbody>(true);
    // The volume the player walks into sits on the hinge object itself, so Doors hears it.
    h.AddComponent<BoxCollider>(Vec3(width, 2.0f, 1.2f), true).center = {width / 2, 1.0f, -0.7f};
    h.AddComponent<Doors>();
    return h;
}

WingPair WardrobeWings(Scene& s, const std::string& name, Vec3 at, float yaw, float width, Object* parent) {
    Object& root = s.Create(name, parent);
    root.SetLocalPosition(at);
    root.SetLocalEulerDeg({0, yaw, 0});
    WingPair pair;
    Object* hinges[2] = {};
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;  // left wing opens one way, right the other
        Object& hinge = s.Create(side == 0 ? "Left" : "Right", &root);
        // The hinges stand at the outer edges and the leaves reach inwards. At width 0.45 the left
        // leaf spans -0.45 to 0 and the right one 0 to 0.45, meeting at the root.
        hinge.SetLocalPosition({side == 0 ? -width : width, 0, 0});
        // The root already carries the yaw, so the hinges rest at 0.
        Animator& anim = HingeAnimator(hinge, 0);
        anim.AddState("Open", Turn("Open", 0, -100 * sign, 0.6f));
        anim.AddState("Close", Turn("Close", -100 * sign, 0, 0.6f));
        Object& leaf = kit::Add(s, hinge, {.name = "Leaf", .at = {sign * width / 2, 0.9f, 0}, .size = {width, 1.8f, 0.03f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
        leaf.AddComponent<Rigidbody>(true);
        SimpleOpenClose& soc = leaf.AddComponent<SimpleOpenClose>();  // finds the hinge's animator above it
        (side == 0 ? pair.left : pair.right) = &soc;
        hinges[side] = &leaf;
    }
    // This has to wait until both leaves exist. Each wing is given the other's leaf, so using
    // either one moves the pair.
    pair.left->animateAdditional = hinges[1];
    pair.right->animateAdditional = hinges[0];
    return pair;
}

Object& TurningDoll(Scene& s, const std::string& name, Vec3 at, float yaw, Object* parent) {
    Object& doll = s.Create(name, parent);
    doll.SetLocalPosition(at);
    doll.SetLocalEulerDeg({0, yaw, 0});
    doll.AddComponent<MeshRenderer>(MeshKind::Capsule, Color{0.85f, 0.78f, 0.72f, 1}, Surface::Fabric);
    doll.SetLocalScale({0.18f, 0.25f, 0.18f});
    // The size is in the doll's scaled space: 1 x 2 x 1 becomes 0.18 x 0.5 x 0.18 under an
    // unscaled parent.
    doll.AddComponent<BoxCollider>(Vec3(1, 2, 1));
    doll.AddComponent<IsVisible>();
    doll.AddComponent<DollRotate>();
    Object& face = s.Create("Face", &doll);
    // The dark sphere marks the +Z side, without which a turning capsule would look still. The
    // doll's scale applies here too, so 0.6 up is really 0.15.
    face.SetLocalPosition({0, 0.6f, 0.45f});
    face.SetLocalScale(Vec3(0.3f));
    face.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.1f, 0.05f, 0.05f, 1});
    return doll;
}

Object& LooseThing(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color colour, Object* parent) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(at);
    o.SetLocalScale(size);
    o.AddComponent<MeshRenderer>(MeshKind::Box, colour, Surface::Metal);
    // The collider keeps its default size and the object's scale stretches it along with the drawn
    // box.
    o.AddComponent<BoxCollider>();
    o.AddComponent<Rigidbody>(false, 0.4f);
    o.AddComponent<Hitable>();
    return o;
}

Object& Spinner(Scene& s, const std::string& name, Vec3 at, Vec3 size, Vec3 degreesPerFrame, Object* parent) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(at);
    o.SetLocalScale(size);
    o.AddComponent<MeshRenderer>(MeshKind::Box, kit::palette::kDarkWood.color, Surface::Wood);
    // The speed is per frame, so the turning rate follows the frame rate: 0.75 gives 45 degrees a
    // second at 60 frames. The box has no collider.
    o.AddComponent<rotateCube>().speed = degreesPerFrame;
    return o;
}

}  // namespace ll::kit
