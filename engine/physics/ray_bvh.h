#pragma once
// A bounding-volume tree over the level's fixed colliders, walked front to back so a ray stops
// looking once nothing nearer than its best hit can remain. Internal to engine/physics.
#include <vector>

#include "engine/core/math.h"

namespace ll {

class RayBvh {
public:
    struct Item {
        Vec3 min, max;
        const void* key;
    };

    void Clear() { items_.clear(), nodes_.clear(); }
    void Add(Vec3 min, Vec3 max, const void* key) { items_.push_back({min, max, key}); }
    void Build();
    size_t Size() const { return items_.size(); }

    // Calls test(key, bestT) for every item whose box the ray enters before bestT; test returns the
    // new best distance (or bestT unchanged). dir must be unit length.
    template <class Test>
    void Walk(Vec3 origin, Vec3 dir, float& bestT, Test&& test) const {
        if (nodes_.empty()) return;
        const Vec3 inv(1.0f / (dir.x != 0 ? dir.x : 1e-30f), 1.0f / (dir.y != 0 ? dir.y : 1e-30f),
                       1.0f / (dir.z != 0 ? dir.z : 1e-30f));
        int stack[64];
        int top = 0;
        float entry;
        if (!Enter(nodes_[0].min, nodes_[0].max, origin, inv, bestT, entry)) return;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes_[stack[--top]];
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i)
                    if (Enter(items_[i].min, items_[i].max, origin, inv, bestT, entry)) bestT = test(items_[i].key, bestT);
                continue;
            }
            float el, er;
            const bool hl = Enter(nodes_[n.left].min, nodes_[n.left].max, origin, inv, bestT, el);
            const bool hr = Enter(nodes_[n.right].min, nodes_[n.right].max, origin, inv, bestT, er);
            // Nearer child on top of the stack, so it is walked first.
            if (hl && hr && top + 2 <= 64) {
                if (el < er) stack[top++] = n.right, stack[top++] = n.left;
                else stack[top++] = n.left, stack[top++] = n.right;
            } else if (hl && top < 64) {
                stack[top++] = n.left;
            } else if (hr && top < 64) {
                stack[top++] = n.right;
            }
        }
    }

private:
    struct Node {
        Vec3 min, max;
        int left = -1, right = -1;
        int first = 0, count = 0;  // leaf when count > 0
    };
    [[gnu::always_inline]] static inline bool Enter(const Vec3& mn, const Vec3& mx, const Vec3& o, const Vec3& inv,
                                                    float maxT, float& entry) {
        const Vec3 t1 = (mn - o) * inv, t2 = (mx - o) * inv;
        const Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
        entry = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
        const float exit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
        return entry <= exit;
    }
    int BuildRange(int first, int count, int depth);

    std::vector<Item> items_;
    std::vector<Node> nodes_;
};

}  // namespace ll
