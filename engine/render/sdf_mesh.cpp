/*
 * Composes distance functions out of closures and turns the finished one into a triangle mesh.
 * Each builder captures its parameters, or the shapes it wraps, by value, so a composed shape owns
 * its whole tree. MeshSdf samples that tree on a grid, coarsely and then finely, puts one vertex
 * in each cell whose corners have both signs, and joins those vertices with a quad round each
 * crossing grid edge. The passes must keep that order, since each reads what an earlier one
 * stored.
 */
#include "engine/render/sdf_mesh.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace ll {
namespace {

// Unsigned arithmetic lets overflow and negative coordinates wrap in a defined way. The low 24
// bits, which a float holds exactly, are scaled to -1..1.
float Hash3(int x, int y, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(z) * 2147483647u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffffff) / float(0xffffff) * 2 - 1;
}

// Blends the hashes of the eight lattice points round p. The weight 3t² - 2t³ has zero slope at
// both ends, so no crease shows where lattice cells meet.
float ValueNoise(Vec3 p, uint32_t seed) {
    const Vec3 f = glm::floor(p), t = p - f, s = t * t * (3.0f - 2.0f * t);
    const int x = int(f.x), y = int(f.y), z = int(f.z);
    auto at = [&](int i, int j, int k) { return Hash3(x + i, y + j, z + k, seed); };
    const float x00 = glm::mix(at(0, 0, 0), at(1, 0, 0), s.x), x10 = glm::mix(at(0, 1, 0), at(1, 1, 0), s.x);
    const float x01 = glm::mix(at(0, 0, 1), at(1, 0, 1), s.x), x11 = glm::mix(at(0, 1, 1), at(1, 1, 1), s.x);
    return glm::mix(glm::mix(x00, x10, s.y), glm::mix(x01, x11, s.y), s.z);
}

}  // namespace

Sdf SdfSphere(Vec3 c, float r) {
    return [c, r](Vec3 p) { return glm::length(p - c) - r; };
}

Sdf SdfEllipsoid(Vec3 c, Vec3 radii) {
    const Vec3 r = glm::max(radii, Vec3(1e-4f));
    return [c, r](Vec3 p) {
        const Vec3 q = p - c;
        const float k0 = glm::length(q / r), k1 = glm::length(q / (r * r));
        // An estimate that is exact for a sphere: with all radii 2 and a point 3 away, k0 = 1.5
        // and k1 = 0.75, giving 1.5 * 0.5 / 0.75 = 1. At the centre k1 is 0, so minus the smallest
        // radius stands in.
        return k1 > 1e-8f ? k0 * (k0 - 1.0f) / k1 : -std::min({r.x, r.y, r.z});
    };
}

Sdf SdfCapsule(Vec3 a, Vec3 b, float ra, float rb) {
    return [a, b, ra, rb](Vec3 p) {
        const Vec3 pa = p - a, ba = b - a;
        // h is the nearest point's place along the rod, 0 at a and 1 at b. The floor on the
        // divisor covers a == b, where h is 0 and a sphere of radius ra remains.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-10f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - glm::mix(ra, rb, h);
    };
}

