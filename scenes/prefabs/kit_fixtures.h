#pragma once
// Fixtures from the kit: lamps with shades and cords, light switches on their plates, doors in
// their frames with hinges and handles, and windows with frames, sills, curtains and the night
// outside. Wall fittings are placed on the wall's face with their front towards -Z (a player
// looking along +Z at the wall sees it); their place's `at` is on that face.
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

enum class LampKind { Table, Pendant, Sconce, Tube };  // Tube: a fluorescent batten on the ceiling
enum class Power { On, Off };
struct LampDesc {
    LampKind kind = LampKind::Table;
    Power power = Power::On;
    Color light{1.0f, 0.78f, 0.5f, 1};  // warm tungsten
    float intensity = 1.4f;
    float range = 4.5f;
    float cordDrop = 0.75f;  // a table lamp's cord runs down this far to the floor (0: none)
    Material shade = palette::kLampShade;
};
// The lamp's light is a child named "Light"; its bulb "Bulb".
Object& Lamp(Scene& s, Parent parent, const Place& place, const LampDesc& desc = {});

struct PictureDesc {
    Vec2 size{0.7f, 0.5f};  // the frame's outside, width x height
    Color sky{0.2f, 0.24f, 0.22f, 1};   // the print: a dim green landscape under a grey-green sky
    Color land{0.16f, 0.2f, 0.12f, 1};
    Material frame = palette::kTableWood;
};
// A framed print on the wall, its place's `at` the frame's centre on the wall's face.
Object& Picture(Scene& s, Parent parent, const Place& place, const PictureDesc& desc = {});

enum class SwitchState { Up, Down };
struct SwitchDesc {
    SwitchState state = SwitchState::Down;
    Material plate = palette::kSwitchPlastic;
    float grime = 0.6f;  // fingers' dirt round the plate
};
// At 1.2 m on the wall by convention: the place's `at` gives the plate's centre.
Object& Switch(Scene& s, Parent parent, const Place& place, const SwitchDesc& desc = {});

enum class Hinge { Left, Right };
struct DoorDesc {
    float width = 0.8f, height = 2.0f;
    float open = 0;  // degrees the leaf stands open
    Hinge hinge = Hinge::Left;
    Material leaf = palette::kDoorPaint;
    Material frame = palette::kDoorPaint;
    Material metal = palette::kBrass;
};
// The door stands in a wall opening of width x height whose foot is at the place. The leaf is a
// child named "Leaf" turning about its hinge, so a swinging component can turn that object.
Object& Door(Scene& s, Parent parent, const Place& place, const DoorDesc& desc = {});

// The door's lever handle on its round rose: the rose on the door's face (y up the rose's axis,
// out of the face), the lever reaching along +Z from its top. Fewer segments round the rose for
// doors seen in numbers.
MeshHandle DoorLever(int segments = 16);

enum class Curtains { Open, Drawn, None };
enum class Outside { Night, Dark };
struct WindowDesc {
    float width = 1.2f, height = 1.3f;
    float sillHeight = 0.9f;  // above the place
    Curtains curtains = Curtains::Open;
    Outside outside = Outside::Night;
    Material frame = palette::kWindowPaint;
    Material curtain = palette::kCurtain;
    uint32_t seed = 1;  // which windows are lit across the way
};
// A window in a wall opening (the wall is the scene's); the night outside lies beyond +Z: far
// blocks of flats with a few lit windows, under a town's sky glow.
Object& Window(Scene& s, Parent parent, const Place& place, const WindowDesc& desc = {});

}  // namespace ll::kit
