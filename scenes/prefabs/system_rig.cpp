#include "scenes/prefabs/system_rig.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/loading_card.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/interaction/item_picture_studio.h"
#include "game/interaction/key.h"
#include "game/interaction/ui.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/gameplay_only.h"
#include "scenes/prefabs/menu_list_layout.h"
#include "scenes/prefabs/player_rig.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {
namespace {

using namespace ui;

// The full-screen fade. "Fade" darkens a clear screen and clears a dark one; "FadeSlow" does the
// same slowly; "FadeOpening" is the title's long first clearing. The fade's ray caster is on while
// the screen is dark, so nothing underneath can be clicked and the zoom key rests.
void BuildFade(Scene& s, Object& system) {
    Object& fade = s.Create("Fade", &system);
    fade.SetTag(tags::kFade);
    auto& canvas = fade.AddComponent<Canvas>();
    canvas.sortOrder = 100;
    fade.AddComponent<RectTransform>().Stretch();
    auto& img = fade.AddComponent<Image>();
    img.color = {0, 0, 0, 1};
    auto& group = fade.AddComponent<UIGroup>();
    group.alpha = 1;
    group.interactable = false;
    Label(s, &fade, "Text (TMP)", "", 64, {0.5f, 0.5f}, {1400, 200}, {0, 0}, TextAnchor::MiddleCenter, kInk);
    // The sign of life while the screen is dark between two scenes.
    Text& loading = Label(s, &fade, "Loading", LoadingCard::kWord, 26, {1, 0}, {360, 60}, {-60, 50},
                          TextAnchor::MiddleRight, kDim);
    fade.AddComponent<LoadingCard>().label = &loading;

    FloatSetter alpha = [](Object& o, float a) {
        if (auto* g = o.Get<UIGroup>()) g->alpha = a;
        if (auto* c = o.Get<Canvas>()) c->raycasterEnabled = a > 0.5f;
    };
    auto clip = [&](const char* name, float from, float to, float seconds) {
        auto c = std::make_shared<AnimationClip>(name, seconds);
        c->FloatKeys("", "alpha", {{0, from}, {seconds, to}}, alpha);
        return c;
    };
    auto& anim = fade.AddComponent<Animator>();
    anim.unscaledTime = true;
    anim.AddState("Dark", clip("Dark", 1, 1, 0.1f));
    anim.AddState("Clear", clip("Clear", 0, 0, 0.1f));
    anim.AddState("FadeIn", clip("FadeIn", 1, 0, 1.2f));
    anim.AddState("FadeOut", clip("FadeOut", 0, 1, 1.0f));
    anim.AddState("FadeInSlow", clip("FadeInSlow", 1, 0, 3.0f));
    anim.AddState("FadeOutSlow", clip("FadeOutSlow", 0, 1, 3.0f));
    anim.AddState("Opening", clip("Opening", 1, 0, 4.0f));
    for (const char* t : {"Fade", "FadeSlow", "FadeOpening"}) anim.AddParameter(t, AnimatorParamType::Trigger);
    using M = AnimatorCondition::Mode;
    anim.AddTransition("Dark", "FadeIn", {{"Fade", M::If, 0}});
    anim.AddTransition("Clear", "FadeOut", {{"Fade", M::If, 0}});
    anim.AddTransition("Dark", "FadeInSlow", {{"FadeSlow", M::If, 0}});
    anim.AddTransition("Clear", "FadeOutSlow", {{"FadeSlow", M::If, 0}});
    anim.AddTransition("Dark", "Opening", {{"FadeOpening", M::If, 0}});
    for (const char* in : {"FadeIn", "FadeInSlow", "Opening"}) anim.AddTransition(in, "Clear", {}, true, 1.0f);
    for (const char* out : {"FadeOut", "FadeOutSlow"}) anim.AddTransition(out, "Dark", {}, true, 1.0f);
}

// The hub's template list.
void AddTemplates(Zudevede& hub) {
    // 0: the floating interaction icon: its own screen canvas, the icon with its label, the flash.
    hub.Templates.push_back([](Scene& s, Object* parent) -> Object& {
        Object& root = s.Create("UIPrefab", parent);
        root.AddComponent<Canvas>().sortOrder = 1;
        root.AddComponent<RectTransform>().Stretch();
        auto& g = root.AddComponent<UIGroup>();
        g.alpha = 0;
        g.interactable = g.blocksRaycasts = false;
        Object& icon = Node(s, &root, "Icon", {0, 0}, {18, 18});
        auto& dot = icon.AddComponent<Image>();
        dot.color = {0.9f, 0.88f, 0.84f, 0.9f};
        dot.raycastTarget = false;
        FloatSetter scale = [](Object& o, float k) { o.SetLocalScale({k, k, 1}); };
        auto clip = [&](const char* name, float from, float to) {
            auto c = std::make_shared<AnimationClip>(name, 0.15f);
            c->FloatKeys("", "scale", {{0, from}, {0.15f, to}}, scale);
            return c;
        };
        auto& anim = icon.AddComponent<Animator>();
        anim.unscaledTime = true;
        anim.AddState("Off", clip("Off", 1, 0.6f));
        anim.AddState("On", clip("On", 0.6f, 1));
        Object& bg = Node(s, &icon, "Background", {0.5f, 0.5f}, {220, 44}, {0, 40});
        bg.AddComponent<Image>().raycastTarget = false;
        bg.SetActive(false);
        Label(s, &bg, "Text", "", 28, {0.5f, 0.5f}, {220, 44}, {0, 0}, TextAnchor::MiddleCenter, kInk);
        Object& flash = Node(s, &root, "Flash", {0, 0}, {30, 30});
        auto& shine = flash.AddComponent<Image>();
        shine.color = {0.9f, 0.88f, 0.84f, 0.15f};
        shine.raycastTarget = false;
        return root;
    });
    // 1: a one-shot sound placed in the world.
    hub.Templates.push_back([](Scene& s, Object* parent) -> Object& {
        Object& o = s.Create("Sound", parent);
        auto& src = o.AddComponent<AudioSource>();
        src.spatialBlend = 1;
        src.minDistance = 1.5f;
        src.maxDistance = 25;
        src.outputGroup = MixerGroup::SE;
        // Effects are made to full loudness; a creak or a door right beside the player, panned
        // to one ear, would otherwise touch full scale. This keeps such peaks about 3 dB under.
        src.gain = 0.7f;
        return o;
    });
    // 2..6: item, note, key, notification and e-mail rows.
    const char* rows[] = {"Item", "Note", "Key", "Notification", "Email"};
    for (int kind = 0; kind < 5; ++kind) {
        const char* name = rows[kind];
        hub.Templates.push_back([name, kind](Scene& s, Object* parent) -> Object& {
            Object& row = Node(s, parent, name, {0, 1}, {500, 56});
            row.AddComponent<Image>().color = kButton;
            auto& b = row.AddComponent<Button>();
            b.targetGraphic = row.Get<Image>();
            Text& label = Label(s, &row, "Text", "", 28, {0.5f, 0.5f}, {480, 56}, {0, 0}, TextAnchor::MiddleLeft);
            if (kind == 2) {
                // The key's picture on the left, its name beside it.
                if (auto* r = label.Obj().Get<RectTransform>()) {
                    r->sizeDelta.x = 400;
                    r->anchoredPosition.x = 40;
                }
                Object& picture = Node(s, &row, "Item Image", {0, 0.5f}, {48, 48}, {14, 0});
                picture.AddComponent<Image>().raycastTarget = false;
                row.SetTag(tags::kKey);
                Key* key = &row.AddComponent<Key>();
                b.onClick.AddListener([key] { key->UseKey(); });
                return row;
            }
            if (kind == 4) return row;
            auto& ui = row.AddComponent<UI>();
            ui.Text.push_back(&label);
            ui.DefaultSize = 28;
            ui.Items = kind == 0;
            ui.Notes = kind == 1;
            ui.Notify = kind == 3;
            if (kind == 0) {
                Object& picture = Node(s, &row, "RawImage", {1, 0.5f}, {48, 48}, {-30, 0});
                picture.AddComponent<Image>().raycastTarget = false;
            }
            UI* self = &ui;
            if (kind <= 1) b.onClick.AddListener([self] { self->OnClickAlt(); });
            if (kind == 3) {
                // Slides out to the right once its time is up.
                FloatSetter slide = [](Object& o, float x) {
                    if (auto* r = o.Get<RectTransform>()) r->anchoredPosition.x = x;
                };
                auto off = std::make_shared<AnimationClip>("Off", 1.0f);
                off->FloatKeys("", "x", {{0, 0}, {1.0f, 600}}, slide);
                auto& anim = row.AddComponent<Animator>();
                anim.AddState("Shown", nullptr);
                anim.AddState("Off", off);
                anim.AddParameter("Off", AnimatorParamType::Trigger);
                anim.AddTransition("Shown", "Off", {{"Off", AnimatorCondition::Mode::If, 0}});
            }
            return row;
        });
    }
}

void AddSounds(Scene& s, Object& system, Zudevede& hub) {
    SoundBank& bank = SoundBank::Get();
    hub.SFX = bank.SfxList();
    hub.CreakingSFX = bank.Creaks();
    hub.FootSFX1 = bank.Footsteps();
    for (int i = 0; i < SoundBank::kBgmCount; ++i) {
        Object& o = s.Create("BGM " + std::to_string(i), &system);
        auto& src = o.AddComponent<AudioSource>();
        src.clip = bank.Bgm(i);
        src.loop = true;
        src.outputGroup = MixerGroup::BGM;
        // The game fades music in to a tenth or a quarter of full volume: the trim lifts that
        // to sit just under the room and the effects. Like every world sound it stops while the
        // listener is paused (menus, scene changes, a first run's title before it is confirmed).
        src.gain = SoundBank::kMusicTrim;
        hub.BGM.push_back(&src);
    }
}

// What the player stands on, by the surface of the floor just below the feet.
FloorKind FloorUnder(const Object& feet) {
    RaycastHit hit;
    if (!Physics::Raycast(Ray{feet.Position() + Vec3{0, 0.2f, 0}, {0, -1, 0}}, 0.6f, hit) || !hit.object)
        return FloorKind::Wood;
    const MeshRenderer* r = hit.object->Get<MeshRenderer>();
    if (!r) return FloorKind::Wood;
    switch (r->surface) {
        case Surface::Tiles: return FloorKind::Tile;
        case Surface::Concrete:
        case Surface::Metal: return FloorKind::Concrete;
        default: return FloorKind::Wood;
    }
}

}  // namespace

