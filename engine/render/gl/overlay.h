#pragma once
// Flat shapes drawn over the finished frame (after the UI): the on-screen touch controls use them.
// Screen pixels, origin top left. The list has a fixed capacity so filling it each frame
// allocates nothing; shapes past the capacity are dropped.
//
//   OverlayList overlay;
//   overlay.Clear();
//   overlay.Disc({100, 600}, 80, {1, 1, 1, 0.15f});
//   renderer.SetOverlay(&overlay);
#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace ll {

enum class OverlayKind { Rect, Disc, Ring };

struct OverlayShape {
    OverlayKind kind = OverlayKind::Rect;
    Vec2 min{0, 0}, max{0, 0};  // bounds; a disc or ring fills its bounds' inscribed circle
    Color color{1, 1, 1, 1};
    float thickness = 0.15f;  // rings: fraction of the radius
};

class OverlayList {
public:
    static constexpr size_t kCapacity = 64;

    void Clear() { count_ = 0; }
    void Rect(Vec2 min, Vec2 max, Color c) { Add({OverlayKind::Rect, min, max, c}); }
    void Disc(Vec2 centre, float radius, Color c) {
        Add({OverlayKind::Disc, centre - Vec2(radius), centre + Vec2(radius), c});
    }
    void Ring(Vec2 centre, float radius, Color c, float thickness = 0.15f) {
        Add({OverlayKind::Ring, centre - Vec2(radius), centre + Vec2(radius), c, thickness});
    }
    void Add(const OverlayShape& s) {
        if (count_ < kCapacity) shapes_[count_++] = s;
    }
    size_t Size() const { return count_; }
    const OverlayShape& operator[](size_t i) const { return shapes_[i]; }
    const OverlayShape* begin() const { return shapes_.data(); }
    const OverlayShape* end() const { return shapes_.data() + count_; }

private:
    std::array<OverlayShape, kCapacity> shapes_{};
    size_t count_ = 0;
};

}  // namespace ll
