#pragma once
// The locked box for scene files: a wooden case with a five-wheel padlock on its front, the lid
// that lifts when the lock falls, the bolt cutter lying inside, and the on-screen wheel buttons
// (a canvas of its own, "<name> Wheels/Wheel N/Up", ".../Down", ".../Digit").
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/core/items.h"

namespace ll {

class CodeDigits;
class Interact;

struct CodeLockProp {
    std::string name = "Locked Box";
    Vec3 position{0, 0, 0};  // the floor point under the case's middle
    float yaw = 0;           // at 0 the padlock faces -Z
    std::string code = "61380";
    int toolCode = items::ch6::kBoltCutter;  // inventory code of what lies inside
};

struct CodeLockCase {
    Object* root = nullptr;
    CodeDigits* lock = nullptr;
    Interact* tool = nullptr;
};

CodeLockCase BuildCodeLockCase(Scene& scene, const CodeLockProp& prop, Object* parent = nullptr);

}  // namespace ll