Object& BuildGamePlayer(Scene& s, const SystemRigOptions& options) {
    PlayerRigOptions po;
    po.position = options.playerPosition;
    po.yawDeg = options.playerYaw;
    Object& player = PlayerRig(s, po);
    Object* cam = s.FindWithTag(tags::kMainCamera);
    if (cam && cam->IsChildOf(player)) {
        auto& breath = cam->AddComponent<AudioSource>();
        breath.clip = SoundBank::Get().Sfx(Sfx::SetInPlace);
        breath.loop = true;
        breath.volume = 0.0001f;
        breath.playOnAwake = true;
        cam->AddComponent<AudioListener>();
        // Held tools ride with the view.
        Object& items = s.Create("Items", cam);
        items.SetTag(tags::kItems);
        items.SetLocalPosition({0.25f, -0.3f, 0.45f});
        BuildHeldTools(s, items);
    }
    // The flashlight trails the camera rather than riding on it: the menu moves it every frame.
    if (Object* flash = player.Find("Main Camera/Flashlight")) {
        flash->SetTag(tags::kFlashlight);
        // The beam must win over the lamps: a warm, hard-rimmed throw (the flicker sets intensity).
        if (auto* beam = flash->Get<Light>()) {
            beam->color = {3.6f, 3.35f, 2.9f, 1};
            beam->innerSpotAngle = 36;
        }
        flash->SetParent(nullptr, true);
        flash->AddComponent<AudioSource>().outputGroup = MixerGroup::SE;
    }
    // Footsteps from the hub's clips, on the player's own source.
    auto& steps = player.AddComponent<AudioSource>();
    steps.outputGroup = MixerGroup::SE;
    if (auto* fps = player.Get<FirstPersonController>()) {
        // Still until the opening (or the menu) hands over movement.
        fps->playerCanMove = false;
        fps->cameraCanMove = false;
        fps->enableCrouch = false;
        AudioSource* source = &steps;
        Object* feet = &player;
        for (int f = 0; f < static_cast<int>(FloorKind::Count); ++f) SoundBank::Get().Footsteps(static_cast<FloorKind>(f));
        fps->onFootstep = [source, feet](float volume) {
            const auto& clips = SoundBank::Get().Footsteps(FloorUnder(*feet));
            if (!clips.empty()) source->PlayOneShot(clips[static_cast<size_t>(Rng().Range(0, static_cast<int>(clips.size())))], volume * 0.5f);
        };
    }
    return player;
}

