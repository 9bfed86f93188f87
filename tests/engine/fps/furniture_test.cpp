// The player among furniture: running, jumping and crouching at tables, counters and beds must
// never leave the capsule hanging on an edge or unable to move.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

// One piece of furniture: its footprint centre, half sizes on the floor and its top.
struct Piece {
    const char* name;
    Vec2 centre;
    Vec2 half;
    float top;
    enum Build { Solid, Legs, Scaled } build;  // a box, a thin top on four legs, a scaled unit box
};

constexpr Piece kPieces[] = {
    {"Table", {0, 0}, {0.6f, 0.4f}, 0.75f, Piece::Legs},
    {"Block table", {5, 0}, {0.7f, 0.4f}, 0.76f, Piece::Scaled},
    {"Counter", {10, 0}, {0.5f, 0.3f}, 0.9f, Piece::Solid},
    {"Bed", {15, 0}, {0.8f, 1.05f}, 0.6f, Piece::Scaled},
};

class FurnitureTest : public test::EngineTest {
protected:
    FurnitureTest() {
        engine_.AddSystem(&world_);
        Box("Floor", {8, -0.5f, 0}, {60, 1, 40});
        for (const Piece& p : kPieces) AddPiece(p);
        Step();
    }
    ~FurnitureTest() override {
        engine_.input.ReleaseAll(InputSource::Script);
        engine_.RemoveSystem(&world_);
    }

