/*
 * Builds the toys of the play corner and the number puzzle they carry, together with a few single
 * props for the basement. One table pairs each toy with a digit and a place in the clue order; the
 * code string and the numbers on the clue board are both read from it, so they stay in step. The
 * same toy shapes serve the rug, the torn bear and the board's small pictures, differing by the
 * scale of the group around them. The builders don't depend on one another's results. Props that
 * appear later in the story are made at once, switched off, and handed back for the caller to
 * switch on.
 */
#include "scenes/basement_toys.h"

#include <array>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/tags.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/npc_props.h"

namespace ll {

using namespace kit;

namespace {

// A new toy needs a case in both ToyName and ToyShape, an entry in kClueOrder and kBoardOrder with
// their array sizes raised, and a place in BuildToys if it is to lie on the rug.
enum class Toy { Bear, Blocks, Horse, Dinosaur, Truck };

// The digit must stay within 0 to 9: ToyCode turns it into a single character, and PaintedDigit
// draws just its last decimal place.
struct ToyFacts {
    Toy toy;
    int digit;  // painted beside it on the board
};
// What the clue notes call each toy.
const char* ToyName(Toy t) {
    // The switch has no default, so a compiler that warns about unhandled enum values can point
    // out a toy without a name; the empty string after it is the fallback for a value outside the
    // enum.
    switch (t) {
        case Toy::Bear: return "熊";
        case Toy::Blocks: return "积木";
        case Toy::Horse: return "马";
        case Toy::Dinosaur: return "恐龙";
        case Toy::Truck: return "卡车";
    }
    return "";
}
// In the order the four clues give: the bear first, the blocks after it, the horse before the
// dinosaur, the dinosaur before the truck, the truck last.
constexpr std::array<ToyFacts, 5> kClueOrder{
    {{Toy::Bear, 6}, {Toy::Blocks, 1}, {Toy::Horse, 3}, {Toy::Dinosaur, 8}, {Toy::Truck, 0}}};
// How they hang on the board: not the clue order.
constexpr std::array<Toy, 5> kBoardOrder{Toy::Truck, Toy::Horse, Toy::Bear, Toy::Dinosaur, Toy::Blocks};

// Each of these colours is shared by several parts of one toy, and the fur also by the torn bear,
// so a toy is recoloured here in one place.
const Color kBearFur{0.42f, 0.27f, 0.14f, 1};
const Color kDinoGreen{0.22f, 0.45f, 0.2f, 1};
const Color kTruckRed{0.62f, 0.1f, 0.08f, 1};
const Color kHorseWhite{0.8f, 0.76f, 0.68f, 1};

// An empty parent for parts: their offsets are written at natural size, and the group's uniform
// scale then resizes shape and spacing together. A null parent is used by BuildDoorChain.
Object& Group(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, float scale = 1) {
    Object& g = s.Create(name, parent);
    g.SetLocalPosition(at);
    g.SetLocalRotation(EulerDeg(0, yaw, 0));
    g.SetLocalScale(Vec3(scale));
    return g;
}

// Each toy about a hand or two high, its base on y 0 of g; `scale` shrinks it for the board.
void ToyShape(Scene& s, Object& g, Toy toy) {
    // Toys with a front have it towards -z: the bear's eyes, the horse's head and the truck's cab
    // all lie on that side. Parts added to a toy from outside, such as the tear on the torn bear,
    // rely on this and on the unscaled sizes used here.
    switch (toy) {
        case Toy::Bear:
            kit::Add(s, g, {.name = "Body", .at = {0, 0.1f, 0}, .size = {0.18f, 0.2f, 0.15f}, .kind = MeshKind::Sphere, .material = {kBearFur, Surface::Fabric}});
            kit::Add(s, g, {.name = "Head", .at = {0, 0.25f, 0.01f}, .size = {0.13f, 0.12f, 0.12f}, .kind = MeshKind::Sphere, .material = {kBearFur, Surface::Fabric}});
            for (int side : {-1, 1}) {
                kit::Add(s, g, {.name = "Ear", .at = {0.05f * static_cast<float>(side), 0.31f, 0}, .size = {0.045f, 0.045f, 0.03f}, .kind = MeshKind::Sphere, .material = {kBearFur, Surface::Fabric}});
                kit::Add(s, g, {.name = "Eye", .at = {0.025f * static_cast<float>(side), 0.26f, -0.055f}, .size = {0.015f, 0.015f, 0.01f}, .kind = MeshKind::Sphere, .material = {{0.02f, 0.02f, 0.02f, 1}}});
            }
            break;
        case Toy::Blocks: {
            const Color c[] = {{0.7f, 0.15f, 0.1f, 1}, {0.15f, 0.3f, 0.65f, 1}, {0.8f, 0.65f, 0.15f, 1}};
            // A and B stand 0.09 apart and are 0.08 wide, leaving a narrow gap that C bridges: its
            // centre at 0.12 is one block height plus half a block, so it rests exactly on their
            // tops.
            kit::Add(s, g, {.name = "Block A", .at = {-0.045f, 0.04f, 0}, .size = {0.08f, 0.08f, 0.08f}, .kind = MeshKind::Box, .material = {c[0], Surface::Wood}});
            kit::Add(s, g, {.name = "Block B", .at = {0.045f, 0.04f, 0.01f}, .size = {0.08f, 0.08f, 0.08f}, .kind = MeshKind::Box, .material = {c[1], Surface::Wood}});
            kit::Add(s, g, {.name = "Block C", .at = {0, 0.12f, 0}, .size = {0.08f, 0.08f, 0.08f}, .kind = MeshKind::Box, .material = {c[2], Surface::Wood}})
                .SetLocalRotation(EulerDeg(0, 20, 0));
            break;
        }
        case Toy::Horse:
            kit::Add(s, g, {.name = "Rocker", .at = {0, 0.015f, 0}, .size = {0.04f, 0.03f, 0.34f}, .kind = MeshKind::Box, .material = {{0.35f, 0.2f, 0.1f, 1}, Surface::Wood}});
            kit::Add(s, g, {.name = "Body", .at = {0, 0.16f, 0}, .size = {0.1f, 0.1f, 0.24f}, .kind = MeshKind::Box, .material = {kHorseWhite, Surface::Wood}});
            kit::Add(s, g, {.name = "Neck", .at = {0, 0.25f, -0.1f}, .size = {0.06f, 0.14f, 0.06f}, .kind = MeshKind::Box, .material = {kHorseWhite, Surface::Wood}})
                .SetLocalRotation(EulerDeg(-25, 0, 0));
            kit::Add(s, g, {.name = "Head", .at = {0, 0.31f, -0.16f}, .size = {0.06f, 0.06f, 0.11f}, .kind = MeshKind::Box, .material = {kHorseWhite, Surface::Wood}});
            kit::Add(s, g, {.name = "Mane", .at = {0, 0.3f, -0.08f}, .size = {0.02f, 0.1f, 0.08f}, .kind = MeshKind::Box, .material = {{0.15f, 0.1f, 0.06f, 1}}});
            // Each leg piece spans the toy's width, so two make all four legs. They run from y
            // 0.02 to 0.12, sinking a little into the rocker (top 0.03) and the body (bottom 0.11)
            // so no gap shows.
            for (float z : {-0.08f, 0.08f}) kit::Add(s, g, {.name = "Legs", .at = {0, 0.07f, z}, .size = {0.09f, 0.1f, 0.03f}, .kind = MeshKind::Box, .material = {kHorseWhite}});
            break;
        case Toy::Dinosaur:
            kit::Add(s, g, {.name = "Body", .at = {0, 0.11f, 0}, .size = {0.1f, 0.09f, 0.1f}, .kind = MeshKind::Capsule, .material = {kDinoGreen}})
                .SetLocalRotation(EulerDeg(90, 0, 0));
            kit::Add(s, g, {.name = "Neck", .at = {0, 0.2f, -0.09f}, .size = {0.05f, 0.08f, 0.05f}, .kind = MeshKind::Capsule, .material = {kDinoGreen}})
                .SetLocalRotation(EulerDeg(-30, 0, 0));
            kit::Add(s, g, {.name = "Head", .at = {0, 0.28f, -0.13f}, .size = {0.06f, 0.05f, 0.08f}, .kind = MeshKind::Sphere, .material = {kDinoGreen}});
            kit::Add(s, g, {.name = "Tail", .at = {0, 0.08f, 0.13f}, .size = {0.04f, 0.08f, 0.04f}, .kind = MeshKind::Capsule, .material = {kDinoGreen}})
                .SetLocalRotation(EulerDeg(70, 0, 0));
            for (float z : {-0.04f, 0.05f}) kit::Add(s, g, {.name = "Legs", .at = {0, 0.03f, z}, .size = {0.09f, 0.06f, 0.03f}, .kind = MeshKind::Box, .material = {kDinoGreen}});
            break;
        case Toy::Truck:
            kit::Add(s, g, {.name = "Bed", .at = {0, 0.06f, 0.03f}, .size = {0.12f, 0.06f, 0.2f}, .kind = MeshKind::Box, .material = {kTruckRed, Surface::Metal}});
            kit::Add(s, g, {.name = "Cab", .at = {0, 0.1f, -0.1f}, .size = {0.12f, 0.1f, 0.08f}, .kind = MeshKind::Box, .material = {kTruckRed, Surface::Metal}});
            // The cab's front face is at z -0.14, and the pane is centred just beyond it, so it
            // stands slightly proud instead of flickering against the red.
            kit::Add(s, g, {.name = "Window", .at = {0, 0.12f, -0.141f}, .size = {0.1f, 0.04f, 0.004f}, .kind = MeshKind::Box, .material = {{0.3f, 0.4f, 0.5f, 1}}});
            // A cylinder stands along y, so a quarter turn about z lays each wheel's axle across
            // the truck. The radius is 0.025, the same as the centre's height, which puts the
            // wheels on y 0.
            for (float x : {-0.065f, 0.065f})
                for (float z : {-0.1f, 0.08f})
                    kit::Add(s, g, {.name = "Wheel", .at = {x, 0.025f, z}, .size = {0.05f, 0.02f, 0.05f}, .kind = MeshKind::Cylinder, .material = {{0.05f, 0.05f, 0.05f, 1}}})
                        .SetLocalRotation(EulerDeg(0, 0, 90));
            break;
    }
}

// A number painted in seven strokes, in g's plane (x right, y up), its middle at `at`.
void PaintedDigit(Scene& s, Object& g, int digit, Vec3 at, float height, Color c) {
    // Strokes a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
    static constexpr unsigned char kStrokes[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Stroke width, thickness and half height all follow from the height: at 0.14 they are 0.07,
    // 0.0168 and 0.07. The top and bottom strokes are centred on the ends, so the painted figure
    // is taller than `height` by one thickness.
    const float w = height * 0.5f, t = height * 0.12f, h = height / 2;
    const Vec3 pos[7] = {{0, h, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}, {0, -h, 0},
                         {-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {0, 0, 0}};
    const bool across[7] = {true, false, false, true, false, false, true};
    for (int i = 0; i < 7; ++i) {
        // Bit i of the mask stands for stroke i, so the order of pos and across must match the
        // order of the bits. The remainder keeps a larger number inside the table: 13 would be
        // painted as 3.
        if (!(kStrokes[digit % 10] & (1 << i))) continue;
        const Vec3 size = across[i] ? Vec3(w, t, 0.004f) : Vec3(t, h, 0.004f);
        kit::Add(s, g, {.name = "Stroke", .at = at + pos[i], .size = size, .material = {c}});
    }
}

}  // namespace

// The digits joined in clue order, not board order: 6, 1, 3, 8, 0 gives "61380". It is text, so a
// leading zero would survive if the table were changed to start with one.
std::string ToyCode() {
    std::string code;
    for (const ToyFacts& t : kClueOrder) code += static_cast<char>('0' + t.digit);
    return code;
}

PlayCorner BuildToys(Scene& s, Object* r) {
    PlayCorner toys;
    // Positions are in r's space, the same as the basement's play rug when r is the basement root:
    // all five then fall within the rug, at about the height of its top.
    const struct {
        Toy toy;
        const char* name;
        Vec3 at;
        float yaw;
    } onRug[] = {{Toy::Bear, "Teddy Bear", {3.6f, 0.01f, 2.5f}, 200},
                 {Toy::Blocks, "Toy Blocks", {4.4f, 0.01f, 3.3f}, 30},
                 {Toy::Horse, "Rocking Horse", {5.0f, 0.01f, 2.3f}, 250},
                 {Toy::Dinosaur, "Toy Dinosaur", {3.9f, 0.01f, 3.7f}, 120},
                 {Toy::Truck, "Toy Truck", {4.8f, 0.01f, 3.9f}, 75}};
    for (const auto& t : onRug) {
        Object& g = Group(s, r, t.name, t.at, t.yaw, t.toy == Toy::Horse ? 1.8f : 1.3f);
        ToyShape(s, g, t.toy);
        // The bear is the one toy on the rug whose pointer is kept, so the caller can reach it and
        // its torn double directly.
        if (t.toy == Toy::Bear) toys.bear = &g;
    }
    // The bear the house gives back: in the little chair, torn open, staring.
    Object& changed = Group(s, r, "Torn Bear", {3.0f, 0.27f, 4.15f}, 180, 1.3f);
    // The ordinary bear is built first and the damage laid over it. The tear sits at the front of
    // the body, z -0.075, and the red eyes are slightly larger and further forward than the black
    // ones (-0.058 against -0.055), so they cover them.
    ToyShape(s, changed, Toy::Bear);
    kit::Add(s, changed, {.name = "Tear", .at = {0, 0.12f, -0.075f}, .size = {0.06f, 0.1f, 0.01f}, .kind = MeshKind::Box, .material = {{0.25f, 0.02f, 0.02f, 1}}});
    kit::Add(s, changed, {.name = "Stuffing", .at = {0.02f, 0.08f, -0.08f}, .size = {0.05f, 0.04f, 0.03f}, .kind = MeshKind::Sphere, .material = {{0.85f, 0.82f, 0.75f, 1}}});
    for (int side : {-1, 1}) {
        Object& eye = kit::Add(s, changed, {.name = "Red Eye", .at = {0.025f * static_cast<float>(side), 0.26f, -0.058f}, .size = {0.016f, 0.016f, 0.01f}, .kind = MeshKind::Sphere, .material = {{0.6f, 0.05f, 0.03f, 1}}});
        eye.Get<MeshRenderer>()->emission = {1, 0.1f, 0.05f, 1};
        eye.Get<MeshRenderer>()->emissionStrength = 1.2f;
    }
    // Hidden until the caller activates it through changedBear. The parts are added before this,
    // so the whole bear is ready when it appears.
    changed.SetActive(false);
    toys.changedBear = &changed;
    return toys;
}

// Cards stand in kBoardOrder along x, and each number is looked up by toy rather than by position.
// Along rising x the board reads 0, 3, 6, 8, 1, which is not the code; the clues are needed to put
// the toys in order.
Object& BuildClueBoard(Scene& s, Object* r, Vec3 at, float yaw) {
    Object& board = Group(s, r, "Clue Pictures", at, yaw);
    const Color chalk{0.88f, 0.86f, 0.8f, 1};
    for (size_t i = 0; i < kBoardOrder.size(); ++i) {
        // Five cards centred on the board, from -0.5 to 0.5. At 0.2 wide and 0.25 apart they leave
        // gaps of 0.05; a sixth card would need a new start and spacing to stay centred.
        const float x = -0.5f + 0.25f * static_cast<float>(i);
        int digit = 0;
        for (const ToyFacts& f : kClueOrder)
            if (f.toy == kBoardOrder[i]) digit = f.digit;
        // A card pinned to the cork: the toy drawn small, its number under it. The card is named
        // for what it shows, as a player reads it.
        Object& card = kit::Add(s, board, {.name = std::string(ToyName(kBoardOrder[i])) + " " + std::to_string(digit), .at = {x, 0.02f, -0.005f}, .size = {0.2f, 0.6f, 0.004f}, .material = {{0.12f, 0.12f, 0.13f, 1}}});
        // The tag marks the card itself, whose name holds the toy and its number; the picture and
        // the painted strokes are left untagged.
        card.SetTag(tags::kClueCard);
        // The picture and the digit hang from the board, not the card: a child of a sized part is
        // stretched by that part's size, and the card is tall and paper-thin. Their negative z
        // offsets keep them in front of its face.
        Object& pic = Group(s, &board, "Toy Picture", {x, 0.06f, -0.03f}, 0, 0.8f);
        ToyShape(s, pic, kBoardOrder[i]);
        PaintedDigit(s, board, digit, {x, -0.14f, -0.01f}, 0.14f, chalk);
    }
    return board;
}

Object& BuildPlanks(Scene& s, Object* r, Vec3 at) {
    Object& planks = s.Create("Planks", r);
    planks.SetLocalPosition(at);
    const Color wood{0.4f, 0.31f, 0.2f, 1};
    // The alcove's low sides, and the boards nailed across its front.
    const Color block{0.34f, 0.34f, 0.32f, 1};
    // The alcove is a sibling of the planks, not their child, so whatever the caller does to the
    // returned planks leaves the walls standing. Both share the origin `at`, with the recess
    // running back along +x.
    Object& alcove = s.Create("Alcove", r);
    alcove.SetLocalPosition(at);
    for (float z : {-0.6f, 0.6f})
        kit::Add(s, alcove, {.name = "Alcove Side", .at = {0.5f, 1.3f, z}, .size = {1.0f, 2.6f, 0.12f}, .material = {block, Surface::Stains}, .solid = kit::Solid::Bounds});
    // Its underside is at 1.5 (2.05 less half of 1.1), which leaves a low opening about 1.08 wide
    // between the sides. Its top is level with theirs at 2.6, the basement's ceiling height.
    kit::Add(s, alcove, {.name = "Alcove Lintel", .at = {0.5f, 2.05f, 0}, .size = {1.0f, 1.1f, 1.32f}, .material = {block, Surface::Stains}, .solid = kit::Solid::Bounds});
    // Centres rise by 0.22 and a board is 0.16 high, so level boards would leave gaps of 0.06.
    // Tilting neighbours 4 degrees opposite ways shifts their ends about 0.09 relative to each
    // other, so each pair overlaps slightly at one end and opens to about 0.15 at the other. The
    // top board reaches past the lintel's lower edge at 1.5.
    for (int i = 0; i < 7; ++i)
        kit::Add(s, planks, {.name = "Plank", .at = {0, 0.15f + 0.22f * static_cast<float>(i), 0}, .size = {0.03f, 0.16f, 1.3f}, .material = {Color{wood.r * (0.9f + 0.05f * (i % 2)), wood.g, wood.b, 1}, Surface::Wood}, .solid = kit::Solid::Bounds})
            .SetLocalRotation(EulerDeg(4.0f * static_cast<float>(i % 2 ? 1 : -1), 0, 0));
    return planks;
}

Object& BuildShelfDoll(Scene& s, Object* r, Vec3 at) {
    // The half turn is fixed, so the caller chooses the place but not the facing. Unlike the girl
    // and the torn bear, the doll is visible from the start.
    Object& doll = Group(s, r, "Doll On The Shelf", at, 180);
    const Color dress{0.55f, 0.45f, 0.5f, 1}, skin{0.86f, 0.8f, 0.74f, 1}, hair{0.12f, 0.07f, 0.04f, 1};
    kit::Add(s, doll, {.name = "Dress", .at = {0, 0.11f, 0}, .size = {0.14f, 0.22f, 0.12f}, .kind = MeshKind::Capsule, .material = {dress, Surface::Fabric}});
    kit::Add(s, doll, {.name = "Head", .at = {0, 0.25f, 0}, .size = {0.09f, 0.11f, 0.085f}, .kind = MeshKind::Sphere, .material = {skin}});
    kit::Add(s, doll, {.name = "Hair", .at = {0, 0.26f, 0.01f}, .size = {0.095f, 0.11f, 0.09f}, .kind = MeshKind::Sphere, .material = {hair}});
    for (int side : {-1, 1})
        kit::Add(s, doll, {.name = "Eye", .at = {0.017f * static_cast<float>(side), 0.255f, 0.04f}, .size = {0.014f, 0.01f, 0.01f}, .kind = MeshKind::Sphere, .material = {{0.05f, 0.05f, 0.08f, 1}}});
    return doll;
}

Object& BuildGirl(Scene& s, Object* r, const std::string& name, Vec3 at, float yaw) {
    // The figure and its light share this one group, so moving or switching on the returned object
    // brings both along. She is left inactive, and the caller decides when she is seen.
    Object& g = Group(s, r, name, at, yaw);
    DressFigure(s, g, PersonLook::Girl);
    // A faint cold light of her own, so she reads in the dark for the moment she is there.
    kit::PointLight(s, g, {.name = "Pallor", .at = {0, 1.0f, 0.45f}, .intensity = 0.5f, .range = 2.2f, .color = {0.6f, 0.7f, 0.9f, 1}});
    g.SetActive(false);
    return g;
}

Object& BuildDoorChain(Scene& s, Vec3 at, float yaw) {
    // With no parent, the position and yaw are in the scene's own space rather than the basement
    // root's.
    Object& chain = Group(s, nullptr, "Chain", at, yaw);
    const Color steel{0.35f, 0.35f, 0.37f, 1};
    // Two runs of links crossing the door, and the padlock where they meet.
    for (int run : {-1, 1})
        for (int i = 0; i < 9; ++i) {
            // Nine links run from -0.4 to 0.4. The height works out as 0.2 * run * x: 0.08 up or
            // down at the ends and zero at the fifth link, where the two runs cross.
            const float x = -0.4f + 0.1f * static_cast<float>(i);
            Object& link = kit::Add(s, chain, {.name = "Link", .at = {x, 0.08f * static_cast<float>(run) * x * 2.5f, -0.02f}, .size = {0.07f, 0.025f, 0.02f}, .kind = MeshKind::Box, .material = {steel, Surface::Metal}});
            // A slope of 0.2 is about 11 degrees, so each link lies along its run; change the
            // height formula and this angle must follow. Every other link is turned a quarter
            // about its length, as in a real chain.
            link.SetLocalRotation(EulerDeg(i % 2 ? 90.0f : 0.0f, 0, static_cast<float>(run) * 11.0f));
        }
    // Hung just below the crossing and further out than the links, so it covers the place where
    // the two middle links overlap.
    kit::Add(s, chain, {.name = "Padlock", .at = {0, -0.06f, -0.04f}, .size = {0.08f, 0.1f, 0.03f}, .kind = MeshKind::Box, .material = {{0.45f, 0.38f, 0.18f, 1}, Surface::Metal}});
    return chain;
}

}  // namespace ll
