/*
 * Computes the vertices and triangles of rounded boxes, turned shapes and swept outlines, and
 * joins finished meshes into one. A builder adds its vertices, with their normals, before the
 * triangles that use them, because AddTriangle reads both to decide which way a face turns; the
 * normals must therefore point outward, while the corner order may run either way. Vertices are
 * repeated wherever shading or pattern coordinates break. The profile functions at the end supply
 * outlines for BuildExtrusion. A lathe or extrusion with too few points gives an empty mesh.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

namespace ll {
namespace {

uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle facing along its corners' normals; degenerate ones are left out.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const Vec3 cr = glm::cross(pb - pa, pc - pa);
    // The cross product's length is twice the area. Collapsed triangles turn up in normal use:
    // where a lathe profile touches the axis, one half of each quad has two corners in the same
    // place.
    if (glm::dot(cr, cr) < 1e-18f) return;
    const Vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) give a cross product along +Z; if their normals
    // point to -Z, b and c change places.
    if (glm::dot(cr, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

Vec3 SafeNormalize(Vec3 v, Vec3 fallback) {
    const float l = glm::length(v);
    return l > 1e-8f ? v / l : fallback;
}

// Coordinates across one axis of a rounded box: the rounded band, evenly by angle, then the flat.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    std::vector<float> out;
    const float inner = half - radius;
    if (radius <= 1e-6f || segments <= 0) return {-half, half};
    // Tangents give equal angles once the point is moved onto the rounding. Each face covers 45
    // degrees of an edge's quarter circle and its neighbour the other 45. With half 1, radius 0.2
    // and two segments the coordinates are -1, -0.883, -0.8, 0.8, 0.883, 1.
    for (int k = segments; k >= 0; --k) out.push_back(-inner - radius * std::tan(kPi * 0.25f * k / segments));
    for (int k = 0; k <= segments; ++k) out.push_back(inner + radius * std::tan(kPi * 0.25f * k / segments));
    return out;
}

}  // namespace

MeshData BuildRoundedBox(Vec3 size, float radius, int segments) {
    MeshData m;
    const Vec3 half = glm::max(size * 0.5f, Vec3(1e-4f));
    // A radius above the smallest half extent would turn the inner box inside out, and the clamp
    // to that box needs its lower bound under its upper one.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::clamp(segments, 1, 8);
    const Vec3 inner = half - Vec3(radius);
    std::vector<float> coords[3];
    for (int a = 0; a < 3; ++a) coords[a] = RoundedAxis(half[a], radius, segments);
    for (int a = 0; a < 3; ++a) {
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (a + 1) % 3, v = (a + 2) % 3;
            // Each face has its own vertices. Where two rounded faces meet, both compute the same
            // point and normal, so the seam does not show; with radius 0 the normals differ and
            // the edge stays hard.
            const auto base = static_cast<uint32_t>(m.vertices.size());
            const int nu = static_cast<int>(coords[u].size()), nv = static_cast<int>(coords[v].size());
            for (int j = 0; j < nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    Vec3 p;
                    p[a] = sign * half[a];
                    p[u] = coords[u][i];
                    p[v] = coords[v][j];
                    // A point on the box moved onto the rounded shell around the inner box.
                    const Vec3 core = glm::clamp(p, -inner, inner);
                    Vec3 face(0.0f);
                    face[a] = sign;
                    // With half 1 and radius 0.2, p = (1, 1, 0) has its core at (0.8, 0.8, 0) and
                    // moves to about (0.941, 0.941, 0), while p = (1, 0.5, 0) on the flat stays
                    // put. At radius 0 p equals its core, hence the fallback.
                    const Vec3 n = SafeNormalize(p - core, face);
                    const Vec3 q = radius > 0 ? core + n * radius : p;
                    AddVertex(m, q, radius > 0 ? n : face, {q[u], q[v]});
                }
            for (int j = 0; j + 1 < nv; ++j)
                for (int i = 0; i + 1 < nu; ++i) {
                    const uint32_t i0 = base + j * nu + i;
                    AddQuad(m, i0, i0 + 1, i0 + nu + 1, i0 + nu);
                }
        }
    }
    m.FitRadius();
    return m;
}

MeshData BuildLathe(const LatheDesc& desc) {
    MeshData m;
    const std::vector<Vec2>& pr = desc.profile;
    const int n = static_cast<int>(pr.size());
    if (n < 2) return m;
    const int segs = std::clamp(desc.segments, 3, 128);
    const int edges = desc.loop ? n : n - 1;
    // Each profile edge's outward normal in (radius, height): the outside is on the right going up.
    std::vector<Vec2> edgeNormal(edges);
    std::vector<float> edgeStart(edges + 1, 0.0f);  // arc length along the profile, for the pattern
    float rMax = 0;
    for (int e = 0; e < edges; ++e) {
        const Vec2 d = pr[(e + 1) % n] - pr[e];
        // Going straight up, d = (0, 1) gives (1, 0), away from the axis. A repeated point has no
        // direction and takes the fallback.
        edgeNormal[e] = Vec2(SafeNormalize(Vec3(d.y, -d.x, 0), Vec3(1, 0, 0)));
        edgeStart[e + 1] = edgeStart[e] + glm::length(d);
    }
    for (const Vec2& p : pr) rMax = std::max(rMax, p.x);
    const float crease = std::cos(desc.creaseDeg * kDeg2Rad);
    // The normal at a profile point where edges `a` and `b` meet: shared if the turn is gentle.
    auto jointNormal = [&](int own, int other) -> Vec2 {
        if (other < 0 || other >= edges) return edgeNormal[own];
        // The dot product is the cosine of the turn: for 40 degrees crease is 0.766, so a
        // right-angled corner (0) keeps its own normal and a 10 degree bend (0.985) is averaged.
        if (glm::dot(edgeNormal[own], edgeNormal[other]) < crease) return edgeNormal[own];
        return Vec2(SafeNormalize(Vec3(edgeNormal[own] + edgeNormal[other], 0), Vec3(edgeNormal[own], 0)));
    };
    const float around = 2 * kPi * std::max(rMax, 1e-3f);
    for (int e = 0; e < edges; ++e) {
        const int i0 = e, i1 = (e + 1) % n;
        const int before = desc.loop ? (e + edges - 1) % edges : e - 1;
        const int after = desc.loop ? (e + 1) % edges : e + 1;
        const Vec2 n0 = jointNormal(e, before), n1 = jointNormal(e, after);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        // The first column is repeated at s = segs with the full u; sharing it would run the
        // pattern backwards across the last segment.
        for (int s = 0; s <= segs; ++s) {
            const float a = 2 * kPi * s / segs, c = std::cos(a), sn = std::sin(a);
            const float u = around * s / segs;
            AddVertex(m, {pr[i0].x * c, pr[i0].y, pr[i0].x * sn}, glm::normalize(Vec3(n0.x * c, n0.y, n0.x * sn)),
                      {u, edgeStart[e]});
            AddVertex(m, {pr[i1].x * c, pr[i1].y, pr[i1].x * sn}, glm::normalize(Vec3(n1.x * c, n1.y, n1.x * sn)),
                      {u, edgeStart[e + 1]});
        }
        for (int s = 0; s < segs; ++s) {
            // Vertices alternate between the edge's two ends, so a and c lie on one ring, b and d
            // on the other.
            const uint32_t a = base + 2 * s, b = a + 1, c = a + 2, d = a + 3;
            AddQuad(m, a, c, d, b);
        }
    }
    if (!desc.loop) {
        // Flat caps where the profile ends off the axis.
        auto cap = [&](int at, int next) {
            if (pr[at].x <= 1e-6f) return;
            // The cap faces away from the profile's next point: a wall rising from the bottom gets
            // a cap looking down.
            const float ny = pr[next].y > pr[at].y ? -1.0f : 1.0f;
            const Vec3 normal(0, ny, 0);
            const uint32_t centre = AddVertex(m, {0, pr[at].y, 0}, normal, {0, 0});
            for (int s = 0; s <= segs; ++s) {
                const float a = 2 * kPi * s / segs;
                AddVertex(m, {pr[at].x * std::cos(a), pr[at].y, pr[at].x * std::sin(a)}, normal,
                          {pr[at].x * std::cos(a), pr[at].x * std::sin(a)});
            }
            for (int s = 0; s < segs; ++s) AddTriangle(m, centre, centre + 1 + s, centre + 2 + s);
        };
        cap(0, 1);
        cap(n - 1, n - 2);
    }
    m.uvWrap = {1, 1};
    m.FitRadius();
    return m;
}

MeshData BuildExtrusion(const ExtrusionDesc& desc) {
    MeshData m;
    const std::vector<Vec2>& pr = desc.profile;
    const std::vector<Vec3>& path = desc.path;
    const int np = static_cast<int>(pr.size()), segCount = static_cast<int>(path.size()) - 1;
    if (np < 3 || segCount < 1) return m;
    // The outline's winding decides which side of each edge is out.
    float area = 0;
    Vec2 centre(0.0f);
    for (int i = 0; i < np; ++i) {
        const Vec2 a = pr[i], b = pr[(i + 1) % np];
        // Twice the signed area; only its sign matters, positive for a counter-clockwise outline.
        area += a.x * b.y - b.x * a.y;
        centre += a;
    }
    centre /= float(np);
    const float turn = area >= 0 ? 1.0f : -1.0f;
    std::vector<Vec2> edgeNormal(np), pointNormal(np);
    std::vector<float> perimeter(np + 1, 0.0f);
    for (int i = 0; i < np; ++i) {
        const Vec2 d = pr[(i + 1) % np] - pr[i];
        edgeNormal[i] = Vec2(SafeNormalize(Vec3(d.y * turn, -d.x * turn, 0), Vec3(1, 0, 0)));
        perimeter[i + 1] = perimeter[i] + glm::length(d);
    }
    for (int i = 0; i < np; ++i) pointNormal[i] = Vec2(SafeNormalize(Vec3(edgeNormal[i] + edgeNormal[(i + np - 1) % np], 0), Vec3(1, 0, 0)));

    // Each segment's frame: along, side (the profile's x) and up (its y).
    struct Frame {
        Vec3 t, s, u;
    };
    // The first from `up`, the rest carried round each bend without twisting, so that the rings of
    // two segments meet exactly on their mitre.
    std::vector<Frame> frames(segCount);
    for (int k = 0; k < segCount; ++k) {
        const Vec3 t = SafeNormalize(path[k + 1] - path[k], Vec3(0, 0, 1));
        Vec3 s;
        if (k == 0) {
            // With t along +Z and up +Y, s is -X and the frame's u comes back as +Y.
            s = glm::cross(t, desc.up);
            // A path that runs along `up` has no cross product with it, so a world axis well off t
            // stands in.
            if (glm::length(s) < 1e-4f) s = glm::cross(t, std::abs(t.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1));
        } else {
            const Vec3 prev = frames[k - 1].t, axis = glm::cross(prev, t);
            const float sinA = glm::length(axis), cosA = glm::dot(prev, t);
            s = frames[k - 1].s;
            if (sinA > 1e-6f) s = glm::angleAxis(std::atan2(sinA, cosA), axis / sinA) * s;
        }
        s = glm::normalize(s - t * glm::dot(s, t));
        frames[k] = {t, s, glm::normalize(glm::cross(s, t))};
    }
    // The profile point `i` of segment k's ring at path point `at` (k or k + 1), on the mitre plane.
    auto ringPoint = [&](int k, int at, Vec2 p) {
        const Frame& f = frames[k];
        const Vec3 offset = f.s * p.x + f.u * p.y;
        const int other = at == k ? k - 1 : k + 1;
        if (other < 0 || other >= segCount) return path[at] + offset;
        const Vec3 bisector = SafeNormalize(f.t + frames[other].t, f.t);
        const float along = glm::dot(f.t, bisector);
        // Slides the point along the segment until its offset lies in the mitre plane. For a turn
        // from +X to +Y, offset (0, 0.1, 0) becomes (-0.1, 0.1, 0), and so does the matching point
        // of the next segment. The floor of 0.2 keeps a near-reversal from stretching the corner
        // without bound.
        return path[at] + offset - f.t * (glm::dot(offset, bisector) / std::max(along, 0.2f));
    };
    float travelled = 0;
    for (int k = 0; k < segCount; ++k) {
        const Frame& f = frames[k];
        const float length = glm::length(path[k + 1] - path[k]);
        for (int i = 0; i < np; ++i) {
            const int j = (i + 1) % np;
            const Vec2 na = desc.smooth ? pointNormal[i] : edgeNormal[i];
            const Vec2 nb = desc.smooth ? pointNormal[j] : edgeNormal[i];
            const Vec3 n3a = glm::normalize(f.s * na.x + f.u * na.y), n3b = glm::normalize(f.s * nb.x + f.u * nb.y);
            // The end is at i + 1, not j: the last side of a 0.07 by 0.02 rectangle runs from 0.16
            // to 0.18, while perimeter[j] would take it back to 0.
            const float ua = perimeter[i], ub = perimeter[i + 1];
            const uint32_t a = AddVertex(m, ringPoint(k, k, pr[i]), n3a, {ua, travelled});
            const uint32_t b = AddVertex(m, ringPoint(k, k, pr[j]), n3b, {ub, travelled});
            const uint32_t c = AddVertex(m, ringPoint(k, k + 1, pr[j]), n3b, {ub, travelled + length});
            const uint32_t d = AddVertex(m, ringPoint(k, k + 1, pr[i]), n3a, {ua, travelled + length});
            AddQuad(m, a, b, c, d);
        }
        travelled += length;
    }
    // End caps, fanned from the outline's centre.
    auto cap = [&](int k, int at, float sign) {
        const Vec3 normal = frames[k].t * sign;
        const uint32_t mid = AddVertex(m, ringPoint(k, at, centre), normal, centre);
        // The caps have their own ring, since the side walls' vertices there carry sideways
        // normals.
        for (int i = 0; i < np; ++i) AddVertex(m, ringPoint(k, at, pr[i]), normal, pr[i]);
        for (int i = 0; i < np; ++i) AddTriangle(m, mid, mid + 1 + i, mid + 1 + (i + 1) % np);
    };
    cap(0, 0, -1);
    cap(segCount - 1, segCount, 1);
    m.uvWrap = {1, 1};
    m.FitRadius();
    return m;
}

void AppendMesh(MeshData& into, const MeshData& part, const Mat4& transform) {
    const auto base = static_cast<uint32_t>(into.vertices.size());
    // The inverse transpose keeps normals square to the surface under uneven scaling; the
    // transform must therefore be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (const MeshVertex& v : part.vertices)
        into.vertices.push_back({Vec3(transform * Vec4(v.position, 1)), SafeNormalize(normalMatrix * v.normal, v.normal), v.uv});
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
        // A mirroring transform turns the winding inside out: put it back.
        if (mirrored) into.indices.insert(into.indices.end(), {a, c, b});
        else into.indices.insert(into.indices.end(), {a, b, c});
    }
    into.FitRadius();
}

std::vector<Vec2> RectProfile(float w, float h) {
    return {{-w * 0.5f, -h * 0.5f}, {w * 0.5f, -h * 0.5f}, {w * 0.5f, h * 0.5f}, {-w * 0.5f, h * 0.5f}};
}

std::vector<Vec2> CircleProfile(float radius, int segments) {
    std::vector<Vec2> out;
    segments = std::clamp(segments, 3, 64);
    // The first point is not repeated at the end: BuildExtrusion joins the last to the first
    // itself.
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * i / segments;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> MouldingProfile(float height, float depth, int steps) {
    // x: out from the wall (0 at the wall), y: up from the bottom; counter-clockwise.
    std::vector<Vec2> out = {{0, 0}, {depth, 0}};
    steps = std::clamp(steps, 1, 4);
    const float top = height, body = height * 0.55f;
    out.push_back({depth, body});
    // Ridges stepping back towards the wall as they rise.
    for (int s = 0; s < steps; ++s) {
        // For height 0.1, depth 0.02 and two steps, the flat face ends at y 0.055; the first ridge
        // curves in to (0.0165, 0.0775) and the second to (0.013, 0.1).
        const float y0 = body + (top - body) * s / steps, y1 = body + (top - body) * (s + 1) / steps;
        const float x0 = depth * (1.0f - 0.35f * s / steps), x1 = depth * (1.0f - 0.35f * (s + 1) / steps);
        // Starts at 1 because the ridge's first point is already in the outline.
        for (int q = 1; q <= 3; ++q) {
            const float a = kPi * 0.5f * q / 3;
            out.push_back({x1 + (x0 - x1) * std::cos(a), y0 + (y1 - y0) * std::sin(a)});
        }
    }
    out.push_back({depth * 0.3f, top});
    out.push_back({0, top});
    return out;
}

}  // namespace ll
