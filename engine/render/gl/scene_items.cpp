#include "engine/render/gl/scene_items.h"

#include <algorithm>
#include <cmath>

namespace ll::gl {
namespace {

float MaxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Insertion sort for the few light indices (std::sort trips a bounds warning on such short arrays).
void SortSmall(int* a, int n) {
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && a[j - 1] > a[j]; --j) std::swap(a[j - 1], a[j]);
}

// Shadow flag and the set's block indices (each + 1, ascending) in one sortable number.
uint64_t PackKey(const LightSet& set) {
    std::array<int, kLightsPerObject * 2> all{};
    int n = 0;
    for (int i = 0; i < set.pointCount; ++i) all[n++] = set.points[i];
    for (int i = 0; i < set.spotCount; ++i) all[n++] = set.spots[i];
    SortSmall(all.data(), n);
    uint64_t key = set.shadowed ? 1u : 0u;
    for (int i = 0; i < kLightsPerObject; ++i) key = key << 7 | static_cast<uint64_t>(i < n ? all[i] + 1 : 0);
    return key;
}

}  // namespace

Frustum::Frustum(const Mat4& m) {
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
}

bool Frustum::Sees(Vec3 c, float r) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

void AddDrawItems(const MeshRenderer& r, const Mat4& model, float meshRadius, std::vector<DrawItem>& out,
                  int meshSlot) {
    int slot = meshSlot >= 0 ? meshSlot : static_cast<int>(r.mesh);
    if (slot != static_cast<int>(MeshKind::Box)) {
        const float radius = meshRadius * MaxScale(model);
        if (slot == static_cast<int>(MeshKind::Sphere) && radius <= kSmallSphereRadius) slot = kSmallSphereSlot;
        DrawItem& item = out.emplace_back();
        item.renderer = &r;
        item.model = model;
        item.centre = Vec3(model[3]);
        item.radius = radius;
        item.extent = Vec3(radius);
        item.boxMin = item.centre - item.extent;
        item.boxMax = item.centre + item.extent;
        item.mesh = slot;
        return;
    }
    // The unit box's world box: half the sum of its edges' absolute extents.
    const Vec3 e0 = Vec3(model[0]), e1 = Vec3(model[1]), e2 = Vec3(model[2]);
    const Vec3 side(glm::length(e0), glm::length(e1), glm::length(e2));
    std::array<int, 3> n{1, 1, 1};
    if (std::min({side.x, side.y, side.z}) <= kTileThinSide && std::max({side.x, side.y, side.z}) > kTileSize * 1.5f)
        for (int a = 0; a < 3; ++a) n[a] = std::clamp(static_cast<int>(std::ceil(side[a] / kTileSize - 0.25f)), 1, kTilesPerSide);
    const Vec3 step(1.0f / n[0], 1.0f / n[1], 1.0f / n[2]);
    const Vec3 extent = 0.5f * (glm::abs(e0) * step.x + glm::abs(e1) * step.y + glm::abs(e2) * step.z);
    const Vec3 whole = 0.5f * (glm::abs(e0) + glm::abs(e1) + glm::abs(e2));
    const Vec3 boxMin = Vec3(model[3]) - whole, boxMax = Vec3(model[3]) + whole;
    const float radius = 0.5f * glm::length(side * step);  // the tile's half diagonal
    for (int i = 0; i < n[0]; ++i)
        for (int j = 0; j < n[1]; ++j)
            for (int k = 0; k < n[2]; ++k) {
                const Vec3 local((i + 0.5f) * step.x - 0.5f, (j + 0.5f) * step.y - 0.5f, (k + 0.5f) * step.z - 0.5f);
                const Mat4 tile = n[0] * n[1] * n[2] == 1 ? model : glm::scale(glm::translate(model, local), step);
                DrawItem& item = out.emplace_back();
                item.renderer = &r;
                item.model = tile;
                item.centre = Vec3(tile[3]);
                item.radius = radius;
                item.extent = extent;
                item.boxMin = boxMin;
                item.boxMax = boxMax;
                item.mesh = slot;
            }
}

