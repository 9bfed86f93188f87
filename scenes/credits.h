#pragma once
// Chapter 15, the credits: the player's home seen once more while the credit panels run.
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

class Animator;
class Text;

// The home as the credits show it: the bedroom (as it is, and as it is after the doll was thrown
// away), the kitchen with its three breakfasts, the doll, the girl, and where the camera stands.
struct CreditsHome {
    Object* root = nullptr;
    Object* Room1 = nullptr;
    Object* Room2 = nullptr;
    Object* Food1 = nullptr;
    Object* Food2 = nullptr;
    Object* Food3 = nullptr;
    Object* Doll = nullptr;
    Object* Girl = nullptr;
    Vec3 cameraStand{0, 0.05f, 0};  // where the player rig stands; the camera's drift is relative to it
};
CreditsHome BuildCreditsHome(Scene& scene);

// The credit panels over the picture, the title first; each panel's animator has "On" and "Off".
struct CreditPanels {
    Object* layer = nullptr;
    Animator* Title = nullptr;
    Animator* Dev = nullptr;
    Animator* Sou = nullptr;
    Animator* Env = nullptr;
    Animator* Char = nullptr;
    Animator* Anim = nullptr;
    Animator* Eng = nullptr;
    Animator* You = nullptr;
    Text* Thanks = nullptr;
};
CreditPanels BuildCreditPanels(Scene& scene, Object& parent);

void BuildChapter15(Scene& scene);

}  // namespace ll
