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
#include "scenes/chapter_exit.h"
#include "scenes/prefabs/system_rig.h"
#include "game/chapters/s0.h"
#include "scenes/prefabs/ambience_bed.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"

namespace ll {


void BuildChapterRoom(Scene& s, int buildIndex) {
    // A plain furnished room from the kit, its exit door in the north wall.
    Object& world = s.Create("World");
    const kit::RoomDesc desc{.size = {7, 9}, .north = {{.along = 3.56f, .width = 0.8f, .top = 2.0f}},
                             .seed = static_cast<uint32_t>(buildIndex) * 5 + 1};
    Object& room = kit::Room(s, world, {.name = "Room"}, desc);
    const kit::WallDesc north = kit::RoomWall(desc, 'N');
    kit::Door(s, room, kit::OpeningPlace(north, north.openings[0]), {.leaf = {.color = {0.3f, 0.12f, 0.08f, 1}, .surface = Surface::Wood, .scale = 2}});
    kit::Table(s, room, {.at = {1.2f, 0, 1.0f}, .yaw = 8, .name = "Table"}, {.size = {1.4f, 0.8f}});
    kit::Chair(s, room, {.at = {1.1f, 0, 0.35f}, .yaw = 190, .name = "Chair"});
    kit::Cabinet(s, &room, "Shelf", {-3.2f, 0, 2.5f}, 90, {1.6f, 1.8f, 0.5f}, kit::palette::kDarkWood.color);
    kit::Sofa(s, room, {.at = {-1.6f, 0, -2.6f}, .yaw = 180, .name = "Sofa"}, {.seats = 2});
    kit::Lamp(s, room, {.at = {0, 2.7f, 0.5f}, .name = "Ceiling Lamp"}, {.kind = kit::LampKind::Pendant, .intensity = 1.1f, .range = 7});
    kit::Lamp(s, room, {.at = {-2.9f, 0, -3.9f}, .name = "Corner Lamp"},
              {.light = {0.9f, 0.45f, 0.3f, 1}, .intensity = 0.5f, .range = 4, .cordDrop = 0});
    kit::Switch(s, room, {.at = {0.75f, 1.2f, 4.44f}});

    // The exit: the door's leaf is what the player uses; a dim red lamp over it.
    Object& door = kit::Add(s, nullptr, {.name = "Exit Door", .at = {0, 1.0f, 4.42f}, .size = {0.8f, 2.0f, 0.06f}, .material = {{0.3f, 0.12f, 0.08f, 1}, Surface::Wood}, .solid = kit::Solid::Bounds});
    if (auto* r = door.Get<MeshRenderer>()) r->SetEnabled(false);  // the kit's leaf is drawn
    door.AddComponent<ChapterExit>();
    kit::PointLight(s, nullptr, {.name = "Exit Lamp", .at = {0, 2.3f, 3.8f}, .intensity = 0.6f, .range = 3, .color = {1.0f, 0.25f, 0.2f, 1}});

    SystemRigOptions o;
    o.playerPosition = {0, 0.05f, -3.2f};
    o.randomNoise = buildIndex % 2 == 0;
    BuildSystemRig(s, o);
    kit::AmbienceBed(s, AmbienceKind::PlainRoom, static_cast<uint32_t>(buildIndex));
}

void BuildTitleScene(Scene& s) {
    // The player's own room at night: a bed, the desk with the laptop that offers the jobs, a desk
    // lamp, and the window onto the other blocks.
    Object& flat = s.Create("Flat");
    const kit::RoomDesc desc{.size = {6, 6},
                             .walls = kit::palette::kOldPlaster,
                             .floor = kit::palette::kOakFloor,
                             .north = {{.along = 3.66f, .width = 1.2f, .bottom = 0.9f, .top = 2.2f}},
                             .south = {{.along = 1.2f, .width = 0.8f, .bottom = 0, .top = 2.0f}},
                             .seed = 5};
    Object& room = kit::Room(s, flat, {.name = "Room"}, desc);
    const kit::WallDesc north = kit::RoomWall(desc, 'N');
    kit::Window(s, room, kit::OpeningPlace(north, north.openings[0]), {.width = 1.2f, .height = 1.3f, .sillHeight = 0, .seed = 4});
    const kit::WallDesc south = kit::RoomWall(desc, 'S');
    kit::Door(s, room, kit::OpeningPlace(south, south.openings[0]), {.open = 0});
    kit::Switch(s, room, {.at = {2.3f, 1.2f, -3.0f}, .yaw = 180});

    kit::Bed(s, room, {.at = {1.9f, 0, 1.7f}, .yaw = -90, .name = "Bed"}, {.width = 1.3f});
    kit::Table(s, room, {.at = {-2.2f, 0, 2.55f}, .name = "Desk"}, {.size = {1.2f, 0.7f}});
    kit::Chair(s, room, {.at = {-2.0f, 0, 1.85f}, .yaw = 165, .name = "Chair"});
    kit::Lamp(s, room, {.at = {-2.65f, 0.75f, 2.7f}, .name = "Desk Lamp"},
              {.light = {1.0f, 0.7f, 0.45f, 1}, .intensity = 2.0f, .range = 5, .cordDrop = 0.75f});
    kit::Note(s, room, {.at = {-1.8f, 0.751f, 2.4f}, .yaw = 14});
    kit::Decal(s, room, {.kind = Surface::Dirt, .at = {-1.9f, 0, 1.5f}, .size = {1.4f, 1.1f}, .color = {0.1f, 0.08f, 0.06f, 0.6f}, .seed = 3});

    // The laptop that offers the jobs glows on the desk, its lid tipped back.
    const kit::Material shell{.color = {0.1f, 0.1f, 0.11f, 1}, .surface = Surface::Metal, .scale = 4};
    Object& laptop = kit::Add(s, room, {.name = "Laptop", .at = {-2.2f, 0.765f, 2.45f}, .size = {0.34f, 0.018f, 0.24f}, .round = 0.006f,
                                        .material = shell, .solid = kit::Solid::Bounds});
    Object& lid = kit::Add(s, laptop, {.name = "Lid", .at = {0, 0.1f, 0.125f}, .turn = {-15, 0, 0}, .size = {0.34f, 0.23f, 0.01f},
                                       .round = 0.004f, .material = shell});
    kit::Add(s, lid, {.name = "Laptop Screen", .at = {0, 0, -0.006f}, .size = {0.31f, 0.2f, 0.002f},
                      .material = {.color = {0.3f, 0.4f, 0.5f, 1}, .glowColor = {0.45f, 0.6f, 0.8f, 1}, .glow = 1.4f},
                      .shadow = kit::Shadow::None});
    kit::PointLight(s, nullptr, {.name = "Laptop Glow", .at = {-2.1f, 1.0f, 2.0f}, .intensity = 0.9f, .range = 3, .color = {0.5f, 0.65f, 0.95f, 1}});
    kit::PointLight(s, nullptr, {.name = "Window Light", .at = {0.6f, 1.8f, 2.4f}, .intensity = 0.6f, .range = 6, .color = {0.45f, 0.55f, 0.9f, 1}});

    SystemRigOptions o;
    o.playerPosition = {0, 0.05f, -2.2f};
    o.playerYaw = -22;  // toward the desk
    SystemRig rig = BuildSystemRig(s, o);
    rig.system->AddComponent<_S0>();
    kit::AmbienceBed(s, AmbienceKind::Bedroom);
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