    Object& Box(const std::string& name, Vec3 pos, Vec3 size) {
        Object& o = scene().Create(name);
        o.SetPosition(pos);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    void AddPiece(const Piece& p) {
        if (p.build == Piece::Solid) {
            Box(p.name, {p.centre.x, p.top / 2, p.centre.y}, {p.half.x * 2, p.top, p.half.y * 2});
            return;
        }
        if (p.build == Piece::Scaled) {
            Object& o = scene().Create(p.name);
            o.SetPosition({p.centre.x, p.top / 2, p.centre.y});
            o.SetLocalScale({p.half.x * 2, p.top, p.half.y * 2});
            o.AddComponent<BoxCollider>();
            return;
        }
        const float slab = 0.04f, leg = 0.05f;
        Box(std::string(p.name) + " Top", {p.centre.x, p.top - slab / 2, p.centre.y},
            {p.half.x * 2, slab, p.half.y * 2});
        for (int i = 0; i < 4; ++i) {
            const float x = (i % 2 ? 1 : -1) * (p.half.x - leg), z = (i / 2 ? 1 : -1) * (p.half.y - leg);
            Box(std::string(p.name) + " Leg", {p.centre.x + x, (p.top - slab) / 2, p.centre.y + z},
                {leg, p.top - slab, leg});
        }
    }

    // A fresh player standing at feet, looking along yaw (degrees; 0 looks along +z).
    void SpawnPlayer(Vec3 feet, float yaw) {
        if (fps) scene().Destroy(fps->Obj());
        Object& player = scene().Create("Player");
        player.SetLayer(kIgnoreRaycastLayer);
        player.SetPosition(feet);
        player.AddComponent<CharacterController>(0.3f, 1.8f);
        scene().Create("Camera", &player).AddComponent<Camera>();
        fps = &player.AddComponent<FirstPersonController>();
        Step(2);
        fps->SetLook(yaw, 0);
    }

    void Hold(Action a, bool held = true) { engine_.input.SetHeld(InputSource::Script, a, held); }
    void Release() { engine_.input.ReleaseAll(InputSource::Script); }
    Vec3 Feet() const { return fps->Obj().Position(); }

    // Where a player may come to rest: the floor or a piece's top, never part way up an edge.
    std::string Hanging() const {
        const Vec3 f = Feet();
        if (std::abs(f.y) < 0.05f) return "";
        for (const Piece& p : kPieces)
            if (std::abs(f.y - p.top) < 0.05f) return "";
        return "feet rest at y = " + std::to_string(f.y) + " (x " + std::to_string(f.x) + ", z " +
               std::to_string(f.z) + ")";
    }

    // Tries walking forward, back and to both sides from where the player is; a free player gets
    // away in at least one of them.
    float BestEscape() {
        Release();
        float best = 0;
        for (float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
            fps->SetLook(fps->Yaw() + turn, 0);
            const Vec3 from = Feet();
            Hold(Action::W);
            StepSeconds(0.4);
            Release();
            StepSeconds(0.3);
            best = std::max(best, glm::length(Vec2(Feet().x - from.x, Feet().z - from.z)));
        }
        return best;
    }

    PhysicsWorld world_;
    FirstPersonController* fps = nullptr;
};

// Runs at each piece toward every side and corner, and along every side, jumping at different
// moments; afterwards the player stands on the floor or on top and can walk away.
TEST_F(FurnitureTest, JumpingAtEdgesAndCornersNeverWedges) {
    const float jumpTimes[] = {0.25f, 0.45f, 0.65f};
    for (const Piece& p : kPieces) {
        struct Run {
            std::string what;
            Vec2 start;
            float yaw;
        };
        std::vector<Run> runs;
        const Vec2 c = p.centre, h = p.half;
        // Toward each side (the middle and off-centre) and each corner, from 1.2 m out.
        for (int side = 0; side < 4; ++side) {
            const Vec2 n = side == 0 ? Vec2(1, 0) : side == 1 ? Vec2(-1, 0) : side == 2 ? Vec2(0, 1) : Vec2(0, -1);
            const Vec2 t(-n.y, n.x);
            const float extent = std::abs(n.x) > 0 ? h.x : h.y, along = std::abs(n.x) > 0 ? h.y : h.x;
            for (float k : {-0.6f, 0.0f, 0.6f}) {
                const Vec2 s = c + n * (extent + 1.2f) + t * (k * along);
                runs.push_back({"toward side " + std::to_string(side) + " at " + std::to_string(k), s,
                                std::atan2(-n.x, -n.y) / kDeg2Rad});
            }
            // Along the side, touching it or just clear, from beyond one corner to past the other,
            // both ways.
            for (float gap : {0.0f, 0.02f})
                for (float dir : {1.0f, -1.0f}) {
                    const Vec2 s = c + n * (extent + 0.3f + gap) - t * (dir * (along + 0.8f));
                    runs.push_back({"along side " + std::to_string(side) + (dir > 0 ? " +" : " -") + " gap " +
                                        std::to_string(gap),
                                    s, std::atan2(t.x * dir, t.y * dir) / kDeg2Rad});
                }
        }
        for (int corner = 0; corner < 4; ++corner) {
            const Vec2 d((corner % 2) ? 1.0f : -1.0f, (corner / 2) ? 1.0f : -1.0f);
            const Vec2 s = c + d * (h + Vec2(0.9f));
            runs.push_back({"toward corner " + std::to_string(corner), s, std::atan2(-d.x, -d.y) / kDeg2Rad});
        }
        for (const Run& run : runs) {
            for (float jumpAt : jumpTimes) {
                SCOPED_TRACE(std::string(p.name) + ", " + run.what + ", jump at " + std::to_string(jumpAt));
                SpawnPlayer({run.start.x, 0, run.start.y}, run.yaw);
                Hold(Action::W);
                Hold(Action::Shift);
                StepSeconds(jumpAt);
                engine_.input.Tap(InputSource::Script, Action::Jump);
                StepSeconds(1.0);
                Release();
                StepSeconds(1.0);
                EXPECT_EQ(Hanging(), "");
                EXPECT_GT(BestEscape(), 0.15f) << "wedged at x " << Feet().x << ", y " << Feet().y << ", z "
                                               << Feet().z;
            }
        }
    }
}

// Random running, jumping, crouching and turning around the furniture for two minutes of game
// time (fixed seed): every few seconds the player is checked for hanging on an edge or being
// unable to walk away.
TEST_F(FurnitureTest, RandomMovementAroundFurnitureNeverSticks) {
    // Walls close the pieces in, so the walk stays among them.
    Box("Wall N", {8, 1.5f, 2.5f}, {24, 3, 0.2f});
    Box("Wall S", {8, 1.5f, -2.5f}, {24, 3, 0.2f});
    Box("Wall W", {-3, 1.5f, 0}, {0.2f, 3, 5});
    Box("Wall E", {19, 1.5f, 0}, {0.2f, 3, 5});
    SpawnPlayer({-2, 0, 0}, 90);
    std::mt19937 rng(20240);
    std::uniform_real_distribution<float> unit(0, 1);
    const Action moves[] = {Action::W, Action::S};
    for (int check = 0; check < 60; ++check) {
        for (int burst = 0; burst < 8; ++burst) {
            Release();
            if (unit(rng) < 0.6f) {
                // Mostly at the nearest piece: a random spot along its sides, so edges and
                // corners get met at every angle.
                const Piece* near = &kPieces[0];
                for (const Piece& p : kPieces)
                    if (glm::length(p.centre - Vec2(Feet().x, Feet().z)) <
                        glm::length(near->centre - Vec2(Feet().x, Feet().z)))
                        near = &p;
                const Vec2 spot = near->centre + near->half * Vec2(unit(rng) * 2.4f - 1.2f, unit(rng) * 2.4f - 1.2f);
                const Vec2 to = spot - Vec2(Feet().x, Feet().z);
                fps->SetLook(std::atan2(to.x, to.y) / kDeg2Rad, 0);
            } else {
                fps->SetLook(fps->Yaw() + (unit(rng) - 0.5f) * 200, 0);
            }
            Hold(moves[unit(rng) < 0.8f ? 0 : 1]);
            if (unit(rng) < 0.6f) Hold(Action::Shift);
            if (unit(rng) < 0.15f) Hold(Action::Crouch);
            engine_.input.SetAxis(InputSource::Script, AxisId::Horizontal, (unit(rng) - 0.5f) * 2);
            if (unit(rng) < 0.5f) engine_.input.Tap(InputSource::Script, Action::Jump);
            StepSeconds(0.15 + 0.35 * unit(rng));
        }
        engine_.input.SetAxis(InputSource::Script, AxisId::Horizontal, 0);
        Release();
        StepSeconds(1.0);
        SCOPED_TRACE("check " + std::to_string(check));
        ASSERT_EQ(Hanging(), "");
        ASSERT_GT(BestEscape(), 0.15f) << "wedged at x " << Feet().x << ", y " << Feet().y << ", z " << Feet().z;
    }
}

}  // namespace
}  // namespace ll
