// The mornings that turn: chapters 7, 9, 12 and 14 in the player's flat, each with the things the
// night has left (the doll, the men at the door, the newspaper, the visitor) and the references
// its chapter script polls.
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s12.h"
#include "game/chapters/s14.h"
#include "game/chapters/s7.h"
#include "game/chapters/s9.h"
#include "game/core/items.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/chapter_cues.h"
#include "scenes/basement_toys.h"
#include "scenes/home_chapters.h"
#include "scenes/home_rig.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/world_props.h"

namespace ll {


namespace {

constexpr int kDollQuestion = 26;  // "我该扔掉它吗？"
constexpr int kDollCreeps = 27;    // "这个娃娃让我毛骨悚然。"
using items::ch12::kNewsDead, items::ch12::kNewsAtLarge;  // the two newspapers

// The porcelain doll as a thing to use: the holder carries the drawn doll and, beside it, the
// invisible box the player looks at (the box is scaled to the doll, the doll is not).
Interact& FlatDoll(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, InteractType type,
                   int textCode, bool shown) {
    Object& holder = s.Create(name, parent);
    holder.SetLocalPosition(at);
    holder.SetLocalRotation(EulerDeg(0, yaw, 0));
    kit::Doll(s, holder, {.at = {0, 0, 0}, .yaw = 0});
    kit::InteractDesc p;
    p.name = name + " Use";
    p.type = type;
    p.textCode = textCode;
    p.position = at + Vec3(0, 0.13f, 0);
    p.size = {0.2f, 0.26f, 0.2f};
    p.useRadius = 1.3f;
    Interact& it = kit::InteractProp(s, &holder, p);
    it.Obj().SetPosition(at + Vec3(0, 0.13f, 0));
    if (auto* r = it.Obj().Get<MeshRenderer>()) r->SetEnabled(false);
    // The inspect view: close in front of her face.
    if (Object* loc = it.Obj().Find("Cam Location")) loc->SetPosition(at + Vec3(0, 0.3f, -0.5f));
    if (Object* target = it.Obj().Find("Cam Target")) target->SetPosition(at + Vec3(0, 0.18f, 0));
    Sound(it.Obj(), SoundBank::Get().Prop(PropSound::DollThrown), {.range = 14});
    it.HasAudio = true;
    holder.SetActive(shown);
    return it;
}

// Only the chapter's own trigger volumes count in a morning; the others are put away so nobody
// walks into them for nothing.
void KeepOnly(const PlayerFlat& f, std::initializer_list<Trigger*> used) {
    for (Trigger* t : {f.LivingEntry, f.HallwayDoor, f.Outside, f.CorridorEnd, f.NeighbourDoor, f.Kitchen}) {
        bool keep = false;
        for (Trigger* u : used) keep = keep || u == t;
        if (!keep) t->Obj().SetActive(false);
    }
}

// The doors of the bedroom and the bathroom, open as the player left them.
std::array<OpenLogic*, 2> InnerDoors(Scene& s) {
    kit::GameDoorDesc bath;
    bath.name = "BathDoor1";
    bath.position = {1, 0, -3.6f};
    bath.yaw = 90;  // from the hallway
    bath.width = 0.88f;
    kit::GameDoorDesc bed;
    bed.name = "BathDoor2";
    bed.position = {-1, 0, -2.6f};
    bed.yaw = -90;
    bed.width = 0.93f;
    return {&kit::GameDoor(s, nullptr, bath), &kit::GameDoor(s, nullptr, bed)};
}

// The girl's laugh, the bang: a hidden object with its sound, played when shown.
Object& SoundObject(Scene& s, Object* parent, const std::string& name, Vec3 at, ClipRef clip) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(at);
    Sound(o, std::move(clip), {.range = 18});
    o.SetActive(false);
    return o;
}

}  // namespace

