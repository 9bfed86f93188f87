#pragma once
// The bodies people and figures are drawn with: smooth parts (head, neck, chest, hips, upper arms,
// forearms, hands, thighs, shins, shoes, hair) meshed once per look and cached, hung on the joints
// the walk and the look-at turn:
//
//   Body (scaled to the height) / Spine / ArmL / Elbow      Body / LegL / Knee
//   Body / Head / EyeL, EyeR, Cam Target
//
// Each look is recognisable by its outline alone, so it reads in the dark.
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

enum class PersonLook {
    Plain,         // an ordinary grown-up
    Neighbour,     // a middle-aged woman in a long cardigan, her hair tied back in a bun
    PaleWoman,     // long black hair over her face, a pale dress to the ankles, bare thin arms
    Girl,          // a small child in a pale dress, her black hair over her face
    Man,           // heavy, plain dark clothes, short hair
    SuitedFigure,  // tall, a dark suit with a white collar, a smooth face with hollows for eyes
    MaskedMan,     // a dark hood and a pale mask with eye holes
};

struct BodyColours {
    Color skin{0.78f, 0.62f, 0.52f, 1};
    Color top{0.35f, 0.08f, 0.08f, 1};     // shirt, cardigan, jacket or dress
    Color bottom{0.16f, 0.16f, 0.18f, 1};  // trousers or skirt
    Color hair{0.18f, 0.11f, 0.07f, 1};
};

// How a look is usually dressed, and how tall it stands.
BodyColours LookColours(PersonLook look);
float LookHeight(PersonLook look);
const char* LookName(PersonLook look);

struct BodyJoints {
    Object* body = nullptr;   // the walk bobs it
    Object* spine = nullptr;  // the look-at turns it a little
    Object* head = nullptr;
    Object* eyes[2] = {nullptr, nullptr};
    Object* camTarget = nullptr;  // the face
};

// Builds the body under `root` (its feet at root's origin, facing +Z), scaled to `height`.
BodyJoints BuildBody(Scene& scene, Object& root, PersonLook look, float height, const BodyColours& colours);

// Where the joints sit for a look (unscaled), for the walk's keys.
struct BodyFrame {
    float hipY, kneeY, ankleY, shoulderY, neckY;
    float legX, shoulderX, upperArm, forearm;
};
BodyFrame LookFrame(PersonLook look);

}  // namespace ll
