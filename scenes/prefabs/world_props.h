#pragma once
// Props built on the small world objects and the atmosphere pieces, for scene files: a failing
// lamp, trigger volumes, a door that swings open by itself, a pair of wardrobe wings, a doll that
// turns while unseen, loose things that clatter and a spinner.
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll {

class AudioSource;
class Flicker;
class SimpleOpenClose;
class Trigger;

namespace kit {

// The source a lamp's Flicker buzzes on: at the lamp, heard under it and gone a few steps away.
// Add it before the Flicker (FlickerLamp does); a lamp that has a source keeps it.
AudioSource& LampBuzz(Object& lamp);
// A point light with a Flicker and the source its buzz plays on: placed at the lamp and fading
// fast with distance, so the hum is a thing of that lamp, not of the whole flat.
enum class FlickerStart { OnItsOwn, WhenTold };       // WhenTold: a chapter starts it
enum class NearEnemy { Ignored, Flickers };            // Flickers: it fails while an enemy is near
struct FlickerLampDesc {
    std::string name = "Lamp";
    Vec3 at{0.0f};
    float intensity = 1;
    FlickerStart start = FlickerStart::OnItsOwn;
    NearEnemy enemy = NearEnemy::Ignored;
};
Flicker& FlickerLamp(Scene& s, Parent parent, const FlickerLampDesc& desc);
// An invisible box volume the chapter script polls through IsIn: a one-shot volume latches when
// the player first walks in, a permanent one follows the player in and out.
enum class Latch { Once, Follows };
struct TriggerDesc {
    std::string name = "Trigger";
    Vec3 at{0.0f};  // the box's centre
    Vec3 size{1.0f};
    Latch latch = Latch::Once;
};
Trigger& TriggerVolume(Scene& s, Parent parent, const TriggerDesc& desc);
// A door leaf on a hinge at hinge (its leaf reaching along +X when yaw is 0) that swings 100
// degrees open the first time the player walks into the volume in front of it.
Object& SwingDoor(Scene& s, const std::string& name, Vec3 hinge, float yaw, float width = 0.9f,
                  Object* parent = nullptr);
struct WingPair {
    SimpleOpenClose* left = nullptr;
    SimpleOpenClose* right = nullptr;
};
// Two wardrobe wings of width each, side by side around at, opening together.
WingPair WardrobeWings(Scene& s, const std::string& name, Vec3 at, float yaw, float width = 0.45f,
                       Object* parent = nullptr);
// A small figure with a visibility probe that turns to the player while nobody looks.
Object& TurningDoll(Scene& s, const std::string& name, Vec3 at, float yaw, Object* parent = nullptr);
// A loose box on a dynamic body that clatters when it lands or is knocked.
Object& LooseThing(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color colour, Object* parent = nullptr);
// A box that spins degreesPerFrame about its own axes.
Object& Spinner(Scene& s, const std::string& name, Vec3 at, Vec3 size, Vec3 degreesPerFrame, Object* parent = nullptr);

}  // namespace kit
}  // namespace ll
