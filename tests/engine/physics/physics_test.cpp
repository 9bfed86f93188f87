/*
 * These tests build small scenes from boxes, spheres, capsules and meshes, step the engine, and
 * compare ray hits, trigger events, character movement and contact reports with values worked out
 * from the shapes' sizes. The fixture attaches one physics world to the engine and supplies
 * builders for boxes and walkers. Tests place objects first and call Step before asking questions,
 * while character moves take effect inside Move itself. The trigger tests extend the fixture with
 * a volume and a walker that each log their own events, so both sides of a meeting can be checked.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

class PhysicsTest : public test::EngineTest {
protected:
    // The world is a member here while the engine comes from the base class, so the world is
    // destroyed first. The destructor unregisters it so that the engine doesn't keep a pointer to
    // a dead system.
    PhysicsTest() { engine_.AddSystem(&world_); }
    ~PhysicsTest() override { engine_.RemoveSystem(&world_); }

    // pos is the centre and size the full extent: a box at z = 5 with depth 1 has its near face at
    // 4.5.
    Object& Box(const char* name, Vec3 pos, Vec3 size, int layer = 0, bool trigger = false) {
        Object& o = scene().Create(name);
        o.SetPosition(pos);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>(size, trigger);
        return o;
    }
    // The object's position is the point under the feet, not the capsule's centre, so a walker on
    // a floor at y = 0 has y = 0.
    CharacterController& Walker(Vec3 feet) {
        Object& o = scene().Create("Walker");
        o.SetPosition(feet);
        return o.AddComponent<CharacterController>(0.3f, 1.8f);
    }

    PhysicsWorld world_;
};

// Counts trigger events a component receives, with the collider it was given.
struct TriggerLog : Component {
    int enters = 0, exits = 0;
    // Enter and exit both overwrite this, so it tells only who caused the latest event.
    Collider* lastOther = nullptr;
    void OnTriggerEnter(Collider& other) override { ++enters, lastOther = &other; }
    void OnTriggerExit(Collider& other) override { ++exits, lastOther = &other; }
};

TEST_F(PhysicsTest, RayMaskDecidesWhichBlockerIsHit) {
    Object& target = Box("Target", {0, 0, 5}, {1, 1, 1});
    Object& blocker = Box("Blocker", {0, 0, 2}, {1, 1, 0.2f}, 5);
    Object& ignored = Box("Ignored", {0, 0, 1}, {1, 1, 0.2f}, kIgnoreRaycastLayer);
    // This volume is nearest to the ray, with its face at 0.4, yet no case expects it: even
    // kAllLayers must pass through a trigger.
    Object& volume = Box("Volume", {0, 0, 0.5f}, {1, 1, 0.2f}, 0, true);
    Step();

    struct Case {
        const char* what;
        LayerMask mask;
        float maxDistance;
        Object* expected;
        // Near faces lie at centre minus half the depth: 2 - 0.1 = 1.9 for the blocker, 1 - 0.1 =
        // 0.9 for the ignored box. The value is not compared when a miss is expected.
        float distance;
    } cases[] = {
        {"default mask stops at the layer-5 blocker", kDefaultRaycastLayers, 10, &blocker, 1.9f},
        {"mask without layer 5 reaches the target", kDefaultRaycastLayers & ~LayerBit(5), 10, &target, 4.5f},
        {"Ignore Raycast layer counts when asked for", kAllLayers, 10, &ignored, 0.9f},
        {"only layer 5", LayerBit(5), 10, &blocker, 1.9f},
        {"too short to reach anything", kDefaultRaycastLayers, 1.5f, nullptr, 0},
        {"empty mask", 0, 10, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, c.maxDistance, c.mask, hit);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) {
            EXPECT_EQ(hit.collider, nullptr);
            continue;
        }
        EXPECT_EQ(hit.object, c.expected);
        EXPECT_EQ(&hit.collider->Obj(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin with a unit direction along z, so the hit point's z equals
        // the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
    (void)volume;
}

// Each shape kind hit from outside at a known distance, and not from inside.
TEST_F(PhysicsTest, RayMeetsEveryShapeAtItsSurface) {
    // The objects stand 10 apart on x and rays are 8 long, so a ray can't reach a neighbour. The
    // one from inside the sphere ends at x = 18, short of the pillar's side at 19.5.
    Object& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    box.SetRotation(EulerDeg(0, 45, 0));  // a corner faces the ray
    Object& ball = scene().Create("Ball");
    ball.SetPosition({10, 0, 0});
    ball.SetLocalScale({2, 2, 2});
    ball.AddComponent<SphereCollider>(0.5f);  // radius 1 after scale
    Object& pillar = scene().Create("Pillar");
    pillar.SetPosition({20, 0, 0});
    // The height of 3 includes both caps, so the top is at y = 1.5 and a ray coming down from y =
    // 5 meets it after 3.5.
    pillar.AddComponent<CapsuleCollider>(0.5f, 3.0f);
    Object& crate = scene().Create("Crate");
    crate.SetPosition({30, 0, 0});
    crate.AddComponent<SphereCollider>(0.5f);
    // Without gravity the crate is still at y = 0 after the step, where its ray expects it.
    crate.AddComponent<Rigidbody>(false).useGravity = false;
    Object& ramp = scene().Create("Ramp");
    ramp.SetPosition({40, 0, 0});
    // The cross product of the edges in this corner order points to +z, but the ray comes from -z
    // and the case expects a normal facing back at it.
    ramp.AddComponent<MeshCollider>(std::vector<Vec3>{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, std::vector<int>{0, 1, 2});
    Step();

    // Half the diagonal of a unit square, about 0.707. The turned corner is that much nearer than
    // the centre, giving 5 - 0.707 = 4.293, and either face there meets the ray at 45 degrees,
    // whose cosine is the same number.
    const float half = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vec3 from, dir;
        Object* expected;
        float distance;
        float facing = 1;  // cosine between the normal and the way back along the ray
    } cases[] = {
        {"box corner", {0, 0, -5}, {0, 0, 1}, &box, 5 - half, half},
        {"sphere", {10, 0, -5}, {0, 0, 1}, &ball, 4},
        {"capsule side", {20, 0, -5}, {0, 0, 1}, &pillar, 4.5f},
        {"capsule cap", {20, 5, 0}, {0, -1, 0}, &pillar, 3.5f},
        {"dynamic body", {30, 0, -5}, {0, 0, 1}, &crate, 4.5f},
        {"mesh", {40, 0, -5}, {0, 0, 1}, &ramp, 5},
        {"from inside the box", {0, 0, 0}, {0, 0, 1}, nullptr, 0},
        {"from inside the sphere", {10, 0, 0}, {1, 0, 0}, nullptr, 0},
        {"past the capsule", {20.6f, 0, -5}, {0, 0, 1}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = Physics::Raycast(Ray{c.from, c.dir}, 8, hit);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.object, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, -c.dir), c.facing, 1e-3f);
    }

    // Trigger volumes are passed through unless queries are told to see them.
    Box("Volume", {0, 0, -3}, {1, 1, 0.2f}, 0, true);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, 8, hit));
    EXPECT_EQ(hit.object, &box);
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -5}, {0, 0, 1}}, 8, hit));
    EXPECT_EQ(hit.object->Name(), "Volume");
    // The switch is set by a static call and not on the fixture's world, so it goes back to the
    // value the other casts rely on.
    Physics::SetQueriesHitTriggers(false);
}

TEST_F(PhysicsTest, RayFollowsMovedAndDisabledColliders) {
    Object& door = Box("Door", {0, 0, 2}, {1, 2, 0.1f});
    door.AddComponent<Rigidbody>(true);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 5, hit));
    door.SetPosition({3, 0, 2});  // swung out of the way
    Step(2);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 5, hit));
    door.SetPosition({0, 0, 2});
    // The door is back in the ray's path, so a miss after this can only come from the disabled
    // collider.
    door.Get<BoxCollider>()->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 5, hit));
    door.Get<BoxCollider>()->SetEnabled(true);
    Step(2);
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 5, hit));
    // Bad input misses instead of failing.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 5, hit));
    // The same ray with a length of 5 hit the door just now, so only the negative length explains
    // the miss.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, -1, hit));
}

// The walker crosses a trigger box on the x axis from x = -3 to x = 3 in small steps.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest()
        : volume(Box("Volume", {0, 1, 0}, {1, 2, 1}, 0, true)),
          volumeLog(volume.AddComponent<TriggerLog>()),
          walker(Walker({-3, 0, 0})),
          walkerLog(walker.Obj().AddComponent<TriggerLog>()) {
        Step();
    }
    // Walks to x, one physics step per 5 cm.
    void WalkTo(float x) {
        // The clamp shortens the last move so the walker lands on x instead of stepping back and
        // forth around it. The way must be free, because the loop ends only on arrival.
        while (std::abs(walker.Obj().Position().x - x) > 1e-3f) {
            float dx = std::clamp(x - walker.Obj().Position().x, -0.05f, 0.05f);
            walker.Move({dx, 0, 0});
            Step(2);
        }
    }
    // Declaration order matters: members are initialised in this order, and each log is added to
    // the object declared before it.
    Object& volume;
    TriggerLog& volumeLog;
    CharacterController& walker;
    TriggerLog& walkerLog;
};

TEST_F(TriggerTest, EnterOnceExitOnceWithTheOtherCollider) {
    WalkTo(0);
    EXPECT_EQ(volumeLog.enters, 1);
    EXPECT_EQ(volumeLog.exits, 0);
    // Each side is handed the other's collider, and the character controller itself counts as the
    // walker's.
    EXPECT_EQ(volumeLog.lastOther, &walker);
    EXPECT_EQ(walkerLog.enters, 1);
    EXPECT_EQ(walkerLog.lastOther, volume.Get<BoxCollider>());
    WalkTo(3);
    EXPECT_EQ(volumeLog.enters, 1);
    EXPECT_EQ(volumeLog.exits, 1);
    EXPECT_EQ(walkerLog.exits, 1);
}

TEST_F(TriggerTest, NothingWhileDisabledAndNoStaleExit) {
    volume.Get<BoxCollider>()->SetEnabled(false);
    WalkTo(3);
    EXPECT_EQ(volumeLog.enters + volumeLog.exits + walkerLog.enters + walkerLog.exits, 0);

    // Switched off while inside: no exit then, none later; back on while inside: a fresh enter.
    volume.Get<BoxCollider>()->SetEnabled(true);
    WalkTo(0);
    ASSERT_EQ(volumeLog.enters, 1);
    volume.Get<BoxCollider>()->SetEnabled(false);
    Step(3);
    WalkTo(3);
    EXPECT_EQ(volumeLog.exits, 0);
    EXPECT_EQ(walkerLog.exits, 0);
    // The walker comes back in while the volume is still off, so the second enter has to come from
    // switching it on.
    WalkTo(0);
    volume.Get<BoxCollider>()->SetEnabled(true);
    Step(2);
    EXPECT_EQ(volumeLog.enters, 2);
    EXPECT_EQ(walkerLog.enters, 2);
}

TEST_F(TriggerTest, WalkerDestroyedInsideLeavesNoEvents) {
    WalkTo(0);
    ASSERT_EQ(volumeLog.enters, 1);
    // walkerLog belongs to the destroyed object, so only volumeLog may be read from here on.
    scene().Destroy(walker.Obj());
    Step(5);
    EXPECT_EQ(volumeLog.exits, 0);
}

// A handler that switches the walker's collider off on enter; the walker's own enter must not arrive.
struct DisableOnEnter : Component {
    // Must be set before the first enter, since the handler uses it unchecked.
    Collider* victim = nullptr;
    void OnTriggerEnter(Collider&) override { victim->SetEnabled(false); }
};

TEST_F(TriggerTest, HandlerSwitchingTheOtherOffStopsItsEvent) {
    volume.AddComponent<DisableOnEnter>().victim = &walker;
    Step();
    walker.Obj().SetPosition({0, 0, 0});
    walker.Move({0, 0, 0});
    Step(2);
    // The volume is told first and its handler disables the walker's collider, so the walker's
    // half of the same meeting is dropped.
    EXPECT_EQ(volumeLog.enters, 1);
    EXPECT_EQ(walkerLog.enters, 0);
}

TEST_F(PhysicsTest, CapsuleStopsAtWallAndSlidesAlongIt) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Wall", {1, 1.5f, 0}, {0.2f, 3, 20});  // face at x = 0.9
    CharacterController& c = Walker({0, 0, 0});
    Step();
    // Diagonally into the wall for two metres.
    for (int i = 0; i < 100; ++i) {
        // The small downward part keeps the capsule pressed to the floor, and the wall should take
        // away only the x part. 100 moves of 0.02 leave z near 2, while x stops at 0.9 - 0.3 =
        // 0.6.
        c.Move(Vec3(0.02f, -0.01f, 0.02f));
        Step();
    }
    const Vec3 p = c.Obj().Position();
    EXPECT_LT(p.x, 0.9f - 0.3f + 0.001f) << "capsule went into the wall";
    EXPECT_GT(p.x, 0.5f) << "capsule did not reach the wall";
    EXPECT_GT(p.z, 1.9f) << "capsule did not slide along the wall";
    EXPECT_NEAR(p.y, 0, 0.05f) << "capsule sank or climbed";
    EXPECT_TRUE(c.IsGrounded());

    // A fast move does not tunnel through either.
    c.Move(Vec3(5, 0, 0));
    // Checked without a step in between, so Move has to find the wall by itself, although the
    // target lies far beyond its 0.2 thickness.
    EXPECT_LT(c.Obj().Position().x, 0.61f);
}

TEST_F(PhysicsTest, CapsuleStepsOntoLowLedgesOnly) {
    struct Case {
        float ledge;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {0.8f, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledge);
        // Earlier cases stay in the scene; floors 4 wide at a spacing of 10 keep them apart.
        x += 10;
        Box("Floor", {x, -0.5f, 0}, {4, 1, 8});
        Box("Ledge", {x, c.ledge * 0.5f, 2.5f}, {4, c.ledge, 3});  // front face at z = 1
        CharacterController& walker = Walker({x, 0, 0});
        Step();
        for (int i = 0; i < 120; ++i) {
            // 120 moves of 0.03 make 3.6 metres, which ends on top of the ledge, as it reaches to
            // z = 4. A walker that can't climb stops one radius before the face, at z = 0.7.
            walker.Move({0, -0.02f, 0.03f});
            Step();
        }
        const Vec3 p = walker.Obj().Position();
        if (c.climbs) {
            EXPECT_GT(p.z, 2.0f);
            EXPECT_NEAR(p.y, c.ledge, 0.05f);
        } else {
            EXPECT_LT(p.z, 1.0f - 0.3f + 0.01f);
            EXPECT_NEAR(p.y, 0, 0.05f);
        }
    }
}

TEST_F(PhysicsTest, CapsuleResizeChecksTheSpaceAbove) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Beam", {0, 1.5f, 2}, {3, 0.2f, 0.5f});  // underside at 1.4
    CharacterController& c = Walker({0, 0, 0});
    Step();
    EXPECT_TRUE(c.CanResizeTo(1.8f));
    c.SetHeight(1.0f);
    Step();
    // 50 moves of 0.04 bring the walker to z = 2, right under the middle of the beam.
    for (int i = 0; i < 50; ++i) c.Move({0, -0.01f, 0.04f});
    EXPECT_GT(c.Obj().Position().z, 1.9f) << "a crouching capsule fits under the beam";
    EXPECT_FALSE(c.CanResizeTo(1.8f));
    EXPECT_TRUE(c.CanResizeTo(1.3f));
    EXPECT_NEAR(c.FeetPosition().y, 0, 0.05f);
}

TEST_F(PhysicsTest, DynamicBodyFallsAndRestsOnAMeshFloor) {
    Object& floor = scene().Create("Floor");
    // Four vertices allow indices 0 to 3, so the 7 is out of range and also starts a triangle with
    // no other corners. The two whole triangles must still carry the cup.
    floor.AddComponent<MeshCollider>(std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                     std::vector<int>{0, 2, 1, 0, 3, 2, 7});  // one bad index, dropped
    Object& cup = scene().Create("Cup");
    cup.SetPosition({0, 2, 0});
    cup.AddComponent<SphereCollider>(0.1f);
    cup.AddComponent<Rigidbody>(false, 0.3f);
    StepSeconds(3);
    // A resting sphere's centre is one radius above the floor.
    EXPECT_NEAR(cup.Position().y, 0.1f, 0.03f);
    EXPECT_LT(glm::length(cup.Get<Rigidbody>()->Velocity()), 0.05f);
}

TEST_F(PhysicsTest, ContactIsReportedOnceWithTheSpeedOfTheImpact) {
    Object& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    struct Heard {
        int count = 0;
        // Starts below every minSpeed, so a callback that never came can't pass as a gentle
        // contact.
        float speed = -1;
        Collider* other = nullptr;
    };
    struct Case {
        const char* what;
        float dropHeight;
        // Under a gravity near 9.8, a fall of one metre ends at sqrt(2 * 9.8 * 1), about 4.4,
        // inside the first range.
        float minSpeed, maxSpeed;
    } cases[] = {{"dropped from a metre", 1.0f, 3.5f, 5.0f}, {"set down on the floor", 0.0f, 0.0f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& crate = scene().Create("Crate");
        // Half the crate's side is 0.2, so its underside starts exactly dropHeight above the
        // floor.
        crate.SetPosition({0, 0.2f + c.dropHeight, 0});
        crate.AddComponent<BoxCollider>(Vec3(0.4f));
        Heard heard;
        crate.AddComponent<Rigidbody>(false, 2.0f).onCollisionEnter = [&heard](Collider& other, float speed) {
            ++heard.count;
            heard.speed = speed;
            heard.other = &other;
        };
        // Long enough to land and then lie there, so a count of 1 also shows that lasting contact
        // isn't reported again.
        StepSeconds(2);
        EXPECT_EQ(heard.count, 1);
        EXPECT_EQ(heard.other, floor.Get<BoxCollider>());
        EXPECT_GE(heard.speed, c.minSpeed);
        EXPECT_LE(heard.speed, c.maxSpeed);
        // The callback refers to this round's heard, and the next crate starts above the same
        // spot, so this one has to go before the round ends.
        scene().Destroy(crate);
        Step();
    }
}

}  // namespace
}  // namespace ll