LightSet SelectLights(const DrawItem& item, const LightBlock& block) {
    std::array<float, kLightsPerObject> dist{};
    std::array<int, kLightsPerObject> chosen{};
    int n = 0;
    for (int i = 0; i < block.count; ++i) {
        const Vec3 p(block.posRange[i]);
        const Vec3 toItem = item.centre - p;
        const float centreDistance = glm::length(toItem);
        // Nearest point of the object's world box: a light that falls short of it lights nothing there.
        float d = glm::length(glm::max(glm::abs(toItem) - item.extent, Vec3(0.0f)));
        if (d >= block.posRange[i].w) continue;
        if (d > 0) d = std::max(d, centreDistance - item.radius);
        // A spot light only reaches what is inside its cone (the sphere test widens the cone by the radius).
        if (block.IsSpot(i) && d > 0) {
            const float cosOuter = block.dirCos[i].w;
            const float along = glm::dot(toItem, Vec3(block.dirCos[i]));
            const float sinOuter = std::sqrt(std::max(0.0f, 1 - cosOuter * cosOuter));
            const float across = std::sqrt(std::max(0.0f, centreDistance * centreDistance - along * along));
            // Distance from the sphere's centre to the cone's surface, signed (negative inside).
            if (along * sinOuter < across * cosOuter && across * cosOuter - along * sinOuter > item.radius) continue;
        }
        // Insert by distance, keeping the nearest few. Lights that reach into the object (a floor under
        // many lamps) rank by their order in the block, nearest the camera first, where detail shows.
        d = std::max(d, 0.0f) + static_cast<float>(i) * 1e-4f;
        int at = n < kLightsPerObject ? n : kLightsPerObject - 1;
        if (n == kLightsPerObject && d >= dist[at]) continue;
        while (at > 0 && dist[at - 1] > d) {
            dist[at] = dist[at - 1];
            chosen[at] = chosen[at - 1];
            --at;
        }
        dist[at] = d;
        chosen[at] = i;
        if (n < kLightsPerObject) ++n;
    }
    SortSmall(chosen.data(), n);
    LightSet set;
    for (int k = 0; k < n; ++k) {
        const int i = chosen[k];
        if (!block.IsSpot(i)) {
            set.points[set.pointCount++] = static_cast<int8_t>(i);
        } else if (i == block.shadowed && item.renderer->receiveShadows) {
            // The shadowed spot goes first: the programs sample the shadow map for spot 0 only.
            for (int s = set.spotCount; s > 0; --s) set.spots[s] = set.spots[s - 1];
            set.spots[0] = static_cast<int8_t>(i);
            ++set.spotCount;
            set.shadowed = true;
        } else {
            set.spots[set.spotCount++] = static_cast<int8_t>(i);
        }
    }
    return set;
}

int ShadowMapSize(ShadowQuality quality, int frameHeight) { return ShadowMapTexels(quality, frameHeight); }

void BuildBatches(std::vector<DrawItem>& items, const LightBlock& block, bool keepOrder, std::vector<DrawBatch>& out) {
    out.clear();
    for (DrawItem& item : items) {
        item.lights = SelectLights(item, block);
        // The light set fills the low 57 bits.
        item.key = PackKey(item.lights) | static_cast<uint64_t>(item.shading & kShadeAll) << 57;
    }
    if (!keepOrder)
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.key != b.key) return a.key < b.key;
            return a.mesh != b.mesh ? a.mesh < b.mesh : a.distance < b.distance;
        });
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const DrawItem& head = items[out.empty() ? 0 : out.back().first];
        if (!out.empty() && head.key == items[i].key && head.mesh == items[i].mesh) {
            ++out.back().count;
            continue;
        }
        out.push_back({i, 1, items[i].mesh});
    }
    // Each batch's first item is its nearest.
    if (!keepOrder)
        std::sort(out.begin(), out.end(), [&](const DrawBatch& a, const DrawBatch& b) {
            return items[a.first].distance < items[b.first].distance;
        });
}

}  // namespace ll::gl
