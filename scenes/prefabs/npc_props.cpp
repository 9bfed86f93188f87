/*
 * Turns a description into a person by stacking parts on one object: the body first, then the
 * clips and state machine that drive its joints by path, then sound, navigation, dialogue and,
 * last, an optional walker. The joints handed back by BuildBody tie these steps together, since
 * the animator's look-at and the dialogue's camera target point straight at them. Figures that
 * merely stand take the body alone. The sentence box is a separate tree of tagged UI nodes, and
 * the test room sets a walking neighbour among furniture.
 */
#include "scenes/prefabs/npc_props.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/tags.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/s1_npc.h"
#include "game/npc/s2_npc.h"
#include "game/npc/s8_npc.h"
#include "game/npc/walk_parts.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {
namespace {

// Standing: limbs hang, the chest rises a little. Walking: two steps a second, legs and arms
// swinging against each other, knees bending as each leg comes through, the body bobbing, a
// footstep as each foot comes down.
void AddMotion(Object& root, const BodyJoints& joints) {
    // Idle and Walk key the same nine paths, so a change between them leaves no limb without a
    // curve. The paths spell out the object names BuildBody creates; a joint renamed there has to
    // be renamed here too.
    auto idle = std::make_shared<AnimationClip>("Idle", 3.0f, true);
    for (const char* limb : {"Body/LegL", "Body/LegR", "Body/LegL/Knee", "Body/LegR/Knee"}) idle->EulerKeys(limb, {{0, {0, 0, 0}}});
    idle->EulerKeys("Body/Spine/ArmL", {{0, {0, 0, -4}}});
    idle->EulerKeys("Body/Spine/ArmR", {{0, {0, 0, 4}}});
    for (const char* elbow : {"Body/Spine/ArmL/Elbow", "Body/Spine/ArmR/Elbow"}) idle->EulerKeys(elbow, {{0, {-8, 0, 0}}});
    idle->PositionKeys("Body", {{0, {0, 0, 0}}, {1.5f, {0, 0.006f, 0}}, {3.0f, {0, 0, 0}}});

    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
    const float leg = 24, arm = 18, knee = 30;
    // Negative X swings a hanging limb forward, as the -95 on the attack's arms shows. So the left
    // leg goes from 24 degrees back at 0 to 24 forward at 0.5, while the right leg and the left
    // arm do the reverse.
    walk->EulerKeys("Body/LegL", {{0, {leg, 0, 0}}, {0.5f, {-leg, 0, 0}}, {1.0f, {leg, 0, 0}}});
    walk->EulerKeys("Body/LegR", {{0, {-leg, 0, 0}}, {0.5f, {leg, 0, 0}}, {1.0f, {-leg, 0, 0}}});
    // The knee bends as the leg swings forward, straight as the foot comes down.
    walk->EulerKeys("Body/LegL/Knee", {{0, {4, 0, 0}}, {0.25f, {knee, 0, 0}}, {0.5f, {4, 0, 0}}, {0.75f, {6, 0, 0}}, {1.0f, {4, 0, 0}}});
    walk->EulerKeys("Body/LegR/Knee", {{0, {4, 0, 0}}, {0.25f, {6, 0, 0}}, {0.5f, {4, 0, 0}}, {0.75f, {knee, 0, 0}}, {1.0f, {4, 0, 0}}});
    walk->EulerKeys("Body/Spine/ArmL", {{0, {-arm, 0, -4}}, {0.5f, {arm, 0, -4}}, {1.0f, {-arm, 0, -4}}});
    walk->EulerKeys("Body/Spine/ArmR", {{0, {arm, 0, 4}}, {0.5f, {-arm, 0, 4}}, {1.0f, {arm, 0, 4}}});
    walk->EulerKeys("Body/Spine/ArmL/Elbow", {{0, {-22, 0, 0}}, {0.5f, {-10, 0, 0}}, {1.0f, {-22, 0, 0}}});
    walk->EulerKeys("Body/Spine/ArmR/Elbow", {{0, {-10, 0, 0}}, {0.5f, {-22, 0, 0}}, {1.0f, {-10, 0, 0}}});
    // The body is highest at 0.25 and 0.75, where the legs pass each other, and lowest where they
    // are furthest apart. The first and last keys match on every walk curve, so the loop closes
    // without a jump.
    walk->PositionKeys("Body", {{0, {0, 0, 0}}, {0.25f, {0, 0.025f, 0}}, {0.5f, {0, 0, 0}}, {0.75f, {0, 0.025f, 0}},
                                {1.0f, {0, 0, 0}}});
    // The left foot is fully forward at 0.5 and the right one at 1.0. The events come 0.02
    // earlier, which also keeps the second one inside the clip and off its loop seam.
    walk->Event(0.48f, "FootSteps");
    walk->Event(0.98f, "FootSteps");

    auto& anim = root.AddComponent<Animator>();
    anim.AddState("Idle", idle);
    anim.AddState("Walk", walk);
    anim.AddParameter(kActionParam, AnimatorParamType::Int, kActionStand);
    using M = AnimatorCondition::Mode;
    anim.AddTransition("Idle", "Walk", {{kActionParam, M::Equals, kActionWalk}}, false, 1, 0.25f);
    anim.AddTransition("Walk", "Idle", {{kActionParam, M::Equals, kActionStand}}, false, 1, 0.3f);
    // The lunge of a man who catches the player: arms up and forward, the body thrown on.
    auto attack = std::make_shared<AnimationClip>("Attack", 0.45f, false);
    // The first keys repeat the idle pose (arms at 4 degrees, elbows at -8), so the lunge starts
    // from a standing figure. The legs have no keys in this clip.
    attack->EulerKeys("Body/Spine/ArmL", {{0, {0, 0, -4}}, {0.3f, {-95, 0, -10}}, {0.45f, {-85, 0, -8}}});
    attack->EulerKeys("Body/Spine/ArmR", {{0, {0, 0, 4}}, {0.3f, {-95, 0, 10}}, {0.45f, {-85, 0, 8}}});
    attack->EulerKeys("Body/Spine/ArmL/Elbow", {{0, {-8, 0, 0}}, {0.3f, {-25, 0, 0}}, {0.45f, {-15, 0, 0}}});
    attack->EulerKeys("Body/Spine/ArmR/Elbow", {{0, {-8, 0, 0}}, {0.3f, {-25, 0, 0}}, {0.45f, {-15, 0, 0}}});
    attack->EulerKeys("Body", {{0, {0, 0, 0}}, {0.3f, {12, 0, 0}}, {0.45f, {8, 0, 0}}});
    anim.AddState("Attack", attack);
    anim.AddParameter("Attack", AnimatorParamType::Trigger);
    for (const char* from : {"Idle", "Walk"}) {
        // Two separate ways in, from standing or walking: the trigger, or the action parameter set
        // to 2. No transition added here leads out of Attack again.
        anim.AddTransition(from, "Attack", {{"Attack"}}, false, 1, 0.1f);
        anim.AddTransition(from, "Attack", {{kActionParam, M::Equals, 2}}, false, 1, 0.1f);
    }
    // None of the three clips keys the head, the spine or the eyes, so the look-at does not
    // compete with a curve for them.
    anim.lookAtHead = joints.head;
    anim.lookAtBody = joints.spine;
    anim.lookAtEyes[0] = joints.eyes[0];
    anim.lookAtEyes[1] = joints.eyes[1];
    anim.lookAtMaxYaw = 65;
    anim.lookAtMaxPitch = 35;
}

// The spots are created without a parent, so they stay put while the person walks towards them.
// Targets are therefore not relative to the person's parent, although the person's own position
// is; the two agree when there is no parent.
void AddWalker(Scene& s, Object& person, const kit::PersonDesc& p) {
    auto spot = [&](const char* suffix, Vec3 at) -> Object& {
        Object& o = s.Create(p.name + suffix);
        o.SetPosition(at);
        return o;
    };
    switch (p.walker) {
        case PersonWalker::None: return;
        case PersonWalker::S1: {
            auto& w = person.AddComponent<S1NPC>();
            w.Target = &spot(" Spot", p.target);
            w.Target2 = &spot(" Spot 2", p.target2);
            return;
        }
        case PersonWalker::S2: {
            auto& w = person.AddComponent<_S2NPC>();
            w.Target = &spot(" Spot", p.target);
            return;
        }
        case PersonWalker::S8: {
            auto& w = person.AddComponent<_S8NPC>();
            w.Targets = {&spot(" Spot", p.target), &spot(" Spot 2", p.target2)};
            return;
        }
    }
}

}  // namespace

