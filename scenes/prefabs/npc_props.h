#pragma once
// People for scene files: a person with one of the looks (person_body.h), a head and eyes that
// follow the camera, a walk in which legs and arms swing and bend, who can be talked to and may
// walk to a spot; figures that only stand there; the sentence box the conversations are typed
// into, and the "npc-test" room.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/person_body.h"

namespace ll {

class NPCDialogue;

// Which of the walks the person does.
enum class PersonWalker { None, S1, S2, S8 };

namespace kit {

enum class HairStyle { TiedBack, Long };  // Long turns a plain look into the long-haired one
enum class Talks { Once, Again };         // whether the lines can be heard a second time
enum class Gaze { FollowsCamera, Ahead }; // the head and eyes turn to the player, or look ahead
enum class Talkable { Yes, No };          // No: silent until a script or the walk's arrival allows it

struct PersonDesc {
    std::string name = "Person";
    Vec3 position{0, 0, 0};  // the feet
    float yaw = 0;           // 0 faces +Z
    PersonLook look = PersonLook::Plain;  // the body, the cut of the clothes, the hair
    Color skin{0.78f, 0.62f, 0.52f, 1};
    Color top{0.35f, 0.08f, 0.08f, 1};     // shirt and sleeves
    Color bottom{0.16f, 0.16f, 0.18f, 1};  // trousers or skirt
    Color hair{0.18f, 0.11f, 0.07f, 1};
    HairStyle hairStyle = HairStyle::TiedBack;
    float height = 1.68f;

    int nameCode = 1;
    std::vector<int> lines;
    Talks talks = Talks::Once;
    Gaze gaze = Gaze::FollowsCamera;
    Talkable talkable = Talkable::Yes;  // a walker that becomes talkable on arrival starts silent
    float talkRadius = 1.6f;   // how close the player stands to talk

    PersonWalker walker = PersonWalker::None;
    float walkSpeed = 1.1f;
    Vec3 target{0, 0, 0};   // S1, S2: the spot; S8: the first spot
    Vec3 target2{0, 0, 0};  // S1: what to face on arrival; S8: the second spot
};

}  // namespace kit

// The neighbour from 303 as every chapter shows her: her name, her clothes, her long hair. Callers
// set where she stands, her lines and her walk.
kit::PersonDesc NeighbourPerson();

namespace kit {

// The person, with the dialogue, the solid capsule the focus ray hits, the trigger sphere, the
// navigation agent, the animator ("Action": 0 stands, 1 walks; "FootSteps" events) and a sound
// source for the steps. A walker's spots are created as "<name> Spot" and "<name> Spot 2". Its
// position and yaw are in the parent.
NPCDialogue& Person(Scene& s, Parent parent, const PersonDesc& desc);

enum class Starts { Hidden, Shown };

// A figure that only stands there (the pale woman at the door, the girl, the suited figure): the
// look's body in its own colours, no collider, hidden until a script shows it unless it starts
// shown. Its head is "Body/Head"; its position and yaw are in the parent.
struct FigureDesc {
    std::string name = "Figure";
    Vec3 position{0, 0, 0};
    float yaw = 0;
    PersonLook look = PersonLook::PaleWoman;
    float height = 0;  // 0: the look's own
    Starts starts = Starts::Hidden;
};
Object& Figure(Scene& s, Parent parent, const FigureDesc& desc);

}  // namespace kit

// The same body on an object a scene has already placed (its feet at the object's origin).
BodyJoints DressFigure(Scene& scene, Object& root, PersonLook look, float height = 0);

// The sentence box under the HUD canvas: the layer tagged "UI", the box "UI_DialogueSentences"
// with the name "T_DS_Name", the line "T_DS_Sentence" and the answer button "B_DS_ButtonAnswer"
// with its caption "T_DS_Answer".
void BuildSentenceBox(Scene& scene, Object& hud);

void BuildNpcTestScene(Scene& scene);

}  // namespace ll
