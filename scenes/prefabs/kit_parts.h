#pragma once
// The modelling kit's building block: one part of a prop (a drawn mesh with a material, placed in
// its parent, solid or not), filled by designated initializers, plus the named materials every
// scene shares. Every prop builder takes (scene, parent, placement, desc) in that order; the parent
// is an object or nullptr for the scene's top level.
//
//   Object& tub = kit::Add(s, parent, {.name = "Tub", .at = {0, 0.3f, 0}, .mesh = kit::Meshes::Bath(),
//                                      .material = kit::palette::kPorcelain, .solid = kit::Solid::Bounds});
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace ll::kit {

// How a surface looks: its colour, material, pattern repeats per metre, the dirt gathered at its
// edges, and a glow (lamps, screens, lit windows).
struct Material {
    Color color{0.7f, 0.7f, 0.7f, 1};
    Surface surface = Surface::Plain;
    float scale = 1;
    float grime = 0;
    Color glowColor{0, 0, 0, 1};
    float glow = 0;
};

namespace palette {
// Rooms.
inline constexpr Material kOldPlaster{.color = {0.62f, 0.6f, 0.53f, 1}, .surface = Surface::Stains, .grime = 0.8f};
inline constexpr Material kPaintedWall{.color = {0.66f, 0.64f, 0.58f, 1}, .surface = Surface::Plaster, .grime = 0.55f};
inline constexpr Material kCeilingPaint{.color = {0.6f, 0.59f, 0.55f, 1}, .surface = Surface::Plaster, .grime = 0.6f};
inline constexpr Material kOakFloor{.color = {0.46f, 0.31f, 0.19f, 1}, .surface = Surface::Wood, .grime = 0.6f};
inline constexpr Material kBathroomTiles{.color = {0.78f, 0.8f, 0.78f, 1}, .surface = Surface::Tiles, .grime = 0.5f};
inline constexpr Material kFloorTiles{.color = {0.45f, 0.44f, 0.42f, 1}, .surface = Surface::Tiles, .scale = 0.6f, .grime = 0.6f};
inline constexpr Material kConcrete{.color = {0.45f, 0.45f, 0.44f, 1}, .surface = Surface::Concrete, .grime = 0.5f};
// The plain rooms of the test scenes and the box-built flats.
inline constexpr Material kDimWall{.color = {0.40f, 0.38f, 0.34f, 1}, .surface = Surface::Stains};
inline constexpr Material kDimFloor{.color = {0.27f, 0.25f, 0.22f, 1}, .surface = Surface::Wood};
inline constexpr Material kDimCeiling{.color = {0.45f, 0.44f, 0.42f, 1}, .surface = Surface::Concrete};
inline constexpr Material kDarkWood{.color = {0.34f, 0.22f, 0.13f, 1}, .surface = Surface::Wood};
inline constexpr Material kSkirting{.color = {0.55f, 0.53f, 0.48f, 1}, .surface = Surface::Plaster};
// Furniture and fittings.
inline constexpr Material kPorcelain{.color = {0.86f, 0.86f, 0.82f, 1}, .surface = Surface::Ceramic};
inline constexpr Material kChrome{.color = {0.75f, 0.76f, 0.78f, 1}, .surface = Surface::Metal, .scale = 4};
inline constexpr Material kBrass{.color = {0.62f, 0.48f, 0.25f, 1}, .surface = Surface::Metal, .scale = 4};
inline constexpr Material kDarkMetal{.color = {0.16f, 0.16f, 0.17f, 1}, .surface = Surface::Metal, .scale = 2};
inline constexpr Material kWorktop{.color = {0.52f, 0.5f, 0.46f, 1}, .surface = Surface::Concrete, .scale = 2};
inline constexpr Material kCabinet{.color = {0.6f, 0.58f, 0.52f, 1}, .surface = Surface::Plaster, .scale = 2};
inline constexpr Material kTableWood{.color = {0.4f, 0.26f, 0.15f, 1}, .surface = Surface::Wood, .scale = 2};
inline constexpr Material kDoorPaint{.color = {0.58f, 0.55f, 0.48f, 1}, .surface = Surface::Plaster, .scale = 2};
inline constexpr Material kWindowPaint{.color = {0.7f, 0.69f, 0.64f, 1}, .surface = Surface::Plaster, .scale = 2};
inline constexpr Material kGlass{.color = {0.12f, 0.14f, 0.16f, 0.35f}, .surface = Surface::Glass};
inline constexpr Material kLinen{.color = {0.62f, 0.6f, 0.55f, 1}, .surface = Surface::Fabric, .scale = 3};
inline constexpr Material kBlanket{.color = {0.28f, 0.2f, 0.18f, 1}, .surface = Surface::Cloth, .scale = 2};
inline constexpr Material kSofaCloth{.color = {0.24f, 0.22f, 0.2f, 1}, .surface = Surface::Fabric, .scale = 3};
inline constexpr Material kCurtain{.color = {0.35f, 0.22f, 0.18f, 1}, .surface = Surface::Cloth, .scale = 1.5f};
inline constexpr Material kLampShade{.color = {0.78f, 0.7f, 0.55f, 1}, .surface = Surface::Fabric, .scale = 4};
inline constexpr Material kCable{.color = {0.08f, 0.08f, 0.08f, 1}, .surface = Surface::Plastic, .scale = 8};
inline constexpr Material kSwitchPlastic{.color = {0.82f, 0.8f, 0.74f, 1}, .surface = Surface::Ceramic, .scale = 4};
inline constexpr Material kBulb{.color = {1, 0.95f, 0.85f, 1}, .glowColor = {1, 0.8f, 0.55f, 1}, .glow = 3};
// Things the player handles.
inline constexpr Material kBinBag{.color = {0.05f, 0.05f, 0.06f, 1}, .surface = Surface::Plastic, .scale = 3};
inline constexpr Material kMopHead{.color = {0.62f, 0.6f, 0.52f, 1}, .surface = Surface::Cloth, .scale = 4};
inline constexpr Material kMopHandle{.color = {0.2f, 0.32f, 0.55f, 1}, .surface = Surface::Metal, .scale = 4};
inline constexpr Material kPaper{.color = {0.85f, 0.83f, 0.76f, 1}, .surface = Surface::Paper, .scale = 2};
inline constexpr Material kKeyMetal{.color = {0.7f, 0.6f, 0.38f, 1}, .surface = Surface::Metal, .scale = 8};
inline constexpr Material kDollSkin{.color = {0.86f, 0.78f, 0.7f, 1}, .surface = Surface::Ceramic, .scale = 4};
inline constexpr Material kDollDress{.color = {0.42f, 0.12f, 0.14f, 1}, .surface = Surface::Cloth, .scale = 4};
inline constexpr Material kDollHair{.color = {0.08f, 0.06f, 0.05f, 1}, .surface = Surface::Fabric, .scale = 6};
inline constexpr Material kEye{.color = {0.02f, 0.02f, 0.02f, 1}, .surface = Surface::Glass};
// Blood is near-black red, wet, with a glint under the flashlight.
inline constexpr Color kBlood{0.16f, 0.012f, 0.01f, 1};
inline constexpr Color kOldBlood{0.1f, 0.03f, 0.02f, 1};
inline constexpr Color kDirt{0.12f, 0.1f, 0.08f, 1};
// What is spilt on floors for the mop.
inline constexpr Color kPuddleWater{0.16f, 0.19f, 0.2f, 1};
inline constexpr Color kPuddleBlood{0.30f, 0.015f, 0.015f, 1};
}  // namespace palette

// Furniture fronts in wood: the wood pattern drawn so large that a door or a drawer shows one or
// two broad leaves of grain and no board seams, instead of the floor's narrow planks.
inline constexpr float kVeneerScale = 0.2f;
inline Material Veneer(Material m) {
    if (m.surface == Surface::Wood) m.scale = kVeneerScale;
    return m;
}

// Where a prop is built: under an object, or at the scene's top level (nullptr).
struct Parent {
    Parent(Object& o) : object(&o) {}
    Parent(Object* o) : object(o) {}
    Object* object;
};

enum class Solid { None, Bounds };      // Bounds: a box collider round what is drawn
enum class Shadow { Cast, None };

struct Part {
    std::string name = "Part";
    Vec3 at{0.0f};    // in the parent
    Vec3 turn{0.0f};  // Euler degrees (x, y, z)
    // A box, rounded box or primitive of `size`; or a built mesh, scaled by `size`.
    Vec3 size{1.0f};
    MeshKind kind = MeshKind::Box;
    float round = 0;  // > 0: a box with its edges rounded by this much (metres)
    MeshHandle mesh = nullptr;
    Material material;
    Solid solid = Solid::None;
    Shadow shadow = Shadow::Cast;
    uint32_t seed = 0;
};

Object& Add(Scene& s, Parent parent, const Part& part);

// A bare point light: a lamp's own light, a screen's glow, moonlight through a window.
struct LightDesc {
    std::string name = "Light";
    Vec3 at{0.0f};
    float intensity = 1;
    float range = 6;
    Color color{1.0f, 0.82f, 0.58f, 1};  // a warm bulb
};
Object& PointLight(Scene& s, Parent parent, const LightDesc& desc);

// Where a prop stands in its parent: its position (on the floor, or on the wall for fittings) and
// how far it is turned about the vertical, in degrees.
struct Place {
    Vec3 at{0.0f};
    float yaw = 0;
    std::string name = {};  // empty: the prop's own name
};
Object& Root(Scene& s, Parent parent, const Place& place, const char* defaultName);

// A rounded box of this size, cached by size and rounding.
MeshHandle RoundedBox(Vec3 size, float round, int segments = 3);

}  // namespace ll::kit