// Her colours repeat the Neighbour row of LookColours, so that she matches a figure dressed by
// look alone; change both together. At 1.64 m her body is scaled by 1.64 / 1.62, about 1.012.
kit::PersonDesc NeighbourPerson() {
    kit::PersonDesc p;
    p.name = "Neighbour";
    p.top = {0.42f, 0.1f, 0.12f, 1};
    p.bottom = {0.22f, 0.22f, 0.26f, 1};
    p.hair = {0.3f, 0.17f, 0.08f, 1};
    p.hairStyle = kit::HairStyle::Long;
    p.look = PersonLook::Neighbour;
    p.height = 1.64f;
    p.nameCode = 5;
    return p;
}

BodyJoints DressFigure(Scene& s, Object& root, PersonLook look, float height) {
    // A height of zero or less falls back to the look's own, which makes the body's scale exactly
    // 1: a Girl gets 1.15 / 1.15.
    return BuildBody(s, root, look, height > 0 ? height : LookHeight(look), LookColours(look));
}

Object& kit::Figure(Scene& s, Parent parent, const FigureDesc& p) {
    Object& root = s.Create(p.name, parent.object);
    root.SetLocalPosition(p.position);
    root.SetLocalEulerDeg({0, p.yaw, 0});
    DressFigure(s, root, p.look, p.height);
    if (p.starts == Starts::Hidden) root.SetActive(false);
    return root;
}

