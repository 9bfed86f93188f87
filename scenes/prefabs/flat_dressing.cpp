#include "scenes/prefabs/flat_dressing.h"

#include <functional>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

namespace {

// The street beyond a window, kept close behind the glass and no bigger than the view through the
// opening needs: the town's glow low in the sky, darker above, the blocks across the way in
// silhouette with a few windows still lit (a lamp's warmth, a television's blue).
void StreetBeyond(Scene& s, Object& window, float w, float h, uint32_t seed) {
    Object& night = s.Create("Night", &window);
    // Close behind the glass and only twice the opening's size, the blocks drawn small to match.
    // The sky is drawn with the see-through things (a shade short of opaque), after the walls and
    // the blocks, so that only what shows through the opening is shaded.
    constexpr float kBack = 0.7f, k = 0.3f;
    const float W = w * 2.3f, H = h * 2.1f, mid = h * 0.5f;
    auto glowQuad = [&](const char* name, Vec3 at, Vec2 size, Color c, float glow, float alpha = 1) {
        kit::Add(s, night, {.name = name, .at = at, .size = {size.x, size.y, 1}, .kind = MeshKind::Quad,
                            .material = {.color = {0, 0, 0, alpha}, .glowColor = c, .glow = glow}, .shadow = kit::Shadow::None});
    };
    glowQuad("Sky", {0, mid - H * 0.25f, kBack}, {W, H * 0.5f}, {0.13f, 0.065f, 0.035f, 1}, 0.9f, 0.99f);
    glowQuad("Sky", {0, mid + H * 0.25f, kBack}, {W, H * 0.5f}, {0.018f, 0.02f, 0.036f, 1}, 0.55f, 0.99f);
    uint32_t state = seed * 2654435761u + 7u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    float x = -W * 0.5f;
    int lit = 0;
    while (x < W * 0.5f) {
        const float bw = (0.7f + next() * 0.9f) * k * 2.5f, top = mid + (next() * 0.9f - 0.15f) * h * 0.8f;
        const float z = kBack - 0.05f - next() * 0.04f, bottom = mid - H * 0.5f;
        kit::Add(s, night, {.name = "Building", .at = {x + bw * 0.5f, (top + bottom) * 0.5f, z}, .size = {bw, top - bottom, 1},
                            .kind = MeshKind::Quad, .material = {.color = {0.008f, 0.008f, 0.01f, 1}}, .shadow = kit::Shadow::None});
        for (float wy = top - 0.06f; wy > bottom + 0.03f; wy -= 0.08f)
            for (float wx = x + 0.04f; wx < x + bw - 0.03f; wx += 0.07f) {
                const float r = next();
                if (r > 0.2f || lit > 10) continue;
                ++lit;
                const bool cold = next() < 0.35f;
                glowQuad("Lit Window", {wx + 0.015f, wy, z - 0.005f}, {0.03f, 0.04f},
                         cold ? Color{0.3f, 0.42f, 0.75f, 1} : Color{1.0f, 0.55f, 0.22f, 1}, 0.7f + r * 4);
            }
        x += bw + 0.03f + next() * 0.12f;
    }
}

// Window frames and curtains are lit, never shadowing: only the flashlight casts, and it is
// seldom between them and the wall.
void NoShadows(Object& o) {
    if (auto* r = o.Get<MeshRenderer>()) r->castShadows = false;
    for (Object* c : o.Children()) NoShadows(*c);
}

Object& SetWindow(Scene& s, Object* parent, const std::string& name, Vec3 foot, float yaw, const WallWindow& w,
                  Vec3 stopSize) {
    Object& win = kit::Window(s, *parent, {.at = foot, .yaw = yaw, .name = name},
                              {.width = w.width, .height = w.top - w.bottom, .sillHeight = 0, .curtains = w.curtains,
                               .outside = kit::Outside::Dark, .seed = w.seed});
    // The kit's street is drawn across the whole sky; a flat needs only what its opening shows.
    if (Object* dark = win.Find("Outside")) dark->SetActive(false);
    if (w.outside == kit::Outside::Night) StreetBeyond(s, win, w.width, w.top - w.bottom, w.seed);
    NoShadows(win);
    // The glass is only drawn; a stop in the hole keeps the player in the room.
    Object& stop = s.Create("Pane Stop", parent);
    stop.SetLocalPosition(foot + Vec3(0, (w.top - w.bottom) * 0.5f, 0));
    stop.AddComponent<BoxCollider>(stopSize);
    return win;
}

}  // namespace

Object& WindowInWallX(Scene& s, Object* parent, const std::string& name, float z, const WallWindow& w,
                      const WallStyle& style) {
    if (w.bottom > 0.01f)
        kit::Add(s, parent, {.name = name + " Under", .at = {w.along, w.bottom * 0.5f, z}, .size = {w.width, w.bottom, style.thickness}, .material = {style.colour, style.surface}, .solid = kit::Solid::Bounds});
    return SetWindow(s, parent, name, {w.along, w.bottom, z}, w.outsidePlus ? 0.0f : 180.0f, w,
                     {w.width, w.top - w.bottom, style.thickness});
}

Object& WindowInWallZ(Scene& s, Object* parent, const std::string& name, float x, const WallWindow& w,
                      const WallStyle& style) {
    if (w.bottom > 0.01f)
        kit::Add(s, parent, {.name = name + " Under", .at = {x, w.bottom * 0.5f, w.along}, .size = {style.thickness, w.bottom, w.width}, .material = {style.colour, style.surface}, .solid = kit::Solid::Bounds});
    return SetWindow(s, parent, name, {x, w.bottom, w.along}, w.outsidePlus ? 90.0f : -90.0f, w,
                     {style.thickness, w.top - w.bottom, w.width});
}

void WearSurfaces(Object& root, uint32_t seed) {
    std::function<void(Object&)> walk = [&](Object& o) {
        if (auto* r = o.Get<MeshRenderer>(); r && r->seed == 0) {
            const uint32_t h = static_cast<uint32_t>(std::hash<std::string>{}(o.Path())) ^ (seed * 2654435761u);
            r->seed = h % 9973u + 1;
            switch (r->surface) {
                case Surface::Stains:
                case Surface::Plaster: r->grime = std::max(r->grime, 0.8f); break;
                case Surface::Wood:
                case Surface::Tiles: r->grime = std::max(r->grime, 0.6f); break;
                case Surface::Concrete: r->grime = std::max(r->grime, 0.5f); break;
                default: break;
            }
        }
        for (Object* c : o.Children()) walk(*c);
    };
    walk(root);
}

}  // namespace ll::kit

namespace ll::kit {

Object& FittingFor(Scene& s, Object* parent, Object& lamp, const kit::Place& place, kit::LampKind kind) {
    kit::LampDesc desc{.kind = kind, .cordDrop = 0};
    if (auto* l = lamp.Get<Light>()) desc.light = l->color;
    Object& fitting = kit::Lamp(s, *parent, place, desc);
    if (Object* own = fitting.Find("Light"))
        if (auto* l = own->Get<Light>()) l->SetEnabled(false);
    if (Object* ball = lamp.Find("Bulb")) ball->SetActive(false);
    return fitting;
}

}  // namespace ll::kit