void BuildChapter7(Scene& s) {
    HomeRig home = BuildHome(s, 3, false);
    const PlayerFlat& f = home.flat;
    // The doll from the basement on the low table before the sofa, facing the way in from the hallway.
    Interact& doll = FlatDoll(s, f.root, "Doll", {-3.5f, 0.42f, 1.3f}, -120, InteractType::Buttons, kDollQuestion, true);
    // Kept, she sits on the bookshelf.
    Interact& kept = FlatDoll(s, f.root, "Doll2", {-5.6f, 1.82f, 1.0f}, 90, InteractType::Normal, kDollCreeps, false);
    kept.Interactable = false;

    kit::PersonDesc neighbour = NeighbourPerson();
    neighbour.position = f.visitorAt;
    neighbour.yaw = 0;  // facing the front door
    NPCDialogue& neigh = kit::Person(s, f.root, neighbour);
    neigh.Obj().SetActive(false);

    Object& girl = BuildGirl(s, f.root, "Girl", {5.2f, 0, 4.3f}, -135);
    girl.SetActive(false);
    Object& look = s.Create("Look", f.root);
    look.SetLocalPosition({5.2f, 1.0f, 4.3f});

    // The doll is seen once the player is through the doorway, not from the hallway round its edge.
    f.LivingEntry->Obj().SetLocalPosition({0, 1, 0.1f});
    KeepOnly(f, {f.LivingEntry, f.Kitchen});
    _S7& chapter = home.rig.system->AddComponent<_S7>();
    chapter.Refs = {HomeRefsOf(f, {f.LivingEntry, f.Kitchen}), &doll, &kept, &neigh, f.NeighDoor, &girl, &look};
}

void BuildChapter9(Scene& s) {
    HomeRig home = BuildHome(s, 4, false);
    const PlayerFlat& f = home.flat;
    Interact& doll = FlatDoll(s, f.root, "Doll", {0, 0, 0}, 160, InteractType::Normal, kDollCreeps, false);

    // Two men in the corridor, seen only through the lens.
    Object& men = s.Create("Men", f.root);
    BuildSuitMan(s, &men, {-0.35f, 0, -6.3f}, 0).SetActive(true);
    BuildSuitMan(s, &men, {0.45f, 0, -6.9f}, -10).SetActive(true);

    // Small steps crossing the bedroom as the player wakes.
    Object& steps = s.Create("Steps", f.root);
    Sound(steps, SoundBank::Get().Prop(PropSound::Giggle), {.range = 10});
    {
        auto clip = std::make_shared<AnimationClip>("Steps", 3.0f, false);
        clip->PositionKeys("", {{0, {-2.0f, 0.2f, -1.6f}}, {3.0f, {0.5f, 0.2f, -2.5f}}});
        auto& anim = steps.AddComponent<Animator>();
        anim.AddState("Still");
        anim.AddState("Steps", clip);
    }
    steps.SetActive(false);

    const std::array<OpenLogic*, 2> bathDoors = InnerDoors(s);
    Object& chain = BuildDoorChain(s, {0, 1.1f, -4.93f}, 180);
    chain.SetActive(false);

    KeepOnly(f, {f.Outside, f.HallwayDoor, f.CorridorEnd});
    _S9& chapter = home.rig.system->AddComponent<_S9>();
    chapter.Refs = {HomeRefsOf(f, {f.Outside, f.HallwayDoor, f.CorridorEnd}), &doll, &men, &steps, bathDoors, &chain};
}

