// Furniture stands against the walls of the flats, never in them: a cupboard set a few centimetres
// too deep shows its corner through the wall's far side, and one set across a doorway's jamb pokes
// out beside the opening. Every solid box of a scene is checked against every wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

struct Box {
    Vec3 min{1e9f}, max{-1e9f};
    Vec3 Size() const { return max - min; }
};

Box WorldBox(const BoxCollider& c) {
    Box b;
    const Vec3 h = c.size * 0.5f;
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner = c.center + Vec3(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z);
        const Vec3 p = c.Obj().TransformPoint(corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// How far two boxes run into each other: the shallowest of their overlaps, 0 when apart.
float Depth(const Box& a, const Box& b) {
    float depth = 1e9f;
    for (int i = 0; i < 3; ++i) depth = std::min(depth, std::min(a.max[i], b.max[i]) - std::max(a.min[i], b.min[i]));
    return std::max(0.0f, depth);
}

// A wall: a tall slab, thin across; floors and ceilings are flat slabs.
bool IsWall(const Box& b) { return b.Size().y > 2.3f && std::min(b.Size().x, b.Size().z) < 0.25f; }
bool IsSlab(const Box& b) { return b.Size().y < 0.3f && std::max(b.Size().x, b.Size().z) > 1.9f; }

// Doors and windows are set into their walls: frames, sills and lintels lap over the wall's edges.
bool SetIntoAWall(const Object& o) {
    for (const Object* a = &o; a; a = a->Parent())
        for (const char* part : {"Door", "Window", "Frame"})
            if (a->Name().find(part) != std::string::npos) return true;
    return false;
}

class FurniturePlacementTest : public test::GameTest {};

TEST_F(FurniturePlacementTest, NothingSolidStandsInAWall) {
    // The player's first day, the neighbour's flat, the dark flat, the men's house, the office at
    // night, the credits.
    for (int index : {1, 2, 4, 10, 13, 15}) {
        SCOPED_TRACE("scene " + std::to_string(index));
        Load(index);
        std::vector<BoxCollider*> colliders;
        for (Object* root : scene().Roots()) root->GetAllInChildren<BoxCollider>(colliders);
        std::vector<std::pair<const BoxCollider*, Box>> walls, things;
        for (const BoxCollider* c : colliders) {
            if (c->isTrigger || !c->Obj().ActiveInHierarchy() || SetIntoAWall(c->Obj())) continue;
            const Box b = WorldBox(*c);
            if (IsWall(b))
                walls.emplace_back(c, b);
            else if (!IsSlab(b))
                things.emplace_back(c, b);
        }
        ASSERT_GT(walls.size(), 8u);
        ASSERT_GT(things.size(), 10u);
        for (const auto& [thing, box] : things)
            for (const auto& [wall, wallBox] : walls)
                EXPECT_LE(Depth(box, wallBox), 0.03f) << thing->Obj().Path() << " stands in " << wall->Obj().Path() << " at " << box.min.x << " " << box.max.x << " / " << wallBox.min.x << " " << wallBox.max.x;
    }
}

}  // namespace
}  // namespace ll