NPCDialogue& kit::Person(Scene& s, Parent parent, const PersonDesc& p) {
    Object& person = s.Create(p.name, parent.object);
    person.SetLocalPosition(p.position);
    person.SetLocalEulerDeg({0, p.yaw, 0});
    const float k = p.height / 1.68f;  // everything below is laid out for 1.68 m

    // The capsule the focus ray hits; kinematic, so it walks with her and stays out of the
    // navigation mesh.
    auto& body = person.AddComponent<CapsuleCollider>(0.24f, 1.6f * k);
    // Heights follow k, widths do not. Someone 1.8 m tall has k = 1.071, so the capsule is 1.714
    // high with its centre at 0.879, while its radius and the talk radius stay as given.
    body.center = {0, 0.82f * k, 0};
    person.AddComponent<Rigidbody>(true);
    auto& reach = person.AddComponent<SphereCollider>(p.talkRadius, true);
    reach.center = {0, 0.9f * k, 0};

    // These colours apply whatever the look, so LookColours plays no part here: a Man whose
    // colours are left unset wears the dark red default top.
    BodyColours colours{p.skin, p.top, p.bottom, p.hair};
    // Long hair counts just for the Plain look, which it turns into Neighbour. With another look
    // the hair style changes nothing.
    const PersonLook look = p.look == PersonLook::Plain && p.hairStyle == HairStyle::Long ? PersonLook::Neighbour : p.look;
    const BodyJoints joints = BuildBody(s, person, look, p.height, colours);
    AddMotion(person, joints);

    auto& steps = person.AddComponent<AudioSource>();
    steps.spatialBlend = 1;
    steps.minDistance = 1.5f;
    steps.maxDistance = 15;
    steps.volume = 0.6f;
    steps.outputGroup = MixerGroup::SE;

    auto& agent = person.AddComponent<NavAgent>();
    agent.speed = p.walkSpeed;
    agent.acceleration = 4;
    agent.angularSpeed = 240;
    agent.stoppingDistance = 0.25f;
    // Slightly wider than the capsule's 0.24, so a path with room for the agent has room for the
    // body as well.
    agent.radius = 0.25f;
    agent.height = p.height;

    auto& talk = person.AddComponent<NPCDialogue>();
    talk.Name = p.nameCode;
    talk.Lines = p.lines;
    talk.TalkOnce = p.talks == Talks::Once;
    talk.NPCLook = p.gaze == Gaze::FollowsCamera;
    talk.Interactable = p.talkable == Talkable::Yes;
    talk.CamTarget = joints.camTarget;
    // Comes last, so the walker joins a person who already has the animator, the agent and the
    // dialogue.
    AddWalker(s, person, p);
    return talk;
}

