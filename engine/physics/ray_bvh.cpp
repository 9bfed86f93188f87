/*
 * Builds the tree that Walk descends in the header. Build throws away the old nodes, and
 * BuildRange splits the items at the median again and again, reordering items_ in place so that
 * each leaf is one contiguous run of it. Items added afterwards are not found by a walk until
 * Build runs again.
 */
#include "engine/physics/ray_bvh.h"

#include <algorithm>

namespace ll {

void RayBvh::Build() {
    nodes_.clear();
    if (items_.empty()) return;
    nodes_.reserve(items_.size() * 2);
    BuildRange(0, static_cast<int>(items_.size()), 0);
}

int RayBvh::BuildRange(int first, int count, int depth) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    Vec3 mn(1e30f), mx(-1e30f);
    for (int i = first; i < first + count; ++i) {
        mn = glm::min(mn, items_[i].min);
        mx = glm::max(mx, items_[i].max);
    }
    nodes_[index].min = mn;
    nodes_[index].max = mx;
    // Leaves of up to eight: fewer branches to guess wrong than a deeper tree. The walk's stack
    // holds 64 entries; depth stays well below that.
    if (count <= 8 || depth >= 24) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    const Vec3 extent = mx - mn;
    const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
    const int half = count / 2;
    // A full sort is not needed, only the lower half before the upper. Comparing min + max orders
    // boxes by centre without halving. Twenty items split into 10 and 10, then into leaves of 5.
    std::nth_element(items_.begin() + first, items_.begin() + first + half, items_.begin() + first + count,
                     [axis](const Item& a, const Item& b) { return a.min[axis] + a.max[axis] < b.min[axis] + b.max[axis]; });
    const int left = BuildRange(first, half, depth + 1);
    const int right = BuildRange(first + half, count - half, depth + 1);
    nodes_[index].left = left;
    nodes_[index].right = right;
    return index;
}

}  // namespace ll
