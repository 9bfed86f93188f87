#include "scenes/prefabs/flat_dressing.h"

#include <functional>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "scenes/prefabs/rooms.h"

namespace ll::plan {

namespace {

Object& SetWindow(Scene& s, Object* parent, const std::string& name, Vec3 foot, float yaw, const WallWindow& w,
                  Vec3 stopSize) {
    Object& win = kit::Window(s, *parent, {.at = foot, .yaw = yaw, .name = name},
                              {.width = w.width, .height = w.top - w.bottom, .sillHeight = 0, .curtains = w.curtains,
                               .outside = w.outside, .seed = w.seed});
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
        rooms::Block(s, name + " Under", {w.along, w.bottom * 0.5f, z}, {w.width, w.bottom, style.thickness}, style.colour,
                     style.surface, parent);
    return SetWindow(s, parent, name, {w.along, w.bottom, z}, w.outsidePlus ? 0.0f : 180.0f, w,
                     {w.width, w.top - w.bottom, style.thickness});
}

Object& WindowInWallZ(Scene& s, Object* parent, const std::string& name, float x, const WallWindow& w,
                      const WallStyle& style) {
    if (w.bottom > 0.01f)
        rooms::Block(s, name + " Under", {x, w.bottom * 0.5f, w.along}, {style.thickness, w.bottom, w.width}, style.colour,
                     style.surface, parent);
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

}  // namespace ll::plan

namespace ll::plan {

Object& FittingFor(Scene& s, Object* parent, Object& lamp, const kit::Place& place, kit::LampKind kind) {
    kit::LampSpec spec{.kind = kind, .cordDrop = 0};
    if (auto* l = lamp.Get<Light>()) spec.light = l->color;
    Object& fitting = kit::Lamp(s, *parent, place, spec);
    if (Object* own = fitting.Find("Light"))
        if (auto* l = own->Get<Light>()) l->SetEnabled(false);
    if (Object* ball = lamp.Find("Bulb")) ball->SetActive(false);
    return fitting;
}

}  // namespace ll::plan
