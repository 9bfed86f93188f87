#include "scenes/chapter_rooms.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/publisher/splansh_2024.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/rooms.h"
#include "scenes/chapter_exit.h"
#include "scenes/prefabs/system_rig.h"
#include "game/chapters/s0.h"
#include "scenes/prefabs/ambience_bed.h"

namespace ll {

using namespace rooms;

void BuildChapterRoom(Scene& s, int buildIndex) {
    // A plain furnished room from the kit, its exit door in the north wall.
    Object& world = s.Create("World");
    const kit::RoomSpec spec{.size = {7, 9}, .north = {{.along = 3.56f, .width = 0.8f, .top = 2.0f}},
                             .seed = static_cast<uint32_t>(buildIndex) * 5 + 1};
    Object& room = kit::Room(s, world, {.name = "Room"}, spec);
    const kit::WallSpec north = kit::RoomWall(spec, 'N');
    kit::Door(s, room, kit::OpeningPlace(north, north.openings[0]), {.leaf = {.color = {0.3f, 0.12f, 0.08f, 1}, .surface = Surface::Wood, .scale = 2}});
    kit::Table(s, room, {.at = {1.2f, 0, 1.0f}, .yaw = 8, .name = "Table"}, {.size = {1.4f, 0.8f}});
    kit::Chair(s, room, {.at = {1.1f, 0, 0.35f}, .yaw = 190, .name = "Chair"});
    plan::Cabinet(s, &room, "Shelf", {-3.2f, 0, 2.5f}, 90, {1.6f, 1.8f, 0.5f}, kWood);
    kit::Sofa(s, room, {.at = {-1.6f, 0, -2.6f}, .yaw = 180, .name = "Sofa"}, {.seats = 2});
    kit::Lamp(s, room, {.at = {0, 2.7f, 0.5f}, .name = "Ceiling Lamp"}, {.kind = kit::LampKind::Pendant, .intensity = 1.1f, .range = 7});
    kit::Lamp(s, room, {.at = {-2.9f, 0, -3.9f}, .name = "Corner Lamp"},
              {.light = {0.9f, 0.45f, 0.3f, 1}, .intensity = 0.5f, .range = 4, .cordDrop = 0});
    kit::Switch(s, room, {.at = {0.75f, 1.2f, 4.44f}});

    // The exit: the door's leaf is what the player uses; a dim red lamp over it.
    Object& door = Block(s, "Exit Door", {0, 1.0f, 4.42f}, {0.8f, 2.0f, 0.06f}, {0.3f, 0.12f, 0.08f, 1}, Surface::Wood);
    if (auto* r = door.Get<MeshRenderer>()) r->SetEnabled(false);  // the kit's leaf is drawn
    door.AddComponent<ChapterExit>();
    Lamp(s, "Exit Lamp", {0, 2.3f, 3.8f}, 0.6f, 3, nullptr, {1.0f, 0.25f, 0.2f, 1});

    SystemRigOptions o;
    o.playerPosition = {0, 0.05f, -3.2f};
    o.randomNoise = buildIndex % 2 == 0;
    BuildSystemRig(s, o);
    props::AmbienceBed(s, AmbienceKind::PlainRoom, static_cast<uint32_t>(buildIndex));
}

void BuildTitleScene(Scene& s) {
    Room(s, "Room", 6, 6);
    Block(s, "Bed", {1.6f, 0.3f, 1.6f}, {1.6f, 0.6f, 2.1f}, {0.3f, 0.3f, 0.34f, 1}, Surface::Fabric);
    Block(s, "Desk", {-2.2f, 0.38f, 2.2f}, {1.2f, 0.76f, 0.7f}, kWood, Surface::Wood);
    Block(s, "Chair", {-1.5f, 0.25f, 1.6f}, {0.5f, 0.5f, 0.5f}, kWood, Surface::Wood);
    // The laptop that offers the jobs glows on the desk.
    Block(s, "Laptop", {-2.2f, 0.78f, 2.25f}, {0.42f, 0.02f, 0.3f}, {0.1f, 0.1f, 0.11f, 1}, Surface::Metal);
    Object& screen = Block(s, "Laptop Screen", {-2.2f, 0.93f, 2.42f}, {0.42f, 0.28f, 0.02f}, {0.3f, 0.4f, 0.5f, 1},
                           Surface::Plain);
    if (auto* r = screen.Get<MeshRenderer>()) {
        r->emission = {0.45f, 0.6f, 0.8f, 1};
        r->emissionStrength = 1.4f;
    }
    Lamp(s, "Laptop Glow", {-2.1f, 1.0f, 2.0f}, 0.9f, 3, nullptr, {0.5f, 0.65f, 0.95f, 1});
    Lamp(s, "Desk Lamp", {-2.6f, 1.25f, 2.4f}, 2.0f, 5, nullptr, {1.0f, 0.7f, 0.45f, 1});
    Lamp(s, "Window Light", {2.6f, 2.0f, -2.6f}, 0.8f, 7, nullptr, {0.45f, 0.55f, 0.9f, 1});

    SystemRigOptions o;
    o.playerPosition = {0, 0.05f, -2.2f};
    o.playerYaw = -22;  // toward the desk
    SystemRig rig = BuildSystemRig(s, o);
    rig.system->AddComponent<_S0>();
    props::AmbienceBed(s, AmbienceKind::Bedroom);
    // The title's camera drifts slowly, as if someone were standing in the dark room.
    if (Object* cam = rig.player ? rig.player->Find("Main Camera") : nullptr) {
        auto drift = std::make_shared<AnimationClip>("Menu", 16.0f, true);
        drift->EulerKeys("", {{0, {6, -8, 0}}, {8, {9, 6, 0.6f}}, {16, {6, -8, 0}}});
        auto& anim = cam->AddComponent<Animator>();
        anim.AddState("Still");
        anim.AddState("Menu", drift);
        anim.AddParameter("Menu", AnimatorParamType::Trigger);
        anim.AddTransition("Still", "Menu", {{"Menu"}});
    }
    // The publisher's splash starts the region service's requests once a run. Its policy panel
    // belongs to the host's privacy flow on a phone; on the desktop it stays an empty holder.
    Object& splash = s.Create("Publisher Splash");
    splash.AddComponent<Splansh2024>();
    s.Create("policy", &splash).SetActive(false);
}

}  // namespace ll
