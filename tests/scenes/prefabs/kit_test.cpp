// The modelling kit's props: built at real-world sizes (a player feels wrong proportions before
// seeing them), with the moving and lit parts a scene's components need, solid where asked, and
// blood lying just off the floor.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"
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
        {"door", [](Scene& s, Object& p) -> Object& { return Door(s, p, {}); }, {0.9f, 2.0f, 0.12f}, {1.1f, 2.15f, 0.2f}},
        {"key", [](Scene& s, Object& p) -> Object& { return Key(s, p, {}, {.tag = {0, 0, 0, 0}}); }, {0.05f, 0.001f, 0.02f}, {0.08f, 0.005f, 0.04f}},
        {"note", [](Scene& s, Object& p) -> Object& { return Note(s, p, {}, {.fold = Fold::Flat}); }, {0.14f, 0.0f, 0.2f}, {0.16f, 0.003f, 0.22f}},
        {"doll", [](Scene& s, Object& p) -> Object& { return Doll(s, p, {}, {.pose = Pose::Standing}); }, {0.15f, 0.3f, 0.08f}, {0.25f, 0.45f, 0.2f}},
        {"mop", [](Scene& s, Object& p) -> Object& { return Mop(s, p, {}); }, {0.2f, 1.3f, 0.2f}, {0.5f, 1.5f, 0.5f}},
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
    const RoomSpec desc{.size = {4, 3}, .north = {{.along = 2.06f, .width = 1.0f, .bottom = 0.9f, .top = 2.1f}}};
    Object& room = Room(scene(), Parent(), {}, desc);
    const WallSpec north = RoomWall(desc, 'N');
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