Sdf SdfRoundBox(Vec3 c, Vec3 half, float radius, Quat rotation) {
    const Quat inv = glm::inverse(rotation);
    // Shrinking by the radius keeps the rounded box within half: 0.1 with radius 0.02 leaves 0.08,
    // and subtracting the radius at the end puts the face back at 0.1.
    const Vec3 inner = glm::max(half - Vec3(radius), Vec3(0.0f));
    return [c, inv, inner, radius](Vec3 p) {
        const Vec3 q = glm::abs(inv * (p - c)) - inner;
        return glm::length(glm::max(q, Vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - radius;
    };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
    return [a = std::move(a), b = std::move(b), k](Vec3 p) {
        const float da = a(p), db = b(p);
        if (k <= 0) return std::min(da, db);
        // Once the distances differ by k or more this is the plain minimum. The blend is strongest
        // where they are equal, k / 4 lower: 0.01 and 0.01 with k = 0.02 give 0.005.
        const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return glm::mix(db, da, h) - k * h * (1 - h);
    };
}

Sdf SmoothUnion(std::vector<Sdf> parts, float k) {
    if (parts.empty()) return [](Vec3) { return 1e9f; };
    Sdf out = std::move(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) out = SmoothUnion(std::move(out), std::move(parts[i]), k);
    return out;
}

Sdf SmoothSubtract(Sdf from, Sdf cut, float k) {
    return [a = std::move(from), b = std::move(cut), k](Vec3 p) {
        // Negating the cut swaps its inside and outside, so the maximum keeps what lies in the
        // first shape but not in the cut.
        const float da = a(p), db = -b(p);
        if (k <= 0) return std::max(da, db);
        const float h = std::clamp(0.5f - 0.5f * (da - db) / k, 0.0f, 1.0f);
        return glm::mix(da, db, h) + k * h * (1 - h);
    };
}

Sdf SdfWrinkle(Sdf shape, float amplitude, float scale, uint32_t seed) {
    return [s = std::move(shape), amplitude, scale, seed](Vec3 p) {
        // The two octaves together reach ±1.5, so the distance can shift by one and a half
        // amplitudes; the grid needs room for the outward bumps. Positive noise dents the shape.
        const float n = ValueNoise(p * scale, seed) + 0.5f * ValueNoise(p * scale * 2.3f, seed + 1);
        return s(p) + amplitude * n;
    };
}

MeshData MeshSdf(const Sdf& f, const SdfGrid& grid) {
    MeshData m;
    const Vec3 extent = glm::max(grid.max - grid.min, Vec3(1e-4f));
    // Too fine a request is coarsened: a 1.92 m side at 0.01 gets 0.02, which bounds memory and
    // time.
    const float cell = std::max(grid.cell, std::max({extent.x, extent.y, extent.z}) / 96.0f);
    // One cell of margin all round, so the surface closes inside the grid.
    const Vec3 origin = grid.min - Vec3(cell);
    // A 1 m side with 0.25 cells has 4 cells, 2 more for the margins, and so 7 corners.
    const int nx = static_cast<int>(std::ceil(extent.x / cell)) + 3, ny = static_cast<int>(std::ceil(extent.y / cell)) + 3,
              nz = static_cast<int>(std::ceil(extent.z / cell)) + 3;  // corners per axis
    auto cornerIndex = [&](int x, int y, int z) { return (static_cast<size_t>(z) * ny + y) * nx + x; };
    std::vector<float> value(static_cast<size_t>(nx) * ny * nz);
    // A coarse pass first (every 4th corner): corners far enough from the surface that their sign
    // cannot differ from their coarse neighbour's take its value (they never touch a crossing
    // edge, so their size does not matter); only the band round the surface is evaluated exactly.
    constexpr int kCoarse = 4;
    const int cnx = (nx - 1) / kCoarse + 1, cny = (ny - 1) / kCoarse + 1, cnz = (nz - 1) / kCoarse + 1;
    std::vector<float> coarse(static_cast<size_t>(cnx) * cny * cnz);
    auto coarseAt = [&](int i, int j, int k) -> float& { return coarse[(static_cast<size_t>(k) * cny + j) * cnx + i]; };
    // Blends and wrinkles stretch distances a little: a margin of half again.
    const float band = 1.5f * (kCoarse * 0.5f * std::sqrt(3.0f) + 2.0f) * cell;
    auto fillCoarse = [&](int k0, int k1) {
        for (int k = k0; k < k1; ++k)
            for (int j = 0; j < cny; ++j)
                for (int i = 0; i < cnx; ++i) coarseAt(i, j, k) = f(origin + Vec3(i, j, k) * (cell * kCoarse));
    };
    auto fill = [&](int z0, int z1) {
        for (int z = z0; z < z1; ++z)
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x) {
                    const int ci = std::min((x + kCoarse / 2) / kCoarse, cnx - 1), cj = std::min((y + kCoarse / 2) / kCoarse, cny - 1),
                              ck = std::min((z + kCoarse / 2) / kCoarse, cnz - 1);
                    const float near = coarseAt(ci, cj, ck);
                    const Vec3 offset = Vec3(x, y, z) - Vec3(ci, cj, ck) * float(kCoarse);
                    // band is about 8.2 cells and a copied value comes from at most 4 cells away,
                    // so an exact distance cannot change sign in between. The length test matters
                    // at the far side, where the clamped coarse corner can be 3 steps off on all
                    // three axes, about 5.2 cells.
                    const float d = std::abs(near) > band && glm::length(offset) <= kCoarse ? near : f(origin + Vec3(x, y, z) * cell);
                    const bool edge = x == 0 || y == 0 || z == 0 || x == nx - 1 || y == ny - 1 || z == nz - 1;
                    // Forcing the outermost corners positive closes the mesh even where the shape
                    // runs past the grid; it is cut off there.
                    value[cornerIndex(x, y, z)] = edge ? std::max(cell, d) : d;
                }
    };
    // The field's evaluations are shared among a few threads, by slices (the shapes are pure
    // functions): this is most of the work, and it happens while a scene loads.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    auto inParallel = [&](auto&& work, int count) {
        if (threads == 1 || count < 8) return work(0, count);
        std::vector<std::thread> workers;
        // Slices meet without gap or overlap: 10 over 4 threads split at 0, 2, 5, 7, 10. Each
        // thread writes only its own layers, so no lock is needed.
        for (int t = 0; t < threads; ++t) workers.emplace_back(work, count * t / threads, count * (t + 1) / threads);
        for (std::thread& w : workers) w.join();
    };
    inParallel(fillCoarse, cnz);
    inParallel(fill, nz);
    // The field's slope at a corner, from its neighbours on the grid (no more evaluations).
    auto slope = [&](int x, int y, int z) {
        auto v = [&](int i, int j, int k) {
            return value[cornerIndex(std::clamp(i, 0, nx - 1), std::clamp(j, 0, ny - 1), std::clamp(k, 0, nz - 1))];
        };
        // Left undivided by the step, because only the direction is used.
        return Vec3(v(x + 1, y, z) - v(x - 1, y, z), v(x, y + 1, z) - v(x, y - 1, z), v(x, y, z + 1) - v(x, y, z - 1));
    };
    // One vertex per cell the surface crosses, at the mean of its edges' crossings.
    const int cx = nx - 1, cy = ny - 1, cz = nz - 1;
    std::vector<int32_t> cellVertex(static_cast<size_t>(cx) * cy * cz, -1);
    auto cellIndex = [&](int x, int y, int z) { return (static_cast<size_t>(z) * cy + y) * cx + x; };
    // Corner numbers are bit masks (1 is x, 2 is y, 4 is z), so each pair differs in one bit.
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const Vec3 centre = (grid.min + grid.max) * 0.5f;
    for (int z = 0; z < cz; ++z)
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                float v[8];
                int inside = 0;
                for (int i = 0; i < 8; ++i) {
                    v[i] = value[cornerIndex(x + (i & 1), y + ((i >> 1) & 1), z + ((i >> 2) & 1))];
                    // Exactly 0 counts as outside. The crossing tests below use the same rule and
                    // must change with it.
                    inside += v[i] < 0 ? 1 : 0;
                }
                if (inside == 0 || inside == 8) continue;
                Vec3 sum(0.0f);
                int crossings = 0;
                for (const auto& e : kEdges) {
                    const float a = v[e[0]], b = v[e[1]];
                    if ((a < 0) == (b < 0)) continue;
                    // -1 and 3 give 0.25. The signs differ, so the divisor is never 0.
                    const float t = a / (a - b);
                    const Vec3 pa(e[0] & 1, (e[0] >> 1) & 1, (e[0] >> 2) & 1), pb(e[1] & 1, (e[1] >> 1) & 1, (e[1] >> 2) & 1);
                    sum += pa + (pb - pa) * t;
                    ++crossings;
                }
                const Vec3 local = sum / float(crossings);
                const Vec3 p = origin + (Vec3(x, y, z) + local) * cell;
                // The slope at the vertex: the corners' slopes blended by where it lies in the cell.
                Vec3 grad(0.0f);
                for (int i = 0; i < 8; ++i) {
                    const Vec3 w((i & 1) ? local.x : 1 - local.x, ((i >> 1) & 1) ? local.y : 1 - local.y, ((i >> 2) & 1) ? local.z : 1 - local.z);
                    grad += slope(x + (i & 1), y + ((i >> 1) & 1), z + ((i >> 2) & 1)) * (w.x * w.y * w.z);
                }
                const float gl = glm::length(grad);
                // Where the slopes cancel out, the normal points away from the grid's centre
                // instead.
                const Vec3 n = gl > 1e-10f ? grad / gl : glm::normalize(p - centre + Vec3(1e-5f));
                // The pattern runs round the shape without a seam: across a diagonal plane, and up.
                const Vec2 uv(p.x * 0.8f + p.z * 0.6f, p.y);
                cellVertex[cellIndex(x, y, z)] = static_cast<int32_t>(m.vertices.size());
                m.vertices.push_back({p, n, uv});
            }
    // One quad per grid edge the surface crosses, joining the four cells around it, facing from
    // inside to outside.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        const int dims[3] = {nx, ny, nz};
        int p[3];
        for (p[2] = 0; p[2] < dims[2]; ++p[2])
            for (p[1] = 0; p[1] < dims[1]; ++p[1])
                for (p[0] = 0; p[0] < dims[0]; ++p[0]) {
                    // Skipping these loses no surface: an edge lying in an outer face has both
                    // ends forced positive and cannot cross.
                    if (p[axis] + 1 >= dims[axis] || p[u] < 1 || p[w] < 1 || p[u] >= dims[u] - 1 || p[w] >= dims[w] - 1) continue;
                    int q[3] = {p[0], p[1], p[2]};
                    q[axis] += 1;
                    const float a = value[cornerIndex(p[0], p[1], p[2])], b = value[cornerIndex(q[0], q[1], q[2])];
                    if ((a < 0) == (b < 0)) continue;
                    int ids[4];
                    bool ok = true;
                    // The cells go round the edge in a ring, so the quad's corners come in order
                    // and it does not cross itself.
                    const int offs[4][2] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
                    for (int k = 0; k < 4; ++k) {
                        int c[3] = {p[0], p[1], p[2]};
                        c[u] += offs[k][0];
                        c[w] += offs[k][1];
                        ids[k] = cellVertex[cellIndex(c[0], c[1], c[2])];
                        ok = ok && ids[k] >= 0;
                    }
                    if (!ok) continue;
                    // Outward is along +axis when the surface goes from inside (a) to outside (b).
                    Vec3 out(0.0f);
                    out[axis] = a < 0 ? 1.0f : -1.0f;
                    const Vec3 p0 = m.vertices[ids[0]].position, p1 = m.vertices[ids[1]].position, p2 = m.vertices[ids[2]].position,
                               p3 = m.vertices[ids[3]].position;
                    const bool flip = glm::dot(glm::cross(p2 - p0, p3 - p1), out) < 0;
                    // Split along the shorter diagonal.
                    uint32_t r[4] = {uint32_t(ids[0]), uint32_t(ids[1]), uint32_t(ids[2]), uint32_t(ids[3])};
                    // Swapping 1 and 3 reverses the winding but keeps both diagonals as pairs, so
                    // the length comparison below serves either facing.
                    if (flip) std::swap(r[1], r[3]);
                    if (glm::distance(p0, p2) <= glm::distance(p1, p3)) {
                        m.indices.insert(m.indices.end(), {r[0], r[1], r[2], r[0], r[2], r[3]});
                    } else {
                        m.indices.insert(m.indices.end(), {r[1], r[2], r[3], r[1], r[3], r[0]});
                    }
                }
    }
    m.uvWrap = {1, 1};
    m.FitRadius();
    return m;
}

}  // namespace ll
