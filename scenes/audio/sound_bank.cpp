/*
 * Hands out the game's sounds as shared clips, each built at most once per slot and then kept. A
 * request checks its index, looks in the slot for that sound and, if it is empty, gives the clip
 * baker a name, channel count, rate, frame count and a function that makes the samples. The clip
 * therefore exists, with its length fixed, before its samples do, so every promised frame count
 * must match what its recipe produces. The slots are filled with no lock here, so requests must
 * come from one thread at a time. GenerateAll instead asks for everything at once and waits.
 */
#include "scenes/audio/sound_bank.h"

#include <iterator>
#include <span>
#include <string>

#include "engine/audio/clip_baker.h"
#include "engine/core/log.h"
#include "scenes/audio/sound_recipes.h"

namespace ll {

namespace {
// The frame count a recipe's buffer of this many seconds has (the same float sum it uses).
size_t FramesFor(float seconds, int rate = SoundBank::kSampleRate) {
    // The cast cuts the fraction off, and rounding instead would promise a different length. 2.6
    // seconds at 44100 comes out just under 114660 in float and gives 114659, the figure the
    // fourth creak has below.
    return static_cast<size_t>(seconds * static_cast<float>(rate));
}

// How long each recipe's sound is, in frames, so its clip can be promised before it is made (a
// test checks every recipe against these; a recipe that changes length updates its number).
constexpr size_t kSfxFrames[] = {
    3528, 6615, 61740, 44100, 30870, 19845, 7938, 30870, 22050, 13230, 39690, 39690, 35280, 35280, 22050,
    396900, 30870, 35280, 22050, 70560, 57329, 2205, 79380, 44100, 132300, 44100, 8820, 26460, 132300, 88200,
    22050, 132300, 154350, 154350, 176400, 97020, 154350, 35280};
// These are in PropSound order. The array has a fixed size, so a new PropSound without a number
// here still compiles and gets a length of 0.
constexpr size_t kPropFrames[static_cast<int>(PropSound::Count)] = {
    105840, 154350, 132300, 110250, 66150, 176400, 44100, 110250, 70560, 238140, 154350, 70560};
// One length per creak take, in MakeCreak's index order; 74970 frames at 44100 are 1.7 seconds.
constexpr size_t kCreakFrames[SoundBank::kCreakCount] = {74970, 97020, 66150, 114659, 83790};

// A clip made on a worker hands its 16-bit samples over as they are (no float copy on the way).
std::vector<int16_t> PcmOf(const ClipRef& clip) {
    // The span only points into the clip, and the recipes' clips are temporaries, so the samples
    // are copied out before the clip goes away.
    const std::span<const int16_t> pcm = clip->Pcm16();
    return {pcm.begin(), pcm.end()};
}

constexpr const char* kSfxNames[] = {
    "soft tick",       "menu click",      "door open",       "door close",      "locked rattle",
    "lock click",      "flashlight",      "note page",       "item pick-up",    "lamp switch",
    "drawer open",     "drawer close",    "cabinet open",    "cabinet close",   "dull knock",
    "flicker buzz",    "trash pick-up",   "mop stroke",      "water drip",      "mop washed",
    "bag emptied",     "typing tick",     "waking breath",   "bed creak",       "wake swell",
    "confirm chime",   "laptop click",    "set in place",    "scare start",     "scare end",
    "wet squelch",     "door knocks",     "house groans",    "ghost door",      "start boom",
    "look sting",      "apparition",      "key turned",
};
// One length and one name for every Sfx, no more.
static_assert(std::size(kSfxFrames) == SoundBank::kSfxCount);
static_assert(std::size(kSfxNames) == SoundBank::kSfxCount);
}  // namespace

// The bank is built on the first call, and every caller shares its one set of slots.
SoundBank& SoundBank::Get() {
    static SoundBank bank;
    return bank;
}

const char* SoundBank::SfxName(int index) {
    return index >= 0 && index < kSfxCount ? kSfxNames[index] : "none";
}

ClipRef SoundBank::Sfx(int index) {
    if (index < 0 || index >= kSfxCount) {
        Log::Warning("Sound bank has no effect " + std::to_string(index) + "; playing silence");
        return Silence();
    }
    // The function may run long after this call returns, so it captures the index by value. Later
    // calls find the slot filled and return the same clip.
    if (!sfx_[index])
        sfx_[index] = ClipBaker::Shared().BakeOnDemand(kSfxNames[index], 1, kSampleRate, kSfxFrames[index],
                                                       [index] { return PcmOf(sounds::MakeEffect(index)); });
    return sfx_[index];
}

ClipRef SoundBank::Bgm(int index) {
    if (index < 0 || index >= kBgmCount) {
        Log::Warning("Sound bank has no music track " + std::to_string(index) + "; playing silence");
        return Silence();
    }
    // The length leaves out the tail, which is folded back into the loop. Track 1 is 16 seconds at
    // 22050, so 352800 frames, each holding a left and a right sample.
    if (!bgm_[index])
        // Made when it first plays: a scene holds all four tracks and plays one or two.
        bgm_[index] = ClipBaker::Shared().BakeOnDemand(sounds::MusicName(index), 2, sounds::MusicRate(index),
                                               FramesFor(sounds::MusicLoopSeconds(index), sounds::MusicRate(index)),
                                               [index] { return sounds::MusicSamples(index); });
    return bgm_[index];
}

ClipRef SoundBank::Bed(BedLayer layer) {
    const int i = static_cast<int>(layer);
    if (i < 0 || i >= static_cast<int>(BedLayer::Count)) {
        Log::Warning("Sound bank has no room bed " + std::to_string(i) + "; playing silence");
        return Silence();
    }
    // Beds are the one group given to Bake and not BakeOnDemand.
    if (!beds_[i])
        beds_[i] = ClipBaker::Shared().Bake(sounds::BedName(i), sounds::BedChannels(i), sounds::BedRate(i),
                                            FramesFor(sounds::BedSeconds(i), sounds::BedRate(i)),
                                            [i] { return sounds::BedSamples(i); });
    return beds_[i];
}

// Returns a reference to the bank's own list, or to a shared empty one for an unknown kind, so
// callers must cope with an empty list.
const std::vector<ClipRef>& SoundBank::Incidents(Incident kind) {
    static const std::vector<ClipRef> none;
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= static_cast<int>(Incident::Count)) {
        Log::Warning("Sound bank has no incident " + std::to_string(i));
        return none;
    }
    // The list is filled in one go, so "not empty" means complete. The takes of a kind share name,
    // rate and length; only v sets them apart.
    if (incidents_[i].empty())
        for (int v = 0; v < kIncidentVariants; ++v)
            incidents_[i].push_back(ClipBaker::Shared().BakeOnDemand(
                sounds::IncidentName(i), 1, sounds::IncidentRate(i),
                FramesFor(sounds::IncidentSeconds(i), sounds::IncidentRate(i)),
                [i, v] { return sounds::IncidentPcm(i, v).samples; }));
    return incidents_[i];
}

