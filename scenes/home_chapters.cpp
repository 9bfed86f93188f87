// The chapters at home: the first day (1) and the mornings of chapters 3 and 5, each the player's
// flat with its chapter script and the references that script polls.
#include "scenes/home_chapters.h"
#include "game/core/tags.h"
#include "scenes/home_rig.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/post_volume.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s1.h"
#include "game/chapters/s3.h"
#include "game/chapters/s5.h"
#include "game/cleaning/laptop.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/s1_npc.h"
#include "scenes/player_flat.h"
#include "scenes/prefabs/ambience_bed.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/system_rig.h"

namespace ll {
namespace {

// The chapter title over the black of the opening: its own canvas above the fade, and a "Fade"
// trigger that shows it, then hides it again.
void TitleOverTheFade(Scene& s, Object& system) {
    Object* intro = nullptr;
    for (Object* o : s.FindAllWithTag(tags::kIntroText)) intro = o;
    if (!intro) return;
    Object& layer = s.Create("Intro Layer", &system);
    auto& canvas = layer.AddComponent<Canvas>();
    canvas.sortOrder = 110;
    canvas.raycasterEnabled = false;
    intro->SetParent(&layer, false);
    auto& group = intro->AddComponent<UIGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    FloatSetter alpha = [](Object& o, float a) {
        if (auto* g = o.Get<UIGroup>()) g->alpha = a;
    };
    auto fade = [&](const char* name, float from, float to) {
        auto clip = std::make_shared<AnimationClip>(name, 1.5f, false);
        clip->FloatKeys("", "alpha", {{0, from}, {1.5f, to}}, alpha);
        return clip;
    };
    auto& anim = intro->AddComponent<Animator>();
    anim.AddState("Hidden");
    anim.AddState("Shown", fade("Shown", 0, 1));
    anim.AddState("Gone", fade("Gone", 1, 0));
    anim.AddParameter("Fade", AnimatorParamType::Trigger);
    anim.AddTransition("Hidden", "Shown", {{"Fade"}});
    anim.AddTransition("Shown", "Gone", {{"Fade"}});
}

}  // namespace

HomeRig BuildHome(Scene& s, int introNum, bool firstDay) {
    HomeRig home;
    home.flat = BuildPlayerFlat(s, {.firstDay = firstDay});
    SystemRigOptions o;
    o.fadeStart = false;  // the wake-up fades in and hands over movement
    o.introNum = introNum;
    o.randomNoise = true;
    o.noiseMin = {-6, 0, -5};
    o.noiseMax = {6, 2.6f, 5};
    o.playerPosition = home.flat.playerStart;
    o.playerYaw = home.flat.playerYaw;
    o.flashlightOn = false;
    o.flashSwitchable = false;
    home.rig = BuildSystemRig(s, o);
    if (auto* volume = home.rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.5f;
    if (Object* cam = home.rig.player ? home.rig.player->Find("Main Camera") : nullptr) AddWakeAnimations(*cam);
    // The e-mails go into the laptop's list, not the HUD's spare one.
    for (Object* list : s.FindAllWithTag(tags::kParentEmail))
        if (!list->IsChildOf(home.flat.Laptop->Obj())) list->SetTag(tags::kUntagged);
    TitleOverTheFade(s, *home.rig.system);
    // The flat's own sounds: the fridge, the pipes, the building at night.
    kit::AmbienceBed(s, AmbienceKind::Bedroom, static_cast<uint32_t>(10 + introNum));
    return home;
}

HomeRefs HomeRefsOf(const PlayerFlat& f, std::vector<Trigger*> t) {
    return {f.DoorBell, f.Bath, f.Food, f.Toilet, f.Laptop, f.FrontDoor, f.Room1, f.Room2, std::move(t)};
}

void BuildChapter1(Scene& s) {
    HomeRig home = BuildHome(s, 0, true);
    const PlayerFlat& f = home.flat;

    // The man at the door: the landlord's man, who shows the way to the neighbour's flat.
    kit::PersonDesc man;
    man.name = "Visitor";
    man.position = f.visitorAt;
    man.yaw = 0;  // facing the front door
    man.top = {0.22f, 0.22f, 0.25f, 1};
    man.bottom = {0.12f, 0.12f, 0.14f, 1};
    man.height = 1.76f;
    man.look = PersonLook::Man;
    man.nameCode = 1;
    man.lines = {1, 2, 3};
    man.walker = PersonWalker::S1;
    man.target = f.visitorTarget;
    man.target2 = f.visitorFaces;
    NPCDialogue& visitor = kit::Person(s, f.root, man);

    _S1& chapter = home.rig.system->AddComponent<_S1>();
    chapter.Refs = {&visitor, visitor.Obj().Get<S1NPC>(), f.RentNotice,
                    f.Cabinet, f.CleaningNote, f.TrashBag, f.Mop, f.Flashlight, f.BigBin, f.WaterBucket,
                    f.FrontDoor, f.DoorBell, f.SuitMan, f.Noise1, f.Noise2, f.Toilet,
                    {f.LivingEntry, f.NeighbourDoor, f.Kitchen}};
    // On the first day the figure stands at the far end of the kitchen as the player walks in.
    f.SuitMan->SetLocalPosition({4.6f, 0, 4.0f});
    f.SuitMan->SetLocalRotation(EulerDeg(0, -90, 0));
}

void BuildChapter3(Scene& s) {
    HomeRig home = BuildHome(s, 1, false);
    const PlayerFlat& f = home.flat;
    // The hallway counts only while the player stands in it, so the figure waits for them there.
    f.HallwayDoor->Permanent = true;
    _S3& chapter = home.rig.system->AddComponent<_S3>();
    chapter.Refs = {HomeRefsOf(f, {f.HallwayDoor, f.Outside, f.CorridorEnd}), f.SuitMan};
}

void BuildChapter5(Scene& s) {
    HomeRig home = BuildHome(s, 2, false);
    const PlayerFlat& f = home.flat;
    // The lamps flicker when the player next walks into the living room after the bath.
    f.LivingEntry->Permanent = true;
    _S5& chapter = home.rig.system->AddComponent<_S5>();
    chapter.Refs = {HomeRefsOf(f, {f.LivingEntry, f.Outside, f.CorridorEnd}), f.Lightswitch1, f.Light1,
                    f.Lightswitch2, f.Light2};
}

}  // namespace ll
