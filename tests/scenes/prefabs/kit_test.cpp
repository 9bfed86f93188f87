// The modelling kit's props: built at real-world sizes (a player feels wrong proportions before
// seeing them), with the moving and lit parts a scene's components need, solid where asked, and
// blood lying just off the floor.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/cleaning/trash.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_food.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/kit_storage.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/interaction_props.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

struct Box {
    Vec3 min{1e9f}, max{-1e9f};
    Vec3 Size() const { return max - min; }
};

// The world box of everything drawn under `o`.
Box DrawnBox(const Object& o) {
    Box b;
    std::vector<MeshRenderer*> renderers;
    o.GetAllInChildren<MeshRenderer>(renderers);
    for (const MeshRenderer* r : renderers) {
        if (!r->Obj().ActiveInHierarchy()) continue;
        Vec3 lo(-0.5f), hi(0.5f);
        if (r->shape) {
            lo = r->shape->BoundsMin();
            hi = r->shape->BoundsMax();
        } else if (r->mesh == MeshKind::Cylinder || r->mesh == MeshKind::Capsule) {
            lo.y = -1, hi.y = 1;
        } else if (r->mesh == MeshKind::Quad) {
            lo.z = hi.z = 0;
        }
        for (int c = 0; c < 8; ++c) {
            const Vec3 p = r->Obj().TransformPoint({c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z});
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

class KitTest : public test::EngineTest {
protected:
    Object& Parent() { return scene().Create("Parent"); }
};

TEST_F(KitTest, PropsStandAtRealSizes) {
    using namespace kit;
    const struct {
        const char* name;
        std::function<Object&(Scene&, Object&)> build;
        Vec3 minSize, maxSize;  // metres, x y z
    } cases[] = {
        {"bath", [](Scene& s, Object& p) -> Object& { return Bath(s, p, {}); }, {1.65f, 0.5f, 0.7f}, {1.8f, 0.7f, 0.8f}},  // the tap above the rim
        {"toilet", [](Scene& s, Object& p) -> Object& { return Toilet(s, p, {}, {.lid = Lid::Down}); }, {0.35f, 0.8f, 0.6f}, {0.5f, 0.9f, 0.8f}},
        {"sink", [](Scene& s, Object& p) -> Object& { return Sink(s, p, {}, {.mirror = Mirror::No}); }, {0.5f, 0.85f, 0.4f}, {0.65f, 1.05f, 0.55f}},
        {"counter", [](Scene& s, Object& p) -> Object& { return Counter(s, p, {}); }, {1.8f, 0.9f, 0.6f}, {1.85f, 1.0f, 0.65f}},
        {"table", [](Scene& s, Object& p) -> Object& { return Table(s, p, {}); }, {1.15f, 0.74f, 0.75f}, {1.25f, 0.76f, 0.85f}},
        {"chair", [](Scene& s, Object& p) -> Object& { return Chair(s, p, {}); }, {0.38f, 0.9f, 0.38f}, {0.5f, 1.05f, 0.5f}},
        {"bed", [](Scene& s, Object& p) -> Object& { return Bed(s, p, {}); }, {1.4f, 1.0f, 2.0f}, {1.6f, 1.15f, 2.1f}},
        {"sofa", [](Scene& s, Object& p) -> Object& { return Sofa(s, p, {}); }, {2.0f, 0.85f, 0.8f}, {2.3f, 1.0f, 1.0f}},
        // The lean pieces keep the full ones' sizes.
        {"lean bed", [](Scene& s, Object& p) -> Object& { return Bed(s, p, {}, {.detail = Detail::Lean}); }, {1.4f, 1.0f, 2.0f}, {1.6f, 1.15f, 2.1f}},
        {"lean sofa", [](Scene& s, Object& p) -> Object& { return Sofa(s, p, {}, {.detail = Detail::Lean}); }, {2.0f, 0.85f, 0.8f}, {2.3f, 1.0f, 1.0f}},
        {"coffee table", [](Scene& s, Object& p) -> Object& { return Table(s, p, {}, {.size = {1.1f, 0.6f}, .height = 0.42f}); }, {1.05f, 0.41f, 0.55f}, {1.15f, 0.43f, 0.65f}},
        {"door", [](Scene& s, Object& p) -> Object& { return Door(s, p, {}); }, {0.9f, 2.0f, 0.12f}, {1.1f, 2.15f, 0.2f}},
        {"key", [](Scene& s, Object& p) -> Object& { return Key(s, p, {}, {.tag = {0, 0, 0, 0}}); }, {0.05f, 0.001f, 0.02f}, {0.08f, 0.005f, 0.04f}},
        {"note", [](Scene& s, Object& p) -> Object& { return Note(s, p, {}, {.fold = Fold::Flat}); }, {0.14f, 0.0f, 0.2f}, {0.16f, 0.003f, 0.22f}},
        {"doll", [](Scene& s, Object& p) -> Object& { return Doll(s, p, {}, {.pose = Pose::Standing}); }, {0.15f, 0.3f, 0.08f}, {0.25f, 0.45f, 0.2f}},
        {"mop", [](Scene& s, Object& p) -> Object& { return Mop(s, p, {}); }, {0.2f, 1.3f, 0.2f}, {0.5f, 1.5f, 0.5f}},
        {"bookshelf", [](Scene& s, Object& p) -> Object& { return Bookshelf(s, p, {}); }, {0.9f, 1.8f, 0.32f}, {0.95f, 1.82f, 0.35f}},
        {"wardrobe", [](Scene& s, Object& p) -> Object& { return Wardrobe(s, p, {}); }, {1.1f, 2.0f, 0.55f}, {1.2f, 2.02f, 0.65f}},
        {"shoe rack", [](Scene& s, Object& p) -> Object& { return ShoeRack(s, p, {}); }, {0.7f, 0.45f, 0.3f}, {0.72f, 0.47f, 0.32f}},
        // The knobs and handles stand off the fronts.
        {"sideboard", [](Scene& s, Object& p) -> Object& { return Sideboard(s, p, {}); }, {1.2f, 0.55f, 0.42f}, {1.21f, 0.56f, 0.46f}},
        {"night stand", [](Scene& s, Object& p) -> Object& { return Sideboard(s, p, {}, {.size = {0.45f, 0.5f, 0.4f}, .drawers = 1, .doors = 1}); },
         {0.45f, 0.5f, 0.4f}, {0.46f, 0.51f, 0.44f}},
        {"dresser", [](Scene& s, Object& p) -> Object& { return Sideboard(s, p, {}, {.size = {1.4f, 1.0f, 0.5f}, .drawers = 2, .doors = 2}); },
         {1.4f, 1.0f, 0.5f}, {1.41f, 1.01f, 0.54f}},
        // What stands on the open shelves stays on them, inside the stand.
        {"tv stand with its media", [](Scene& s, Object& p) -> Object& { return Sideboard(s, p, {}, {.size = {1.6f, 0.5f, 0.45f}, .doors = 0, .shelved = Shelved::Media}); },
         {1.6f, 0.5f, 0.45f}, {1.601f, 0.501f, 0.451f}},
        // The stools stand out in front of the bar.
        {"breakfast bar", [](Scene& s, Object& p) -> Object& { return BreakfastBar(s, p, {}); }, {1.6f, 1.0f, 0.95f}, {1.65f, 1.02f, 1.2f}},
        {"picture", [](Scene& s, Object& p) -> Object& { return Picture(s, p, {.at = {0, 1.5f, 0}}); }, {0.7f, 0.5f, 0.02f}, {0.72f, 0.52f, 0.04f}},
        // The handles stand off the doors.
        {"fridge", [](Scene& s, Object& p) -> Object& { return Fridge(s, p, {}); }, {0.6f, 1.8f, 0.62f}, {0.61f, 1.81f, 0.67f}},
        {"plate of toast", [](Scene& s, Object& p) -> Object& { return Meal(s, p, {}); }, {0.25f, 0.02f, 0.25f}, {0.27f, 0.04f, 0.27f}},
        // The cup and the apple stand beside the plate, not in the air.
        {"breakfast", [](Scene& s, Object& p) -> Object& { return Meal(s, p, {}, {.kind = MealKind::Feast}); }, {0.3f, 0.08f, 0.26f}, {0.5f, 0.1f, 0.4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object& prop = c.build(scene(), Parent());
        const Box b = DrawnBox(prop);
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(b.Size()[a], c.minSize[a]) << "axis " << a;
            EXPECT_LE(b.Size()[a], c.maxSize[a]) << "axis " << a;
        }
        EXPECT_GT(b.min.y, -0.01f);  // stands on its place, not in the floor
    }
}

TEST_F(KitTest, MovingAndLitPartsAreThereForTheScenesComponents) {
    using namespace kit;
    // The door's leaf turns about its hinge: opening it swings the slab out of the frame.
    Object& door = Door(scene(), Parent(), {}, {.open = 0});
    Object* leaf = door.Find("Leaf");
    ASSERT_NE(leaf, nullptr);
    const Box shut = DrawnBox(*leaf);
    leaf->SetLocalRotation(EulerDeg(0, 90, 0));
    const Box open = DrawnBox(*leaf);
    EXPECT_LT(shut.Size().z, 0.1f);
    EXPECT_GT(open.Size().z, 0.7f);
    // A lamp that is off has its light there but disabled, and its bulb dark.
    Object& off = Lamp(scene(), Parent(), {}, {.power = Power::Off});
    Object& on = Lamp(scene(), Parent(), {.at = {2, 0, 0}}, {});
    ASSERT_NE(off.Find("Light"), nullptr);
    EXPECT_FALSE(off.Find("Light")->Get<Light>()->Enabled());
    EXPECT_TRUE(on.Find("Light")->Get<Light>()->Enabled());
    EXPECT_EQ(off.Find("Bulb")->Get<MeshRenderer>()->emissionStrength, 0);
    EXPECT_GT(on.Find("Bulb")->Get<MeshRenderer>()->emissionStrength, 0);
    EXPECT_FALSE(on.Find("Bulb")->Get<MeshRenderer>()->castShadows);  // a light source casts no shadow of its own
}

TEST_F(KitTest, SolidPartsCollideOverWhatIsDrawnAndDecalsLieJustOffTheFloor) {
    using namespace kit;
    Object& bath = Bath(scene(), Parent(), {});
    Object* tub = bath.Find("Tub");
    ASSERT_NE(tub, nullptr);
    std::vector<BoxCollider*> colliders;
    tub->GetAllInChildren<BoxCollider>(colliders);
    ASSERT_EQ(colliders.size(), 1u);
    const Vec3 drawn = tub->Get<MeshRenderer>()->shape->BoundsSize();
    EXPECT_NEAR(colliders[0]->size.x, drawn.x, 1e-4f);
    EXPECT_NEAR(colliders[0]->size.y, drawn.y, 1e-4f);
    // Its centre is off the origin (the tub stands on it), so the collider sits on a child there.
    EXPECT_NEAR(colliders[0]->Obj().Position().y, tub->Get<MeshRenderer>()->shape->BoundsCentre().y, 1e-4f);

    Object& floorStain = Decal(scene(), Parent(), {.kind = Surface::BloodPool, .size = {1, 0.8f}});
    const Box b = DrawnBox(floorStain);
    EXPECT_GT(b.min.y, 0.001f);
    EXPECT_LT(b.max.y, 0.006f);
    EXPECT_NEAR(b.Size().x * b.Size().z, 0.8f, 0.25f);  // turned by its seed, still its own size
    EXPECT_FALSE(floorStain.Get<MeshRenderer>()->castShadows);
    // Facing up, so it is seen from above: the quad faces -Z before its turn.
    const Vec3 facing = glm::mat3(floorStain.LocalToWorld()) * Vec3(0, 0, -1);
    EXPECT_GT(glm::normalize(facing).y, 0.99f);
}

TEST_F(KitTest, RoomWallsLeaveTheirOpeningsFreeAndEachWallHasItsOwnSeed) {
    using namespace kit;
    const RoomDesc desc{.size = {4, 3}, .north = {{.along = 2.06f, .width = 1.0f, .bottom = 0.9f, .top = 2.1f}}};
    Object& room = Room(scene(), Parent(), {}, desc);
    const WallDesc north = RoomWall(desc, 'N');
    const Place p = OpeningPlace(north, north.openings[0]);
    EXPECT_NEAR(p.at.x, 0, 1e-3f);  // the opening's centre on the wall's line
    EXPECT_NEAR(p.at.y, 0.9f, 1e-3f);
    // No wall piece covers the window's middle.
    std::vector<MeshRenderer*> pieces;
    room.Find("Wall N")->GetAllInChildren<MeshRenderer>(pieces);
    std::vector<uint32_t> seeds;
    for (MeshRenderer* r : pieces) {
        if (r->Obj().Name() != "Plaster") continue;
        const Box b = DrawnBox(r->Obj());
        const Vec3 c(p.at.x, 1.5f, p.at.z);
        EXPECT_FALSE(glm::all(glm::greaterThan(c, b.min)) && glm::all(glm::lessThan(c, b.max)));
        EXPECT_GT(r->grime, 0);
        seeds.push_back(r->seed);
    }
    EXPECT_GE(seeds.size(), 4u);  // left, right, above and below the window
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end());
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

// Triangles drawn under `o`: built meshes by their indices, primitive boxes at twelve.
size_t DrawnTriangles(const Object& o) {
    std::vector<MeshRenderer*> renderers;
    o.GetAllInChildren<MeshRenderer>(renderers);
    size_t n = 0;
    for (const MeshRenderer* r : renderers) {
        if (!r->Obj().ActiveInHierarchy()) continue;
        n += r->shape ? r->shape->Data().indices.size() / 3 : (r->mesh == MeshKind::Box ? 12 : 0);
    }
    return n;
}

// Chapter 2's flat keeps its frame time with a wardrobe and a shoe rack in it, and the player's
// hand is in view whenever a tool is held: each stays within a small share of a scene's triangles.
TEST_F(KitTest, FurnitureAndTheHeldHandStayCheapToDraw) {
    using namespace kit;
    EXPECT_LE(DrawnTriangles(Wardrobe(scene(), Parent(), {})), 300u);
    EXPECT_LE(DrawnTriangles(Sideboard(scene(), Parent(), {}, {.drawers = 1})), 1200u);
    // The lean bed and sofa are for rooms whose budget is spent elsewhere: a few thousand
    // triangles each, a fraction of the meshed ones.
    const size_t bed = DrawnTriangles(Bed(scene(), Parent(), {})), leanBed = DrawnTriangles(Bed(scene(), Parent(), {}, {.detail = Detail::Lean}));
    const size_t sofa = DrawnTriangles(Sofa(scene(), Parent(), {})), leanSofa = DrawnTriangles(Sofa(scene(), Parent(), {}, {.detail = Detail::Lean}));
    EXPECT_LE(leanBed, 3000u);
    EXPECT_LE(leanSofa, 3600u);
    EXPECT_LT(leanBed * 4, bed);
    EXPECT_LT(leanSofa * 4, sofa);
    Object& rack = ShoeRack(scene(), Parent(), {});
    EXPECT_LE(DrawnTriangles(rack), 600u);
    int pairs = 0;
    for (Object* child : rack.Children()) pairs += child->Name() == "Shoes";
    EXPECT_EQ(pairs, 4);

    Object& items = Parent();
    BuildHeldTools(scene(), items);
    std::vector<Object*> hands;
    for (const char* tool : {"Trash Bag", "Mop"}) {
        SCOPED_TRACE(tool);
        Object* hand = items.Find(tool) ? items.Find(tool)->Find("Hand") : nullptr;
        ASSERT_NE(hand, nullptr);
        const MeshRenderer* r = hand->Get<MeshRenderer>();
        ASSERT_TRUE(r && r->shape);
        EXPECT_LE(r->shape->Data().indices.size() / 3, 4500u);
        // A fist with its wrist, not a block: longer along the forearm than across the knuckles.
        const Vec3 size = r->shape->BoundsSize();
        EXPECT_GT(size.z, 1.5f * size.y);
        EXPECT_FALSE(r->castShadows);
    }
}

TEST_F(KitTest, StorageFurnitureIsOneSolidBoxOfItsSizeOnItsFootprint) {
    using namespace kit;
    const struct {
        const char* name;
        std::function<Object&(Scene&, Object&)> build;
        Vec3 size;
    } cases[] = {
        {"bookshelf", [](Scene& s, Object& p) -> Object& { return Bookshelf(s, p, {}, {.size = {1.4f, 1.8f, 0.34f}}); }, {1.4f, 1.8f, 0.34f}},
        {"wardrobe", [](Scene& s, Object& p) -> Object& { return Wardrobe(s, p, {}); }, {1.1f, 2.0f, 0.55f}},
        {"shoe rack", [](Scene& s, Object& p) -> Object& { return ShoeRack(s, p, {}); }, {0.7f, 0.45f, 0.3f}},
        {"sideboard", [](Scene& s, Object& p) -> Object& { return Sideboard(s, p, {}, {.doors = 0}); }, {1.2f, 0.55f, 0.42f}},
        {"breakfast bar", [](Scene& s, Object& p) -> Object& { return BreakfastBar(s, p, {}); }, {1.6f, 1.0f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object& prop = c.build(scene(), Parent());
        std::vector<BoxCollider*> colliders;
        prop.GetAllInChildren<BoxCollider>(colliders);
        ASSERT_EQ(colliders.size(), 1u);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(colliders[0]->size[a], c.size[a], 1e-4f);
        EXPECT_NEAR(colliders[0]->Obj().Position().y, c.size.y / 2, 1e-4f);  // standing on the floor
    }
    // The shelf holds its books, and a sparse one fewer.
    auto books = [](Object& shelf) {
        int n = 0;
        for (Object* child : shelf.Children()) n += child->Name() == "Book";
        return n;
    };
    EXPECT_GT(books(Bookshelf(scene(), Parent(), {})), 40);
    EXPECT_LT(books(Bookshelf(scene(), Parent(), {}, {.books = Books::Sparse})), books(Bookshelf(scene(), Parent(), {})));
    EXPECT_EQ(books(Bookshelf(scene(), Parent(), {}, {.books = Books::None})), 0);
}

TEST_F(KitTest, APuddleIsAWetPoolOnTheFloorNotADisc) {
    using namespace kit;
    Object& puddle = Puddle(scene(), nullptr, {.at = {1, 0, 2}}, {.radius = 0.5f}).Obj();
    EXPECT_EQ(puddle.Parent(), nullptr);  // nullptr: at the scene's top level
    ASSERT_NE(puddle.Get<MeshRenderer>(), nullptr);  // kept for the visibility test
    EXPECT_FALSE(puddle.Get<MeshRenderer>()->Enabled());
    Object* pool = puddle.Find("Pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Get<MeshRenderer>()->surface, Surface::BloodPool);  // the wet pool's shape and glint
    EXPECT_EQ(pool->Get<MeshRenderer>()->color, palette::kPuddleWater);
    const Box b = DrawnBox(*pool);
    EXPECT_GT(b.min.y, 0.0f);  // off the floor, never in it
    EXPECT_LT(b.max.y, 0.01f);
    EXPECT_GT(std::max(b.Size().x, b.Size().z), 0.75f);  // about its diameter
    EXPECT_LT(std::max(b.Size().x, b.Size().z), 1.3f);
    EXPECT_NEAR(b.min.x + b.max.x, 2.0f, 0.1f);  // round its place
}

TEST_F(KitTest, TheGameDoorsLeverAndLockAreOnTheEdgeAwayFromTheHinge) {
    for (bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "double door" : "single door");
        kit::GameDoorDesc p;
        p.width = twin ? 1.6f : 0.9f;
        p.leaves = twin ? kit::Leaves::Double : kit::Leaves::Single;
        OpenLogic& first = kit::GameDoor(scene(), nullptr, p);
        Object& root = *first.Obj().Parent()->Parent();
        for (const char* hingeName : {"Hinge", "Hinge2"}) {
            Object* hinge = root.Find(hingeName);
            if (!twin && std::string(hingeName) == "Hinge2") {
                EXPECT_EQ(hinge, nullptr);
                continue;
            }
            ASSERT_NE(hinge, nullptr);
            const float leafWidth = twin ? p.width / 2 : p.width;
            // Across the door from the hinge, whatever the height.
            auto across = [&](const Object& o) { return std::abs(o.Position().x - hinge->Position().x); };
            for (const char* handle : {"Leaf/Handle Front", "Leaf/Handle Back"}) {
                Object* h = hinge->Find(handle);
                ASSERT_NE(h, nullptr) << handle;
                EXPECT_GT(across(*h), leafWidth * 0.7f) << handle;
            }
            Object* keyhole = hinge->Find("Leaf/Keyhole");
            ASSERT_NE(keyhole, nullptr);
            EXPECT_GT(across(*keyhole), leafWidth * 0.7f);
        }
    }
}

TEST_F(KitTest, AKeyLyingToBeTakenIsDrawnAsTheKitsKeyWithItsPickBox) {
    kit::InteractDesc p;
    p.type = InteractType::ItemPickUp;
    p.position = {0, 0.02f, 0};
    p.size = {0.06f, 0.01f, 0.02f};
    p.slot = kit::Slot::Keys;
    p.look = InteractLook::Key;
    Object& key = kit::InteractProp(scene(), nullptr, p).Obj();
    ASSERT_NE(key.Get<MeshRenderer>(), nullptr);
    EXPECT_EQ(key.Get<MeshRenderer>()->shape, kit::KeyMesh());
    EXPECT_EQ(key.LocalScale(), Vec3(1.0f));  // the key at its own size, not a stretched box
    ASSERT_NE(key.Get<BoxCollider>(), nullptr);
    EXPECT_EQ(key.Get<BoxCollider>()->size, p.size);
    const Box b = DrawnBox(key);
    EXPECT_NEAR(b.min.y, p.position.y - p.size.y / 2, 1e-3f);  // lying where the box's bottom was
    EXPECT_GT(b.Size().x, 0.05f);
}

}  // namespace
}  // namespace ll
