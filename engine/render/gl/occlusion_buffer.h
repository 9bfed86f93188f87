#pragma once
// A small depth image of the big boxes (walls, floors, ceilings, cupboards), drawn on the CPU before
// the frame, so that what lies wholly behind them (the rooms past a wall) is never sent to the
// rasteriser: a software rasteriser pays for every hidden pixel's depth test. Conservative: a cell
// counts as covered only where one face covers all of it, and keeps that face's farthest depth over
// the cell, so nothing that could show a single pixel is culled. No GL here, so tests can check it.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace ll::gl {

// Opaque primitive boxes with two sides at least this long (metres) hide what is behind them.
inline constexpr float kOccluderSide = 0.5f;
// Whether the renderer's box (drawn under `model`) goes into the buffer: opaque, closed, not mirrored
// (a mirrored box shows its inside) and big enough to hide something.
bool IsOccluder(const MeshRenderer& renderer, const Mat4& model);

class OcclusionBuffer {
public:
    // Cells across the buffer; the rows follow the frame's aspect.
    static constexpr int kWidth = 256;

    // Starts a frame seen through `viewProj` (GL clip space) from `camPos`, `aspect` wide per high.
    void Begin(const Mat4& viewProj, Vec3 camPos, float aspect);
    // A closed, unmirrored unit box (centred, side 1) under `model`: its faces towards the camera,
    // clipped to the near and far planes, as the rasteriser draws them with back faces culled.
    void AddBox(const Mat4& model);
    // True when every point of the sphere is behind the boxes drawn so far.
    bool Hidden(Vec3 centre, float radius) const;
    // Cells some face covers (for tests).
    int CoveredCells() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void AddFace(const std::array<Vec3, 4>& corners);

    Mat4 viewProj_{1.0f};
    Vec3 camPos_{0.0f};
    int width_ = 0, height_ = 0;
    // Per cell: the nearest box's farthest 1 / depth over the cell (0: nothing covers it).
    std::vector<float> nearness_;
};

}  // namespace ll::gl
