/*
 * Builds a small playable test scene of two rooms joined by a door, with loose props, a walking
 * visitor and the player, and defines the components that make it react. Trigger boxes drive the
 * door and the visit counter, and both ignore whatever lacks the player tag. The visitor loops
 * between two points: its agent's speed sets an animator parameter, and the walk clip sends
 * footstep events back to be counted. The parts are tied together by strings such as clip names,
 * child names and the "Action" parameter, so a rename has to be made on both sides.
 */
#include "scenes/prefabs/walk_demo.h"

#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/tags.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/player_rig.h"

namespace ll {

// Counts the player's entries and plays the opening clip by the name it was given in Door(). Other
// objects that touch the box, such as a crate, change nothing.
void DemoDoorSensor::OnTriggerEnter(Collider& other) {
    if (!door || !other.Obj().CompareTag(tags::kPlayer)) return;
    ++opens;
    door->Play("DoorOpen");
}

void DemoDoorSensor::OnTriggerExit(Collider& other) {
    if (door && other.Obj().CompareTag(tags::kPlayer)) door->Play("DoorClose");
}

// Caches the sibling components and sends the agent off to b. Both are optional: without an agent
// the patrol stands idle, and without an animator it walks with no animation or footstep count.
void DemoPatrol::Start() {
    agent_ = Obj().Get<NavAgent>();
    animator_ = Obj().Get<Animator>();
    // The comparison adds 1 for a "Footstep" event and 0 for other names. The callback holds this,
    // so the patrol must outlive the animator's use of it.
    if (animator_) animator_->onEvent = [this](const std::string& name) { footsteps += name == "Footstep"; };
    if (agent_) agent_->SetDestination(b);
}

void DemoPatrol::Update() {
    if (!agent_) return;
    // The value 1 or 0 matches the Stand and Walk transitions set up in People(). The 0.1
    // threshold keeps a barely moving agent standing.
    if (animator_) animator_->SetInteger("Action", glm::length(agent_->Velocity()) > 0.1f ? 1 : 0);
    // The pending check comes first, so a route still being worked out is not taken for an
    // arrival. Arrival means within stoppingDistance, not exactly on the point.
    if (agent_->PathPending() || agent_->RemainingDistance() > agent_->stoppingDistance) return;
    ++legs;
    toB_ = !toB_;
    agent_->SetDestination(toB_ ? b : a);
}

// The early return makes repeated calls during one focus harmless; OnMouseExit1 clears the flag so
// that the next focus lights the object again.
void DemoUsable::OnMouseOver1() {
    if (focused) return;
    focused = true;
    if (auto* r = Obj().Get<MeshRenderer>()) r->emissionStrength = 0.6f;
}

void DemoUsable::OnMouseExit1() {
    focused = false;
    if (auto* r = Obj().Get<MeshRenderer>()) r->emissionStrength = 0;
}

void DemoVolume::OnTriggerEnter(Collider& other) {
    if (!other.Obj().CompareTag(tags::kPlayer)) return;
    ++visits;
    Log::Info("Walk demo: the back room, visit " + std::to_string(visits));
}

namespace {

const Color kWall{0.42f, 0.40f, 0.36f, 1}, kFloor{0.30f, 0.28f, 0.25f, 1}, kWood{0.36f, 0.24f, 0.14f, 1};

// Rooms: the front room x -4..4, z -4..4 and the back room z 4..12, floor at y = 0, walls 3 m high,
// a doorway 1.2 m wide in the wall between them at x -0.6..0.6.
void Rooms(Scene& s) {
    Object& rooms = s.Create("Rooms");
    kit::Add(s, rooms, {.name = "Floor", .at = {0, -0.1f, 4}, .size = {8.4f, 0.2f, 16.4f}, .material = {kFloor, Surface::Tiles}, .solid = kit::Solid::Bounds});
    kit::Add(s, rooms, {.name = "Ceiling", .at = {0, 3.1f, 4}, .size = {8.4f, 0.2f, 16.4f}, .material = {kWall, Surface::Concrete}, .solid = kit::Solid::Bounds});
    kit::Add(s, rooms, {.name = "West Wall", .at = {-4.1f, 1.5f, 4}, .size = {0.2f, 3, 16.4f}, .material = {kWall, Surface::Stains}, .solid = kit::Solid::Bounds});
    kit::Add(s, rooms, {.name = "East Wall", .at = {4.1f, 1.5f, 4}, .size = {0.2f, 3, 16.4f}, .material = {kWall, Surface::Stains}, .solid = kit::Solid::Bounds});
    kit::Add(s, rooms, {.name = "South Wall", .at = {0, 1.5f, -4.1f}, .size = {8.4f, 3, 0.2f}, .material = {kWall, Surface::Stains}, .solid = kit::Solid::Bounds});
    kit::Add(s, rooms, {.name = "North Wall", .at = {0, 1.5f, 12.1f}, .size = {8.4f, 3, 0.2f}, .material = {kWall, Surface::Stains}, .solid = kit::Solid::Bounds});
    // Centred at -2.3 and 3.4 wide, this runs from x -4.0 to -0.6. Its twin mirrors it, and the
    // gap left between them is the doorway.
    kit::Add(s, rooms, {.name = "Divider Left", .at = {-2.3f, 1.5f, 4}, .size = {3.4f, 3, 0.2f}, .material = {kWall, Surface::Stains}, .solid = kit::Solid::Bounds});
    kit::Add(s, rooms, {.name = "Divider Right", .at = {2.3f, 1.5f, 4}, .size = {3.4f, 3, 0.2f}, .material = {kWall, Surface::Stains}, .solid = kit::Solid::Bounds});
    // Spans y 2.2 to 3.0, which leaves an opening 2.2 m high. The door panel tops out at 2.19, so
    // changing one means checking the other.
    kit::Add(s, rooms, {.name = "Lintel", .at = {0, 2.6f, 4}, .size = {1.2f, 0.8f, 0.2f}, .material = {kWall, Surface::Stains}, .solid = kit::Solid::Bounds});
    // A pipe run across the back room: underside at 1.3 m, crouch to pass.
    kit::Add(s, rooms, {.name = "Low Beam", .at = {0, 1.6f, 8}, .size = {8, 0.6f, 0.4f}, .material = {{0.25f, 0.25f, 0.27f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    kit::PointLight(s, rooms, {.name = "Front Lamp", .at = {0, 2.7f, 0}, .intensity = 1.4f, .range = 7.0f, .color = {1, 0.85f, 0.6f, 1}});
    kit::PointLight(s, rooms, {.name = "Back Lamp", .at = {0, 2.7f, 10}, .intensity = 0.8f, .range = 7.0f, .color = {1, 0.85f, 0.6f, 1}});
}

void Furniture(Scene& s) {
    Object& table = s.Create("Table");
    table.SetPosition({1.0f, 0, -1.0f});
    kit::Add(s, table, {.name = "Top", .at = {0, 0.72f, 0}, .size = {1.6f, 0.06f, 0.9f}, .material = {kWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    // The legs block the floor as one box, so people walk round rather than under.
    Object& base = s.Create("Base", &table);
    base.SetLocalPosition({0, 0.35f, 0});
    base.AddComponent<BoxCollider>(Vec3(1.5f, 0.7f, 0.8f));
    // Bit 0 of i picks the x side and bit 1 the z side, so 0 to 3 visit the four corners; i = 2
    // gives x -0.72, z 0.38. The legs ask for no collider, since the base box stands in for them.
    for (int i = 0; i < 4; ++i) {
        kit::Add(s, table, {.name = "Leg", .at = {i & 1 ? 0.72f : -0.72f, 0.35f, i & 2 ? 0.38f : -0.38f}, .size = {0.06f, 0.7f, 0.06f},
                            .material = {kWood, Surface::Wood}});
    }
    // Things that fall and clatter.
    for (int i = 0; i < 2; ++i) {
        // The table top is at 0.75. The first crate's underside starts at 0.80 and the second's at
        // 1.20, half a metre further along x, so both drop onto the table.
        Object& crate = kit::Add(s, nullptr, {.name = "Crate", .at = {0.6f + 0.5f * static_cast<float>(i), 0.95f + 0.4f * static_cast<float>(i), -1.0f},
                                              .size = Vec3(0.3f), .material = {kWood, Surface::Wood}, .solid = kit::Solid::Bounds});
        crate.AddComponent<Rigidbody>(false, 2.0f);
    }
    // No solid bounds are requested here, because the ball gets its own sphere collider below.
    Object& ball = kit::Add(s, nullptr, {.name = "Ball", .at = {-1.5f, 1.5f, 1.5f}, .size = Vec3(0.25f), .kind = MeshKind::Sphere,
                                         .material = {.color = {0.6f, 0.1f, 0.1f, 1}}});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>(false, 0.4f);

    // Its glow colour is set; DemoUsable turns the glow up while in focus.
    Object& radio = kit::Add(s, nullptr, {.name = "Radio", .at = {1.4f, 0.85f, -1.1f}, .size = {0.3f, 0.16f, 0.12f},
                                          .material = {.color = {0.15f, 0.15f, 0.14f, 1}, .surface = Surface::Metal, .glowColor = {0.9f, 0.7f, 0.3f, 1}},
                                          .solid = kit::Solid::Bounds});
    radio.AddComponent<DemoUsable>();
}

// The door hangs on a hinge at the doorway's west post and swings into the back room.
void Door(Scene& s) {
    Object& door = s.Create("Door");
    door.SetPosition({-0.6f, 0, 4});
    // The clips turn this child, not the door object, so its name must stay the same as the
    // "Hinge" path in their keys. The panel is offset by 0.6 from it, which puts the turning axis
    // near the panel's edge rather than its middle.
    Object& hinge = s.Create("Hinge", &door);
    Object& panel = kit::Add(s, hinge, {.name = "Panel", .at = {0.6f, 1.1f, 0}, .size = {1.18f, 2.18f, 0.05f},
                                        .material = {kWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    panel.AddComponent<Rigidbody>(true);  // moved by the clip, pushes crates, stays out of the floor plan

    auto open = std::make_shared<AnimationClip>("DoorOpen", 1.2f);
    open->EulerKeys("Hinge", {{0, {0, 0, 0}}, {1.2f, {0, -100, 0}}});
    auto close = std::make_shared<AnimationClip>("DoorClose", 1.2f);
    // The closing keys mirror the opening ones: closing starts at -100 degrees, exactly where
    // opening ends, so a fully opened door closes without a jump.
    close->EulerKeys("Hinge", {{0, {0, -100, 0}}, {1.2f, {0, 0, 0}}});
    Animation& anim = door.AddComponent<Animation>();
    anim.AddClip(close).AddClip(open);

    Object& sensor = s.Create("Door Sensor");
    sensor.SetPosition({0, 1, 3.2f});
    sensor.SetLayer(2);
    // Centred at z 3.2 with a depth of 2.2, the box covers z 2.1 to 4.3. It reaches well into the
    // front room but barely past the wall into the back one.
    sensor.AddComponent<BoxCollider>(Vec3(2.4f, 2, 2.2f), true);
    sensor.AddComponent<DemoDoorSensor>().door = &anim;
}

void People(Scene& s) {
    Object& visitor = s.Create("Visitor");
    visitor.SetPosition({-2.5f, 0, -2.5f});
    kit::Add(s, visitor, {.name = "Body", .at = {0, 0.85f, 0}, .size = {0.5f, 0.85f, 0.5f}, .kind = MeshKind::Capsule,
                          .material = {.color = {0.2f, 0.2f, 0.24f, 1}, .surface = Surface::Fabric}});
    NavAgent& agent = visitor.AddComponent<NavAgent>();
    agent.speed = 1.1f;
    agent.stoppingDistance = 0.3f;
    // A sway of the body while walking, a footstep at each half of the stride.
    auto walk = std::make_shared<AnimationClip>("Walk", 0.9f, true);
    // The body rises 4 cm twice per 0.9 s cycle and is at its lowest at 0 and 0.45, where the
    // footsteps fall. The resting height of 0.85 repeats the Body part's own placement, so
    // starting to walk causes no jump.
    walk->PositionKeys("Body", {{0, {0, 0.85f, 0}}, {0.225f, {0, 0.89f, 0}}, {0.45f, {0, 0.85f, 0}},
                                {0.675f, {0, 0.89f, 0}}, {0.9f, {0, 0.85f, 0}}})
        .Event(0.0f, "Footstep")
        .Event(0.45f, "Footstep");
    Animator& anim = visitor.AddComponent<Animator>();
    anim.AddState("Stand").AddState("Walk", walk);
    anim.AddParameter("Action", AnimatorParamType::Int);
    anim.AddTransition("Stand", "Walk", {{"Action", AnimatorCondition::Mode::Equals, 1}});
    anim.AddTransition("Walk", "Stand", {{"Action", AnimatorCondition::Mode::Equals, 0}});
    DemoPatrol& patrol = visitor.AddComponent<DemoPatrol>();
    // Point a is also where the visitor is placed, so the first leg runs the full route to b.
    patrol.a = {-2.5f, 0, -2.5f};
    // At x 1.0 the direct line passes z -0.78, inside the table base's z -1.4 to -0.6, so the
    // route has to bend around it.
    patrol.b = {3.0f, 0, 0.2f};  // the table stands in the straight line
}

}  // namespace

void BuildWalkDemo(Scene& scene) {
    Rooms(scene);
    Furniture(scene);
    Door(scene);
    People(scene);
    Object& volume = scene.Create("T0");
    // The box covers z 9 to 12, beyond the low beam at z 8, so a player coming from the front room
    // has to get past the beam before a visit counts.
    volume.SetPosition({0, 1, 10.5f});
    volume.SetLayer(2);
    volume.AddComponent<BoxCollider>(Vec3(8, 2, 3), true);
    volume.AddComponent<DemoVolume>();
    PlayerRig(scene, {{0, 0, -3}, 0, 60});
}

}  // namespace ll