void BuildSentenceBox(Scene& s, Object& hud) {
    using namespace ui;
    // The HUD itself (tagged "UI") takes the pointer while a conversation runs; the layer only
    // keeps the box above the other HUD lines.
    Object& layer = Fill(s, &hud, "DialogueLayer");

    Object& box = Node(s, &layer, "UI_DialogueSentences", {0.5f, 0}, {1400, 300}, {0, 70});
    box.SetTag(tags::kUIDialogueSentences);
    // Alpha 0 hides the box without deactivating it, so the tagged parts below it stay active.
    auto& boxGroup = box.AddComponent<UIGroup>();
    boxGroup.alpha = 0;
    Object& panel = Fill(s, &box, "Panel");
    auto& panelImg = panel.AddComponent<Image>();
    panelImg.color = kPanel;
    panelImg.raycastTarget = false;
    // Measured down from the top edge, the name takes 10 + 56 = 66, where this rule sits, and the
    // sentence runs from 76 to 196. The button's top is at 300 - 20 - 64 = 216, which leaves 20
    // clear. The width is 1400 less 40 on either side.
    Object& rule = Node(s, &box, "Rule", {0.5f, 1}, {1320, 2}, {0, -66});
    auto& ruleImg = rule.AddComponent<Image>();
    ruleImg.color = kAccent;
    ruleImg.raycastTarget = false;

    Label(s, &box, "T_DS_Name", "", 34, {0, 1}, {800, 56}, {40, -10}, TextAnchor::MiddleLeft, kAccent)
        .Obj().SetTag(tags::kTDSName);
    Label(s, &box, "T_DS_Sentence", "", 38, {0, 1}, {1320, 120}, {40, -76}, TextAnchor::UpperLeft)
        .Obj().SetTag(tags::kTDSSentence);

    Object& answer = Node(s, &box, "B_DS_ButtonAnswer", {1, 0}, {560, 64}, {-40, 20});
    answer.SetTag(tags::kBDSButtonAnswer);
    // A group of its own lets the button be faded apart from the box around it.
    auto& answerGroup = answer.AddComponent<UIGroup>();
    answerGroup.alpha = 0;
    answer.AddComponent<HorizontalLayoutGroup>().childAlignment = TextAnchor::MiddleRight;
    auto& answerImg = answer.AddComponent<Image>();
    answerImg.color = kButton;
    answerImg.raycastTarget = false;
    Label(s, &answer, "T_DS_Answer", "", 32, {0.5f, 0.5f}, {540, 64}, {0, 0}, TextAnchor::MiddleCenter)
        .Obj().SetTag(tags::kTDSAnswer);
}

void BuildNpcTestScene(Scene& s) {
    SystemRigOptions options;
    options.playerPosition = {0, 0, -2.6f};
    BuildSystemRig(s, options);
    kit::BoxRoom(s, nullptr, {}, {.size = {8, 8}});
    kit::PointLight(s, nullptr, {.name = "Ceiling Lamp", .at = {0, 2.6f, 0}, .intensity = 1.6f, .range = 9});
    kit::Add(s, nullptr, {.name = "Table", .at = {-2.6f, 0.4f, 2.6f}, .size = {1.2f, 0.8f, 0.8f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
    // Stands in her way: she walks round it.
    kit::Add(s, nullptr, {.name = "Cabinet", .at = {1.3f, 0.5f, 1.7f}, .size = {1.0f, 1.0f, 1.0f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
    kit::Add(s, nullptr, {.name = "Sofa", .at = {2.9f, 0.35f, -1.0f}, .size = {0.8f, 0.7f, 2.0f}, .material = {Color{0.22f, 0.2f, 0.24f, 1}, Surface::Fabric}, .solid = kit::Solid::Bounds});

    // The straight line from (2.6, 3.0) to her spot at (0, 0.4) has its midpoint at (1.3, 1.7),
    // the cabinet's centre, so she has to find a way round. Her spot is 3 m from the player's
    // start, beyond the 1.6 m talk radius, so the player must walk up to her.
    kit::PersonDesc neighbour = NeighbourPerson();
    neighbour.position = {2.6f, 0, 3.0f};
    neighbour.yaw = 200;
    neighbour.lines = {12, 13, 14};
    neighbour.talkable = kit::Talkable::No;  // talkable once she is at her spot
    neighbour.walker = PersonWalker::S2;
    neighbour.target = {0, 0, 0.4f};
    kit::Person(s, nullptr, neighbour);
}

}  // namespace ll
