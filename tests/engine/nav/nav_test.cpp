/*
 * Builds navigation meshes from small scenes or bare triangles and checks the paths, the agents
 * that walk them and the disk cache. The scene tests share a divided room whose mesh is built once
 * in the fixture; agents then get a destination, and the engine is stepped while their positions
 * are watched. The later tests call NavMesh directly, without an engine, to try bad geometry and
 * damaged cache files. In the cache tests the directory must be set before the first build,
 * because Build itself reads and writes the files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/build_cache.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

// A 10 x 10 room split by a wall along x = 0 from z = -5 to z = 3: the way across is the gap at z 3..5.
class NavTest : public test::EngineTest {
protected:
    // The door fills the whole gap from z = 3 to 5. If it counted as an obstacle in the mesh,
    // there would be no way across and the path tests would fail.
    NavTest() {
        engine_.AddSystem(&nav_);
        Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        Box("Divider", {0, 1, -1}, {0.2f, 2, 8});
        Object& door = Box("SwingingDoor", {0, 1, 4}, {0.2f, 2, 2});  // moves: not part of the mesh
        door.AddComponent<Rigidbody>(true);
        Step();
        nav_.Build(scene());
    }
    // nav_ is destroyed before the base class that holds engine_, so the engine has to let go of
    // it first.
    ~NavTest() override { engine_.RemoveSystem(&nav_); }

    Object& Box(const char* name, Vec3 pos, Vec3 size) {
        Object& o = scene().Create(name);
        o.SetPosition(pos);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    NavAgent& Agent(const char* name, Vec3 pos) {
        Object& o = scene().Create(name);
        o.SetPosition(pos);
        NavAgent& a = o.AddComponent<NavAgent>();
        Step();
        return a;
    }

    NavSystem nav_;
};

TEST_F(NavTest, PathGoesRoundTheDividerThroughTheGap) {
    ASSERT_TRUE(nav_.Mesh().Valid());
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav_.Mesh().FindPath({-3, 0, -3}, {3, 0, -3}, corners));
    // The straight line runs into the divider, so a valid path has at least a start, a bend and an
    // end.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -3, 0.05f);
    EXPECT_NEAR(corners.back().x, 3, 0.05f);
    // Every crossing of x = 0 happens in the gap, clear of the divider's end by the agent radius.
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        // Segments that stay on one side are skipped, which also keeps the divisor below from
        // being zero. For a.x = -1 and b.x = 3, t is -1 / -4 = 0.25, a quarter of the way from a
        // to b.
        if ((a.x < 0) == (b.x < 0)) continue;
        const float t = a.x / (a.x - b.x);
        EXPECT_GT(a.z + (b.z - a.z) * t, 3.0f + 0.25f);
    }
    // The walls themselves are no floor.
    Vec3 onMesh;
    // The query point lies inside the divider. The nearest floor must be beyond its half thickness
    // of 0.1 plus 0.25 of clearance, hence 0.35.
    ASSERT_TRUE(nav_.Mesh().ClosestPoint({0, 0, -2}, onMesh));
    EXPECT_GT(std::abs(onMesh.x), 0.35f);
}

TEST_F(NavTest, AgentWalksAroundAndStopsWithinItsStoppingDistance) {
    NavAgent& a = Agent("Walker", {-3, 0, -3});
    a.stoppingDistance = 0.5f;
    ASSERT_TRUE(a.SetDestination({3, 0, -3}));
    // Either the path is still being worked out, or its length already shows the detour, as the
    // straight line alone is 6 m.
    EXPECT_TRUE(a.PathPending() || a.RemainingDistance() > 6);
    float prevX = a.Obj().Position().x, prevZ = a.Obj().Position().z;
    float fastest = 0;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        Step();
        const Vec3 p = a.Obj().Position();
        // The agent changed sides during this step, so the midpoint of the two positions stands
        // for where it crossed.
        if ((prevX < 0) != (p.x < 0)) {
            EXPECT_GT((prevZ + p.z) * 0.5f, 3.0f) << "walked through the divider";
        }
        prevX = p.x;
        prevZ = p.z;
        fastest = std::max(fastest, glm::length(a.Velocity()));
    }
    EXPECT_FALSE(a.PathPending());
    EXPECT_LE(a.RemainingDistance(), a.stoppingDistance + 0.05f);
    EXPECT_LE(glm::length(a.Obj().Position() - Vec3(3, 0, -3)), a.stoppingDistance + 0.1f);
    EXPECT_LE(fastest, a.speed + 0.01f);
    EXPECT_LT(glm::length(a.Velocity()), 0.01f);
}

TEST_F(NavTest, StoppedAgentsStandAndWarpJumps) {
    NavAgent& a = Agent("Walker", {-3, 0, -3});
    ASSERT_TRUE(a.SetDestination({-3, 0, 3}));
    StepSeconds(0.5);
    a.isStopped = true;
    // Gives the agent two steps to come to a halt before its resting position is taken.
    Step(2);
    const Vec3 held = a.Obj().Position();
    StepSeconds(1);
    EXPECT_LT(glm::length(a.Obj().Position() - held), 0.05f);
    // No new SetDestination follows: the agent keeps its goal through the stop and walks on to it.
    a.isStopped = false;
    StepSeconds(5);
    EXPECT_LT(glm::length(a.Obj().Position() - Vec3(-3, 0, 3)), 0.1f);

    ASSERT_TRUE(a.Warp({3, 0, 3}));
    EXPECT_NEAR(a.Obj().Position().x, 3, 0.01f);
    EXPECT_FALSE(a.HasPath());
    // A second more shows that the warp dropped the old path and the agent does not walk off
    // again.
    StepSeconds(1);
    EXPECT_NEAR(a.Obj().Position().x, 3, 0.01f);
}

// Both agents follow the line z = 4 in opposite directions, so they must pass each other near the
// 2 m wide gap.
TEST_F(NavTest, AgentsPassingHeadOnKeepApart) {
    NavAgent& a = Agent("A", {-4, 0, 4});
    NavAgent& b = Agent("B", {4, 0, 4});
    ASSERT_TRUE(a.SetDestination({4, 0, 4}));
    ASSERT_TRUE(b.SetDestination({-4, 0, 4}));
    float closest = 100;
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        closest = std::min(closest, glm::length(a.Obj().Position() - b.Obj().Position()));
    }
    EXPECT_GT(closest, 0.4f) << "agents walked through each other";
    EXPECT_LT(glm::length(a.Obj().Position() - Vec3(4, 0, 4)), 0.3f);
    EXPECT_LT(glm::length(b.Obj().Position() - Vec3(-4, 0, 4)), 0.3f);
}

class NavLateTest : public test::EngineTest {};

TEST_F(NavLateTest, SystemAddedToARunningSceneBuildsWhenTheFirstAgentComes) {
    Object& floor = scene().Create("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vec3(6, 1, 6));
    Step();
    NavSystem nav;
    engine_.AddSystem(&nav);
    // Adding the system builds nothing by itself; the mesh appears in the step after an agent
    // exists.
    EXPECT_FALSE(nav.Mesh().Valid());
    Object& o = scene().Create("Walker");
    NavAgent& a = o.AddComponent<NavAgent>();
    Step();
    EXPECT_TRUE(nav.Mesh().Valid());
    ASSERT_TRUE(a.SetDestination({2, 0, 2}));
    StepSeconds(3);
    EXPECT_LT(glm::length(o.Position() - Vec3(2, 0, 2)), 0.1f);
    engine_.RemoveSystem(&nav);
}

TEST(NavMeshInput, BadGeometryGivesNoMeshAndALogLine) {
    LogCapture capture;
    // One mesh object goes through all the cases, and each failed Build must leave it invalid.
    // Index 9 points past three vertices, and the last triangle lies in the plane x = 0, so it is
    // upright and offers no floor.
    NavMesh mesh;
    struct Case {
        const char* what;
        std::vector<Vec3> vertices;
        std::vector<int> indices;
    } cases[] = {
        {"nothing", {}, {}},
        {"index out of range", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 9}},
        {"only a wall", {{0, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(mesh.Build(c.vertices, c.indices, {}));
        EXPECT_FALSE(mesh.Valid());
        std::vector<Vec3> corners;
        EXPECT_FALSE(mesh.FindPath({0, 0, 0}, {1, 0, 1}, corners));
    }
    EXPECT_GE(capture.Lines().size(), 3u);
}


// A built mesh is kept in the disk cache and read back by the next build of the same triangles and
// settings; a damaged file is logged and built again, and other settings make a mesh of their own.
class NavMeshCacheTest : public ::testing::Test {
protected:
    // The process id keeps test runs going at the same time out of each other's directory, and
    // clearing it first removes what an earlier run with the same id left behind.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("ll-nav-cache-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        setenv("LOWLIGHT_CACHE_DIR", dir_.c_str(), 1);
        // The room of the tests above as bare triangles: a floor and the divider as a box.
        AddBox({0, -0.5f, 0}, {10, 1, 10});
        AddBox({0, 1, -1}, {0.2f, 2, 8});
    }
    void TearDown() override {
        unsetenv("LOWLIGHT_CACHE_DIR");
        std::filesystem::remove_all(dir_);
    }
    void AddBox(Vec3 c, Vec3 size) {
        const int base = static_cast<int>(vertices_.size());
        // The bits of i pick the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x,
        // -y, +z.
        for (int i = 0; i < 8; ++i)
            vertices_.push_back(c + 0.5f * Vec3(i & 1 ? size.x : -size.x, i & 2 ? size.y : -size.y, i & 4 ? size.z : -size.z));
        // Outward-facing (counter-clockwise seen from outside) faces: -x, +x, -y, +y, -z, +z.
        const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        // Each face becomes two triangles that share a diagonal: {2, 6, 7, 3} gives 2 6 7 and 2 7
        // 3. For the second box base is 8, so they become 10 14 15 and 10 15 11.
        for (const auto& f : faces)
            for (int t : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices_.push_back(base + t);
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> out;
        // directory_iterator throws on a missing directory, so that case counts as no files.
        if (std::filesystem::exists(dir_))
            for (const auto& e : std::filesystem::directory_iterator(dir_)) out.push_back(e.path());
        return out;
    }
    std::vector<Vec3> PathAcross(const NavMesh& mesh) const {
        std::vector<Vec3> corners;
        // EXPECT rather than ASSERT, since ASSERT works only in functions that return void.
        EXPECT_TRUE(mesh.FindPath({-3, 0, -3}, {3, 0, -3}, corners));
        return corners;
    }
    std::filesystem::path dir_;
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

TEST_F(NavMeshCacheTest, TheNextBuildReadsTheSameMeshBackAndADamagedFileIsBuiltAgain) {
    NavMesh built;
    ASSERT_TRUE(built.Build(vertices_, indices_, {}));
    ASSERT_EQ(Files().size(), 1u);
    const std::filesystem::path file = Files()[0];
    const std::vector<Vec3> path = PathAcross(built);
    ASSERT_GE(path.size(), 3u) << "the path bends round the divider";

    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path&);
        bool logged;
    } cases[] = {
        {"whole", [](const std::filesystem::path&) {}, false},
        {"a byte flipped",
         [](const std::filesystem::path& f) {
             // Opening for both reading and writing keeps the content, so only the one byte
             // changes.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekg(100);
             char c = 0;
             io.read(&c, 1);
             c = static_cast<char>(c ^ 0x21);
             // The read moved the file position on by one, so it is set back to overwrite the same
             // byte.
             io.seekp(100);
             io.write(&c, 1);
         },
         true},
        {"cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); },
         true},
        {"not a cache file", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << "no mesh here"; },
         true},
    };
    // The cases share one file. Each damages what the case before left, which works because a
    // rebuild writes a good file again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage(file);
        LogCapture capture;
        NavMesh again;
        ASSERT_TRUE(again.Build(vertices_, indices_, {}));
        EXPECT_EQ(capture.Lines().empty(), !c.logged);
        EXPECT_EQ(again.PolygonCount(), built.PolygonCount());
        EXPECT_EQ(PathAcross(again), path);
        EXPECT_EQ(Files().size(), 1u) << "the rebuilt mesh took the damaged file's place";
        LogCapture next;
        NavMesh afterwards;
        ASSERT_TRUE(afterwards.Build(vertices_, indices_, {}));
        EXPECT_TRUE(next.Lines().empty()) << "the file written again is good for the next build";
    }

    NavMeshSettings coarser;
    coarser.cellSize = 0.2f;
    NavMesh other;
    ASSERT_TRUE(other.Build(vertices_, indices_, coarser));
    EXPECT_EQ(Files().size(), 2u) << "other settings are another mesh, not the kept one";
    // Corner 0 is on the underside of the floor box, so the walkable top stays as it was. The
    // changed input still gets a file of its own, which makes three.
    vertices_[0].y -= 0.01f;
    ASSERT_TRUE(other.Build(vertices_, indices_, {}));
    EXPECT_EQ(Files().size(), 3u) << "other triangles are another mesh too";
}

}  // namespace
}  // namespace ll
