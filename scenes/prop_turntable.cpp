/*
 * Shows a list of props one after another on a lit stage, turning each one and moving the camera
 * to suit its size. The builder makes all the props at once under one parent and records each with
 * a size and a middle height. On every update the component works out from the game clock which
 * prop and which side are due, so nothing accumulates from frame to frame. The only state it keeps
 * is the last index shown, which saves switching every prop on or off each frame. The order of the
 * entries decides when each prop appears.
 */
#include "scenes/prop_turntable.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/environment_volume.h"
#include "engine/render/light.h"
#include "engine/render/post_volume.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_food.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_storage.h"
#include "scenes/prefabs/npc_props.h"

namespace ll {

void PropTurntable::Update() {
    if (entries.empty()) return;
    // Game time: the gallery runs with a fixed frame time, so every photograph lands on its turn.
    const float t = static_cast<float>(Time().GameClock());
    // At t = 7.4 the division gives 2.47, so entry 2 is shown, and the remainder 1.4 gives side 1.
    // After the last entry the list starts again.
    const int index = static_cast<int>(t / kPropSeconds) % static_cast<int>(entries.size());
    const int side = static_cast<int>(std::fmod(t, kPropSeconds));
    // The stored index starts at -2, which matches no entry, so the first update always runs the
    // loop and hides all props but one.
    if (index != shown_)
        for (size_t i = 0; i < entries.size(); ++i) entries[i].prop->SetActive(static_cast<int>(i) == index);
    shown_ = index;
    const Entry& e = entries[index];
    // The three sides are 35, 155 and 275 degrees. This replaces the prop's own local rotation, so
    // a yaw given to its builder would be lost.
    e.prop->SetLocalRotation(EulerDeg(0, 35.0f + 120.0f * side, 0));
    if (camera) {
        // The distance grows with the prop: 3.21 for the bath at size 1.8, 0.32 for the key at
        // 0.1. The fixed 0.15 keeps the camera from crowding the smallest ones.
        const float d = e.size * 1.7f + 0.15f;
        // The eye stands on the -Z side, facing the backdrop, and looks down at about 19 degrees
        // whatever the distance.
        const Vec3 target(0, e.centreY, 0), eye(0, e.centreY + d * 0.35f, -d);
        camera->SetPosition(eye);
        camera->SetRotation(LookRotation(target - eye));
    }
}

void BuildPropTurntable(Scene& s) {
    using namespace kit;
    Object& stage = s.Create("Stage");
    // Half the thickness below zero puts the floor's top at y = 0, where the props stand.
    Add(s, stage, {.name = "Floor", .at = {0, -0.05f, 0}, .size = {8, 0.1f, 8}, .material = palette::kConcrete});
    Add(s, stage, {.name = "Backdrop", .at = {0, 2, 2.5f}, .size = {8, 4, 0.1f}, .material = palette::kPaintedWall});
    Object& key = s.Create("Key Light", &stage);
    key.SetPosition({-1.2f, 2.6f, -1.6f});
    // The aim is worked out from the light's position, so the position must be set first.
    key.SetRotation(LookRotation(Vec3(0, 0.4f, 0) - key.Position()));
    Light& spot = key.AddComponent<Light>(LightKind::Spot, Color{1, 0.93f, 0.82f, 1}, 3.0f, 8.0f);
    spot.spotAngle = 60;
    spot.innerSpotAngle = 35;
    spot.shadows = true;
    Object& fill = s.Create("Fill Light", &stage);
    fill.SetPosition({1.5f, 1.2f, -0.8f});
    fill.AddComponent<Light>(LightKind::Point, Color{0.55f, 0.62f, 0.8f, 1}, 0.5f, 5.0f);

    Object& props = s.Create("Props");
    auto& table = props.AddComponent<PropTurntable>();
    // Size and middle height are typed in by hand and not measured from the prop, so a change to a
    // prop's shape needs a change here too. The entry only points at the object, which must stay
    // alive as long as the table uses it.
    auto entry = [&](Object& o, float size, float centreY) { table.entries.push_back({&o, size, centreY}); };
    entry(Bath(s, props, {}), 1.8f, 0.3f);
    entry(Toilet(s, props, {}), 0.9f, 0.42f);
    entry(Sink(s, props, {}, {.mirror = Mirror::No}), 0.9f, 0.5f);
    entry(Counter(s, props, {}), 1.8f, 0.5f);
    entry(Table(s, props, {}), 1.3f, 0.45f);
    entry(Chair(s, props, {}), 0.9f, 0.5f);
    entry(Bed(s, props, {}), 2.1f, 0.5f);
    entry(Sofa(s, props, {}), 2.0f, 0.45f);
    entry(Lamp(s, props, {}, {.cordDrop = 0}), 0.5f, 0.3f);
    // The switch is raised to 0.3 and its middle height matches, so the camera looks straight at
    // it.
    entry(Switch(s, props, {.at = {0, 0.3f, 0}}, {.grime = 0}), 0.15f, 0.3f);
    entry(Door(s, props, {}, {.open = 25}), 2.1f, 1.0f);
    entry(Window(s, props, {}, {.sillHeight = 0.2f, .outside = Outside::Dark}), 1.9f, 1.0f);
    entry(TrashBag(s, props, {.at = {0, 0.6f, 0}}), 0.45f, 0.4f);
    entry(Mop(s, props, {}), 1.0f, 0.5f);
    entry(Key(s, props, {}), 0.1f, 0.0f);
    entry(Note(s, props, {}), 0.25f, 0.0f);
    entry(Doll(s, props, {}), 0.3f, 0.13f);
    // One parent gathers the four decals, so they count as a single entry and turn together about
    // its origin.
    Object& decals = s.Create("Blood", &props);
    Decal(s, decals, {.kind = Surface::BloodPool, .at = {0.5f, 0, 0}, .size = {0.8f, 0.7f}});
    Decal(s, decals, {.kind = Surface::BloodDrag, .at = {-0.4f, 0, -0.2f}, .size = {1.0f, 0.4f}, .yaw = 30});
    Decal(s, decals, {.kind = Surface::Handprint, .at = {-0.2f, 0, 0.5f}, .size = {0.22f, 0.26f}, .seed = 4});
    Decal(s, decals, {.kind = Surface::BloodSplatter, .at = {0.2f, 0, -0.6f}, .size = {0.6f, 0.6f}, .seed = 9});
    entry(decals, 1.6f, 0.0f);
    // The people, each in the look a chapter shows them in.
    for (PersonLook look : {PersonLook::Neighbour, PersonLook::PaleWoman, PersonLook::Girl, PersonLook::Man,
                            PersonLook::SuitedFigure, PersonLook::MaskedMan}) {
        Object& figure = kit::Figure(s, &props, {.name = LookName(look), .look = look, .starts = kit::Starts::Shown});
        // The framing follows the figure's height: one 1.8 tall would get size 1.35 and a middle
        // height of 0.99.
        const float h = LookHeight(look);
        entry(figure, h * 0.75f, h * 0.55f);
    }
    // New props are best added at the end, since inserting one earlier moves the time of every
    // later prop by kPropSeconds.
    entry(Bookshelf(s, props, {}), 1.9f, 0.9f);
    entry(Wardrobe(s, props, {}), 2.1f, 1.0f);
    entry(ShoeRack(s, props, {}), 0.8f, 0.22f);
    entry(BreakfastBar(s, props, {}), 1.9f, 0.5f);
    entry(Lamp(s, props, {.at = {0, 0.3f, 0}}, {.kind = LampKind::Tube}), 1.3f, 0.25f);
    entry(Picture(s, props, {.at = {0, 0.3f, 0}}), 0.8f, 0.3f);
    entry(Fridge(s, props, {}), 1.9f, 0.9f);
    entry(Meal(s, props, {}, {.kind = MealKind::Feast}), 0.35f, 0.03f);
    entry(Meal(s, props, {}, {.kind = MealKind::Rotten}), 0.3f, 0.03f);
    // Same framing as the full bed above, so the two pictures can be compared directly; the lean
    // sofa does likewise.
    entry(Bed(s, props, {}, {.detail = Detail::Lean}), 2.1f, 0.5f);
    entry(Sofa(s, props, {}, {.detail = Detail::Lean}), 2.0f, 0.45f);
    entry(Table(s, props, {}, {.size = {1.1f, 0.6f}, .height = 0.42f}), 1.2f, 0.25f);
    entry(Sideboard(s, props, {}, {.size = {1.6f, 0.5f, 0.45f}, .doors = 0, .shelved = Shelved::Media}), 1.6f, 0.3f);
    entry(Sideboard(s, props, {}, {.size = {0.45f, 0.5f, 0.4f}, .drawers = 1, .doors = 1}), 0.6f, 0.3f);
    entry(Sideboard(s, props, {}, {.size = {1.4f, 1.0f, 0.5f}, .drawers = 2, .doors = 2}), 1.4f, 0.5f);

    // The 39 entries above take 117 seconds for one full round.
    Object& cam = s.Create("Camera");
    // At 40 degrees the view spans about 1.24 times the prop's size at a distance of 1.7 sizes,
    // which leaves a margin. Change this together with the distance in Update.
    cam.AddComponent<Camera>().fieldOfView = 40;
    table.camera = &cam;
    Object& volume = s.Create("Look");
    PostSettings& p = volume.AddComponent<PostVolume>().settings;
    p.bloom = p.vignette = p.filmNoise = true;
    p.antiAliasing = AntiAliasing::TAA;
    Environment& env = volume.AddComponent<EnvironmentVolume>().environment;
    env.ambient = {0.05f, 0.05f, 0.06f, 1};
    // The camera's distance differs from prop to prop, so fog would tint the large ones more than
    // the small.
    env.fog = false;
}

}  // namespace ll
