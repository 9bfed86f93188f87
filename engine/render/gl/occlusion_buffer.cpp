#include "engine/render/gl/occlusion_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ll::gl {
namespace {

// A face clipped to the near and far planes has at most 4 + 2 corners.
constexpr int kMaxCorners = 8;
// Stored nearness is shaved by this share, so rounding never puts a face in front of itself.
constexpr float kNearnessMargin = 1e-3f;

struct Polygon {
    std::array<Vec4, kMaxCorners> v;
    int n = 0;
};

// Keeps the part of the polygon where dot(plane, v) >= 0.
Polygon Clip(const Polygon& in, Vec4 plane) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const Vec4 a = in.v[i], b = in.v[(i + 1) % in.n];
        const float da = glm::dot(plane, a), db = glm::dot(plane, b);
        if (da >= 0) out.v[out.n++] = a;
        if ((da >= 0) != (db >= 0) && out.n < kMaxCorners) out.v[out.n++] = a + (b - a) * (da / (da - db));
    }
    return out;
}

}  // namespace

bool IsOccluder(const MeshRenderer& r, const Mat4& model) {
    if (r.shape || r.mesh != MeshKind::Box || r.color.a < 0.999f || IsDecal(r.surface)) return false;
    if (glm::determinant(glm::mat3(model)) <= 0) return false;
    std::array<float, 3> side = {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
    std::sort(side.begin(), side.end());
    return side[1] >= kOccluderSide;
}

void OcclusionBuffer::Begin(const Mat4& viewProj, Vec3 camPos, float aspect) {
    viewProj_ = viewProj;
    camPos_ = camPos;
    width_ = kWidth;
    const float a = std::isfinite(aspect) && aspect > 0 ? aspect : 16.0f / 9.0f;
    height_ = std::clamp(static_cast<int>(std::lround(kWidth / a)), 1, 1024);
    nearness_.assign(static_cast<size_t>(width_) * height_, 0.0f);
}

void OcclusionBuffer::AddBox(const Mat4& model) {
    const std::array<Vec3, 3> e = {Vec3(model[0]), Vec3(model[1]), Vec3(model[2])};
    const Vec3 o(model[3]);
    for (int a = 0; a < 3; ++a) {
        const Vec3 u = e[(a + 1) % 3] * 0.5f, v = e[(a + 2) % 3] * 0.5f;
        const Vec3 across = glm::cross(e[(a + 1) % 3], e[(a + 2) % 3]);
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 centre = o + e[a] * (0.5f * s);
            // Only the faces that turn towards the camera are drawn (from inside, none are).
            if (glm::dot(across * s, camPos_ - centre) <= 0) continue;
            AddFace({centre - u - v, centre + u - v, centre + u + v, centre - u + v});
        }
    }
}

void OcclusionBuffer::AddFace(const std::array<Vec3, 4>& corners) {
    Polygon poly;
    for (const Vec3& c : corners) poly.v[poly.n++] = viewProj_ * Vec4(c, 1.0f);
    // What the rasteriser clips away hides nothing: keep the part between the near and far planes.
    poly = Clip(poly, Vec4(0, 0, 1, 1));
    if (poly.n >= 3) poly = Clip(poly, Vec4(0, 0, -1, 1));
    if (poly.n < 3) return;
    // Cells across and down, and the nearness (1 / depth), which runs linearly over a flat face.
    std::array<Vec3, kMaxCorners> p;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < poly.n; ++i) {
        const Vec4 c = poly.v[i];
        if (c.w <= 1e-6f) return;
        const float inv = 1.0f / c.w;
        p[i] = Vec3((c.x * inv * 0.5f + 0.5f) * width_, (c.y * inv * 0.5f + 0.5f) * height_, inv);
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    // The nearness as a plane over the screen, from the widest triangle of corners.
    float bestArea = 0;
    int bi = 1, bj = 2;
    float area2 = 0;  // twice the polygon's signed area
    for (int i = 0; i < poly.n; ++i) {
        const Vec3 a = p[i], b = p[(i + 1) % poly.n];
        area2 += a.x * b.y - b.x * a.y;
        for (int j = i + 1; j < poly.n; ++j) {
            const float t = std::abs((p[i].x - p[0].x) * (p[j].y - p[0].y) - (p[j].x - p[0].x) * (p[i].y - p[0].y));
            if (t > bestArea) {
                bestArea = t;
                bi = i;
                bj = j;
            }
        }
    }
    if (bestArea < 1e-3f || std::abs(area2) < 1e-3f) return;  // seen edge on
    const Vec3 d1 = p[bi] - p[0], d2 = p[bj] - p[0];
    const float det = d1.x * d2.y - d2.x * d1.y;
    const float gx = (d1.z * d2.y - d2.z * d1.y) / det, gy = (d1.x * d2.z - d2.x * d1.z) / det;
    const float g0 = p[0].z - gx * p[0].x - gy * p[0].y;
    const float slack = 0.5f * (std::abs(gx) + std::abs(gy));  // the most it falls within half a cell
    // Edges with the inside positive; a cell is covered when its worst corner is inside every edge.
    std::array<Vec3, kMaxCorners> edge;  // x, y: the gradient; z: the constant
    const float side = area2 > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < poly.n; ++i) {
        const Vec3 a = p[i], b = p[(i + 1) % poly.n];
        const float ex = b.x - a.x, ey = b.y - a.y;
        edge[i] = Vec3(-ey * side, ex * side, (ey * a.x - ex * a.y) * side);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)) - 1);
    for (int y = y0; y <= y1; ++y) {
        const float cy = y + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float cx = x + 0.5f;
            bool inside = true;
            for (int i = 0; i < poly.n && inside; ++i)
                inside = edge[i].x * cx + edge[i].y * cy + edge[i].z - 0.5f * (std::abs(edge[i].x) + std::abs(edge[i].y)) >= 0;
            if (!inside) continue;
            const float nearness = (gx * cx + gy * cy + g0 - slack) * (1.0f - kNearnessMargin);
            float& cell = nearness_[static_cast<size_t>(y) * width_ + x];
            cell = std::max(cell, nearness);
        }
    }
}

bool OcclusionBuffer::Hidden(Vec3 centre, float radius) const {
    if (width_ == 0) return false;
    // The cube around the sphere: its corners bound it on screen and in depth.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, nearest = 0;
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner = centre + radius * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        const Vec4 c = viewProj_ * Vec4(corner, 1.0f);
        if (c.w <= 1e-6f || c.z < -c.w) return false;  // reaches past the near plane
        const float inv = 1.0f / c.w;
        const float x = (c.x * inv * 0.5f + 0.5f) * width_, y = (c.y * inv * 0.5f + 0.5f) * height_;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        nearest = std::max(nearest, inv);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(width_ - 1, static_cast<int>(std::floor(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height_ - 1, static_cast<int>(std::floor(maxY)));
    if (x0 > x1 || y0 > y1) return false;  // off the buffer: the frustum decides
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (nearness_[static_cast<size_t>(y) * width_ + x] <= nearest) return false;
    return true;
}

int OcclusionBuffer::CoveredCells() const {
    return static_cast<int>(std::count_if(nearness_.begin(), nearness_.end(), [](float n) { return n > 0; }));
}

}  // namespace ll::gl