ClipRef SoundBank::Prop(PropSound sound) {
    const int i = static_cast<int>(sound);
    if (i < 0 || i >= static_cast<int>(PropSound::Count)) {
        Log::Warning("Sound bank has no prop sound " + std::to_string(i) + "; playing silence");
        return Silence();
    }
    if (!props_[i])
        props_[i] = ClipBaker::Shared().BakeOnDemand("prop", 1, kSampleRate, kPropFrames[i],
                                                     [i] { return PcmOf(sounds::MakeProp(i)); });
    return props_[i];
}

ClipRef SoundBank::Silence() {
    if (!silence_) silence_ = AudioClip::Make("silence", std::vector<float>(441, 0.0f), 1, kSampleRate);
    return silence_;
}

const std::vector<ClipRef>& SoundBank::Creaks() {
    if (creaks_.empty())
        for (int i = 0; i < kCreakCount; ++i)
            creaks_.push_back(ClipBaker::Shared().BakeOnDemand("creak", 1, kSampleRate, kCreakFrames[i],
                                                               [i] { return PcmOf(sounds::MakeCreak(i)); }));
    return creaks_;
}

const std::vector<ClipRef>& SoundBank::Footsteps() {
    if (footsteps_.empty())
        for (int i = 0; i < kFootstepCount; ++i)
            footsteps_.push_back(ClipBaker::Shared().BakeOnDemand("footstep", 1, kSampleRate,
                                                                  FramesFor(sounds::kFootstepSeconds),
                                                                  [i] { return sounds::FootstepPcm(0, i).samples; }));
    return footsteps_;
}

// Floor 0 and any value out of range share the plain footsteps, without a warning, so
// floorSteps_[0] stays empty.
const std::vector<ClipRef>& SoundBank::Footsteps(FloorKind floor) {
    const int f = static_cast<int>(floor);
    if (f <= 0 || f >= static_cast<int>(FloorKind::Count)) return Footsteps();
    if (floorSteps_[f].empty())
        for (int i = 0; i < kFootstepCount; ++i)
            floorSteps_[f].push_back(ClipBaker::Shared().BakeOnDemand("footstep", 1, kSampleRate,
                                                                      FramesFor(sounds::kFootstepSeconds),
                                                                      [f, i] { return sounds::FootstepPcm(f, i).samples; }));
    return floorSteps_[f];
}

// A clip's position in the list is its Sfx index.
std::vector<ClipRef> SoundBank::SfxList() {
    std::vector<ClipRef> list;
    for (int i = 0; i < kSfxCount; ++i) list.push_back(Sfx(i));
    return list;
}

void SoundBank::GenerateAll() {
    // Most clips are made only once they first play: asking for their samples makes them.
    std::vector<ClipRef> all = SfxList();
    for (int i = 0; i < kBgmCount; ++i) all.push_back(Bgm(i));
    for (int i = 0; i < static_cast<int>(PropSound::Count); ++i) all.push_back(Prop(static_cast<PropSound>(i)));
    // The two Creaks() calls may run in either order. Whichever is first fills the list and the
    // other leaves it alone, so both iterators belong to the same unchanged vector.
    all.insert(all.end(), Creaks().begin(), Creaks().end());
    for (int f = 0; f < static_cast<int>(FloorKind::Count); ++f) {
        const std::vector<ClipRef>& steps = Footsteps(static_cast<FloorKind>(f));
        all.insert(all.end(), steps.begin(), steps.end());
    }
    for (int i = 0; i < static_cast<int>(BedLayer::Count); ++i) all.push_back(Bed(static_cast<BedLayer>(i)));
    for (int i = 0; i < static_cast<int>(Incident::Count); ++i) {
        const std::vector<ClipRef>& takes = Incidents(static_cast<Incident>(i));
        all.insert(all.end(), takes.begin(), takes.end());
    }
    // Every clip is asked for before the single wait; waiting inside the loop would make them one
    // after another.
    for (const ClipRef& clip : all) clip->Want();
    ClipBaker::Shared().WaitIdle();
}

}  // namespace ll
