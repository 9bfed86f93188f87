#pragma once
// Things the player finds and carries, from the kit: the rubbish bag, the mop, a key, a note and
// a doll. Each is drawn only (the game's own components go on the object the scene makes of it);
// they rest on whatever is under their place.
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

enum class Fill { Empty, Half, Full };
struct TrashBagDesc {
    Fill fill = Fill::Half;
    Material plastic = palette::kBinBag;
};
// Gathered and tied at the top, hanging from there: the held bag's place is the hand's grip.
Object& TrashBag(Scene& s, Parent parent, const Place& place, const TrashBagDesc& desc = {});

struct MopDesc {
    float handle = 1.25f;
    Material head = palette::kMopHead;
    Material stick = palette::kMopHandle;
};
// Its place is the foot of the head; the handle rises along +Y.
Object& Mop(Scene& s, Parent parent, const Place& place, const MopDesc& desc = {});

struct KeyDesc {
    Material metal = palette::kKeyMetal;
    Color tag{0.6f, 0.1f, 0.08f, 1};  // the fob's colour; alpha 0: no fob
};
// Lying flat, its length along +X.
Object& Key(Scene& s, Parent parent, const Place& place, const KeyDesc& desc = {});
// The key's own mesh (no fob), lying flat on y 0, its length along +X and centred on the origin.
MeshHandle KeyMesh();

enum class Fold { Flat, Folded };
struct NoteDesc {
    Vec2 size{0.15f, 0.21f};
    Fold fold = Fold::Folded;
    Material paper = palette::kPaper;
};
Object& Note(Scene& s, Parent parent, const Place& place, const NoteDesc& desc = {});

enum class Pose { Sitting, Standing };
struct DollDesc {
    Pose pose = Pose::Sitting;
    Material skin = palette::kDollSkin;
    Material dress = palette::kDollDress;
    Material hair = palette::kDollHair;
};
// A porcelain doll about 35 cm tall (sitting about 25), facing -Z, her glass eyes catching light.
Object& Doll(Scene& s, Parent parent, const Place& place, const DollDesc& desc = {});

}  // namespace ll::kit