void BuildChapter12(Scene& s) {
    HomeRig home = BuildHome(s, 5, false);
    const PlayerFlat& f = home.flat;
    Interact& doll = FlatDoll(s, f.root, "Doll", {0, 0, 0}, 160, InteractType::Normal, kDollCreeps, false);

    // The morning paper, pushed under the door: one story or the other.
    auto paper = [&](const char* name, int code, Vec3 at) -> Interact& {
        kit::InteractDesc p;
        p.name = name;
        p.type = InteractType::NotePickUp;
        p.textCode = code;
        p.position = at;
        p.size = {0.3f, 0.01f, 0.4f};
        p.useRadius = 1.3f;
        Interact& it = kit::InteractProp(s, f.root, p);
        if (auto* r = it.Obj().Get<MeshRenderer>()) r->color = {0.78f, 0.76f, 0.7f, 1};
        it.Obj().SetActive(false);
        return it;
    };
    Interact& newsA = paper("NewsA", kNewsDead, {0.25f, 0.01f, -4.55f});
    Interact& newsB = paper("NewsB", kNewsAtLarge, {0.25f, 0.01f, -4.55f});

    // A kitchen knife on the breakfast bar, its blade dark.
    Object& knife = s.Create("Knife", f.root);
    kit::Add(s, knife, {.name = "Handle", .at = {3.55f, 1.015f, -0.5f}, .size = {0.12f, 0.025f, 0.03f}, .material = {{0.1f, 0.08f, 0.06f, 1}, Surface::Wood}});
    kit::Add(s, knife, {.name = "Blade", .at = {3.37f, 1.01f, -0.5f}, .size = {0.24f, 0.008f, 0.04f}, .material = {{0.35f, 0.1f, 0.08f, 1}, Surface::Metal}});
    knife.SetActive(false);

    // A bag left outside the door, gone as soon as it has been seen.
    Object& bag = s.Create("Bag", f.root);
    kit::Add(s, bag, {.name = "Bag", .at = {0.2f, 0.3f, -6.0f}, .size = {0.5f, 0.6f, 0.4f}, .material = {{0.08f, 0.08f, 0.07f, 1}, Surface::Fabric}, .solid = kit::Solid::Bounds});

    Object& girl = BuildGirl(s, f.root, "Girl", {-3.6f, 0, 2.6f}, 160);
    girl.SetActive(false);
    Object& laugh = SoundObject(s, f.root, "Laught", {-3.6f, 1.0f, 2.6f}, SoundBank::Get().Prop(PropSound::Giggle));
    Object& bang = SoundObject(s, f.root, "Explode", {-3.3f, 2.3f, 1.6f}, SoundBank::Get().Prop(PropSound::BulbBurst));
    kit::PointLight(s, bang, {.name = "Flash", .at = {0, 0, 0}, .intensity = 3.0f, .range = 6, .color = {1.0f, 0.85f, 0.6f, 1}});
    Object& man = BuildSuitMan(s, f.root, {-4.6f, 0, 3.4f}, 150);

    KeepOnly(f, {f.LivingEntry, f.Outside, f.CorridorEnd});
    _S12& chapter = home.rig.system->AddComponent<_S12>();
    chapter.Refs = {HomeRefsOf(f, {f.LivingEntry, f.Outside, f.CorridorEnd}),
                    &doll, &newsA, &newsB, &knife, f.Lightswitch1, &bang, &laugh, &girl, &bag, &man};
}

void BuildChapter14(Scene& s) {
    HomeRig home = BuildHome(s, 6, false);
    const PlayerFlat& f = home.flat;
    Interact& doll = FlatDoll(s, f.root, "Doll", {0, 0, 0}, 160, InteractType::Normal, kDollCreeps, false);

    // Mark, who paid the rent, in a dark coat; he talks when the chapter has him talk.
    kit::PersonDesc mark;
    mark.name = "Mark";
    mark.top = {0.1f, 0.1f, 0.12f, 1};
    mark.bottom = {0.08f, 0.08f, 0.09f, 1};
    mark.hair = {0.06f, 0.05f, 0.04f, 1};
    mark.height = 1.82f;
    mark.nameCode = 1;
    mark.lines = {29, 30};
    mark.talkable = kit::Talkable::No;
    mark.position = _S14::kMarkStands;
    mark.yaw = 180;
    NPCDialogue& markTalk = kit::Person(s, f.root, mark);
    // What the camera is held on while he strikes: his face.
    Object& markFace = s.Create("Mark Face", &markTalk.Obj());
    markFace.SetLocalPosition({0, mark.height - 0.12f, 0});

    // The black over everything, with the blow's ringing.
    Object& black = s.Create("Black", home.rig.system);
    black.AddComponent<Canvas>().sortOrder = 120;
    black.AddComponent<RectTransform>().Stretch();
    auto& group = black.AddComponent<UIGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    Object& fill = s.Create("Fill", &black);
    fill.AddComponent<RectTransform>().Stretch();
    fill.AddComponent<Image>().color = {0, 0, 0, 1};
    Sound(black, SoundBank::Get().Prop(PropSound::Catch), {.range = 30});
    Object& damage = SoundObject(s, home.rig.system, "Damage", {0, 0, 0}, SoundBank::Get().Prop(PropSound::Damage));
    damage.SetActive(true);

    Object& girl = BuildGirl(s, f.root, "Girl", {5.3f, 0, 4.2f}, -135);
    girl.SetActive(false);

    // The bed: where the night ends, there once the player may rest.
    Trigger& bed = kit::TriggerVolume(s, f.root, {.name = "T Bed", .at = {-4.8f, 1, -3.0f}, .size = {2.6f, 2, 3.0f}});
    bed.Obj().SetActive(false);

    KeepOnly(f, {f.LivingEntry, f.Kitchen});
    _S14& chapter = home.rig.system->AddComponent<_S14>();
    chapter.Refs = {HomeRefsOf(f, {&bed, f.LivingEntry, f.Kitchen}), &doll, &markTalk, &group, &damage, &girl};
    chapter.ToLookAt = &markFace;
}

}  // namespace ll
