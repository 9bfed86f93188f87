/*
 * Builds and runs a room's background sound from a fixed table of recipes, one per kind of room.
 * The builder creates one looping source per layer and then three incident emitters as children of
 * a root, and the component's start-up walks those children in the same order to bind them. From
 * then on each frame moves the layer volumes along slow random drifts and counts down a timer per
 * incident, playing a short clip near the listener when one runs out. The table, the child order
 * and the timer list are matched by position, so they must change together.
 */
#include "scenes/prefabs/ambience_bed.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/tags.h"
#include "scenes/audio/sound_recipes.h"
#include "game/core/scene_rig.h"

namespace ll {

namespace {

struct LayerRecipe {
    BedLayer bed;
    float volume;
    float swing;
    bool cycles;
};
struct IncidentRecipe {
    Incident kind;
    float minGap, maxGap;  // seconds between two of them
    float volume;
};
// Positions matter in both lists: layers line up with the root's children, incidents with
// nextIncident_.
struct Recipe {
    std::vector<LayerRecipe> layers;
    std::vector<IncidentRecipe> incidents;
};

// The table is indexed by the enum's value, so its rows must keep the order of AmbienceKind. A
// value outside the enum gets the PlainRoom row.
const Recipe& RecipeFor(AmbienceKind kind) {
    static const Recipe kRecipes[static_cast<int>(AmbienceKind::Count)] = {
        // Bedroom
        {{{BedLayer::RoomTone, 0.35f, 0.2f, false}, {BedLayer::Traffic, 0.3f, 0.35f, false},
          {BedLayer::Fridge, 0.14f, 0.25f, true}},
         {{Incident::CarPass, 20, 45, 0.35f}, {Incident::PipeKnock, 35, 80, 0.22f},
          {Incident::DistantDoor, 45, 100, 0.25f}, {Incident::FridgeRelay, 60, 140, 0.18f}}},
        // OldFlat
        {{{BedLayer::RoomTone, 0.3f, 0.2f, false}, {BedLayer::Fridge, 0.22f, 0.25f, true},
          {BedLayer::NeighbourTv, 0.3f, 0.4f, true}, {BedLayer::Traffic, 0.18f, 0.35f, false}},
         {{Incident::PipeKnock, 25, 60, 0.3f}, {Incident::PipeGurgle, 30, 75, 0.3f},
          {Incident::UpstairsSteps, 40, 90, 0.3f}, {Incident::DistantDoor, 45, 110, 0.28f},
          {Incident::CarPass, 35, 80, 0.25f}}},
        // EmptyFlat
        {{{BedLayer::RoomTone, 0.3f, 0.2f, false}, {BedLayer::Wind, 0.26f, 0.5f, false},
          {BedLayer::Fridge, 0.12f, 0.25f, true}, {BedLayer::Traffic, 0.1f, 0.4f, false}},
         {{Incident::PipeKnock, 25, 65, 0.3f}, {Incident::PipeGurgle, 40, 90, 0.25f},
          {Incident::UpstairsSteps, 35, 85, 0.32f}, {Incident::DistantDoor, 50, 120, 0.3f}}},
        // PlainRoom
        {{{BedLayer::RoomTone, 0.35f, 0.2f, false}, {BedLayer::Fridge, 0.18f, 0.25f, true},
          {BedLayer::Traffic, 0.22f, 0.35f, false}},
         {{Incident::PipeKnock, 30, 70, 0.28f}, {Incident::CarPass, 25, 60, 0.3f},
          {Incident::PipeGurgle, 40, 100, 0.25f}, {Incident::FridgeRelay, 60, 140, 0.18f}}},
    };
    const int i = static_cast<int>(kind);
    return kRecipes[i >= 0 && i < static_cast<int>(AmbienceKind::Count) ? i : static_cast<int>(AmbienceKind::PlainRoom)];
}

// Cosine ease from 0 to 1: 0.25 gives about 0.15, 0.5 gives 0.5. It is flat at both ends, so one
// drift joins the next without a kink.
float Smooth(float u) { return 0.5f - 0.5f * std::cos(std::clamp(u, 0.0f, 1.0f) * 3.14159265f); }

}  // namespace

void RoomAmbience::Start() {
    // Mixing in the kind gives two kinds of room with the same seed different sequences; the
    // unsigned product may wrap.
    random_ = synth::Noise(seed * 2654435761u + static_cast<uint32_t>(kind) + 1);
    const Recipe& r = RecipeFor(kind);
    SoundBank& bank = SoundBank::Get();
    const std::vector<Object*>& children = Obj().Children();
    size_t child = 0;
    for (const LayerRecipe& lr : r.layers) {
        if (child >= children.size()) break;
        Layer l;
        l.source = children[child++]->Get<AudioSource>();
        // The child has already been counted, so skipping it keeps the later layers matched to
        // their own sources.
        if (!l.source) continue;
        l.base = lr.volume;
        l.swing = lr.swing;
        l.cycles = lr.cycles;
        // NextDrift starts from the old target, so the target must hold the base level before the
        // first call.
        l.from = l.to = lr.volume;
        l.stateLeft = random_.Uniform(20, 60);
        NextDrift(l);
        l.source->clip = bank.Bed(lr.bed);
        // Silent until the first Update sets the faded level; otherwise the loop would burst in.
        l.source->volume = 0;
        l.source->Play();
        // Each bed starts somewhere else in its loop, so two scenes never open alike.
        l.source->SetTime(random_.Uniform(0, l.source->clip->Length()));
        layers_.push_back(l);
    }
    // Takes up where the layers stopped. An emitter without a child stays null, and PlayIncident
    // skips it.
    for (AudioSource*& e : emitters_) e = child < children.size() ? children[child++]->Get<AudioSource>() : nullptr;
    for (const IncidentRecipe& ir : r.incidents) {
        bank.Incidents(ir.kind);
        // The first wait may be shorter than later ones: a gap of 20 to 45 seconds starts as 6 to
        // 45.
        nextIncident_.push_back(random_.Uniform(ir.minGap * 0.3f, ir.maxGap));
    }
    listener_ = SceneRig::Of(GetScene()).mainCamera;
}

void RoomAmbience::NextDrift(Layer& l) {
    l.from = l.to;
    // For a base of 0.14 and a swing of 0.25, a draw of 0.5 gives 0.1575. Working from the base,
    // not the last level, stops the drift wandering off.
    l.to = l.base * (1 + l.swing * random_.White());
    l.t = 0;
    l.span = random_.Uniform(4, 12);
}

void RoomAmbience::Update() {
    // Real time: the room keeps its sound through the pause menu and the end screen.
    const float dt = Time().UnscaledDeltaTime();
    if (!(dt > 0)) return;
    // A fade time of zero or less means full level at once and avoids the division.
    fade_ = fadeInSeconds > 0 ? std::min(1.0f, fade_ + dt / fadeInSeconds) : 1.0f;
    for (Layer& l : layers_) {
        l.t += dt;
        if (l.t >= l.span) NextDrift(l);
        float v = l.from + (l.to - l.from) * Smooth(l.t / l.span);
        if (l.cycles) {
            l.stateLeft -= dt;
            if (l.stateLeft <= 0) {
                l.on = !l.on;
                l.stateLeft = l.on ? random_.Uniform(30, 90) : random_.Uniform(12, 40);
            }
            // The compressor runs down over two seconds and picks up again as slowly.
            const float edge = std::clamp(l.stateLeft / 2.0f, 0.0f, 1.0f);
            // With one second of the off phase left, edge is 0.5 and the layer plays at half
            // level, so it is back in full when it switches on.
            v *= l.on ? 1.0f : 1.0f - edge;
            if (!l.on && l.stateLeft > 2.0f) v = 0;
        }
        l.source->volume = std::clamp(v * level * Smooth(fade_), 0.0f, 1.0f);
    }
    // Nothing new happens while the game stands still (paused, or an inspect view).
    if (Time().TimeScale() <= 0) return;
    for (size_t i = 0; i < nextIncident_.size(); ++i) {
        nextIncident_[i] -= dt;
        if (nextIncident_[i] > 0) continue;
        // The index comes from the list filled in Start, so kind must not change after that: the
        // kinds have different numbers of incidents.
        const IncidentRecipe& ir = RecipeFor(kind).incidents[i];
        // Set anew before playing, so an incident that cannot sound still waits its full gap.
        nextIncident_[i] = random_.Uniform(ir.minGap, ir.maxGap);
        PlayIncident(static_cast<int>(i));
    }
}

void RoomAmbience::PlayIncident(int index) {
    const IncidentRecipe& ir = RecipeFor(kind).incidents[static_cast<size_t>(index)];
    const std::vector<ClipRef>& takes = SoundBank::Get().Incidents(ir.kind);
    AudioSource* e = emitters_[static_cast<size_t>(nextEmitter_)];
    // Taking turns leaves the last two emitters where they are, so a sound still ringing there is
    // not dragged to a new place.
    nextEmitter_ = (nextEmitter_ + 1) % static_cast<int>(emitters_.size());
    if (takes.empty() || !e) return;
    // Somewhere a few metres off, in any direction, a little above or below.
    const float angle = random_.Uniform(0, synth::kTau), distance = random_.Uniform(3, 7);
    const Vec3 centre = listener_ ? listener_->Position() : Obj().Position();
    e->Obj().SetPosition(centre + Vec3{std::cos(angle) * distance, random_.Uniform(-1.5f, 2.0f), std::sin(angle) * distance});
    e->pitch = random_.Uniform(0.92f, 1.08f);
    // The cap covers a draw equal to the upper bound: with 3 takes, 3.0 would index past the end.
    const size_t take = std::min(takes.size() - 1, static_cast<size_t>(random_.Uniform(0, static_cast<float>(takes.size()))));
    e->PlayOneShot(takes[take], ir.volume * random_.Uniform(0.7f, 1.0f) * level * Smooth(fade_));
    ++incidentsPlayed_;
}

namespace kit {

RoomAmbience& AmbienceBed(Scene& s, AmbienceKind kind, uint32_t seed) {
    Object& root = s.Create("Ambience");
    const Recipe& r = RecipeFor(kind);
    for (const LayerRecipe& lr : r.layers) {
        Object& o = s.Create(sounds::BedName(static_cast<int>(lr.bed)), &root);
        auto& src = o.AddComponent<AudioSource>();
        src.loop = true;
        src.outputGroup = MixerGroup::SE;
    }
    // As many as emitters_ holds, and created after the layers because Start binds children in
    // order.
    for (int i = 0; i < 3; ++i) {
        Object& o = s.Create("Incident " + std::to_string(i), &root);
        auto& src = o.AddComponent<AudioSource>();
        src.spatialBlend = 1;
        src.minDistance = 2;
        src.maxDistance = 30;
        src.outputGroup = MixerGroup::SE;
    }
    RoomAmbience& a = root.AddComponent<RoomAmbience>();
    // Start reads kind and seed, so both must be set before it runs.
    a.kind = kind;
    a.seed = seed;
    return a;
}

}  // namespace kit
}  // namespace ll