SystemRig BuildSystemRig(Scene& s, const SystemRigOptions& options) {
    // The scene's shared references are resolved once, when it starts, and must all be there.
    ExpectSceneRig(s);
    SystemRig rig;
    Object& system = s.Create("System");
    system.SetTag(tags::kSystem);
    rig.system = &system;
    system.AddComponent<PostVolume>();
    Zudevede& hub = system.AddComponent<Zudevede>();
    system.AddComponent<ItemPictureStudio>();  // the item, note and key pictures
    rig.hub = &hub;
    hub.RandomNoise = options.randomNoise;
    hub.minPosition = options.noiseMin;
    hub.maxPosition = options.noiseMax;
    hub.IntroNum = options.introNum;
    AddSounds(s, system, hub);
    AddTemplates(hub);

    // The menu layer: hidden and deaf until the menu opens it.
    Object& pauseObject = s.Create("Pause", &system);
    pauseObject.SetTag(tags::kPause);
    auto& canvas = pauseObject.AddComponent<Canvas>();
    canvas.sortOrder = 10;
    canvas.raycasterEnabled = false;
    pauseObject.AddComponent<RectTransform>().Stretch();
    auto& group = pauseObject.AddComponent<UIGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& menuSound = pauseObject.AddComponent<AudioSource>();
    menuSound.outputGroup = MixerGroup::Menu;
    Pause& pause = pauseObject.AddComponent<Pause>();
    rig.pause = &pause;
    pause.menuType = options.menuType;
    pause.FadeStart = options.fadeStart;
    pause.FlashIsOn = options.flashlightOn;
    pause.FlashSwitchable = options.flashSwitchable;
    pause.BackTemplate = [](Scene& sc, Object* parent) -> Object& {
        Button& b = MenuButton(sc, parent, "Back", "返回游戏", {0, 1}, {440, 72}, {0, 0}, {});
        b.Obj().AddComponent<GameplayOnly>();
        return b.Obj();
    };
    BuildMenuLayer(s, pauseObject, pause);
    BuildFade(s, system);
    BuildHud(s, system);
    if (options.withPlayer) rig.player = &BuildGamePlayer(s, options);
    return rig;
}

}  // namespace ll
