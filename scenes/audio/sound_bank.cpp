#include "scenes/audio/sound_bank.h"

#include <string>

#include "engine/core/log.h"
#include "scenes/audio/sound_recipes.h"

namespace ll {

namespace {
constexpr const char* kSfxNames[SoundBank::kSfxCount] = {
    "soft tick",       "menu click",      "door open",       "door close",      "locked rattle",
    "lock click",      "flashlight",      "note page",       "item pick-up",    "lamp switch",
    "drawer open",     "drawer close",    "cabinet open",    "cabinet close",   "dull knock",
    "flicker buzz",    "trash pick-up",   "mop stroke",      "water drip",      "mop washed",
    "bag emptied",     "typing tick",     "waking breath",   "bed creak",       "wake swell",
    "confirm chime",   "laptop click",    "set in place",    "scare start",     "scare end",
    "wet squelch",     "door knocks",     "house groans",    "ghost door",      "start boom",
    "look sting",      "apparition",      "key turned",
};
}  // namespace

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
    if (!sfx_[index]) sfx_[index] = sounds::MakeEffect(index);
    return sfx_[index];
}

ClipRef SoundBank::Bgm(int index) {
    if (index < 0 || index >= kBgmCount) {
        Log::Warning("Sound bank has no music track " + std::to_string(index) + "; playing silence");
        return Silence();
    }
    if (!bgm_[index]) bgm_[index] = sounds::MakeMusic(index);
    return bgm_[index];
}

ClipRef SoundBank::Prop(PropSound sound) {
    const int i = static_cast<int>(sound);
    if (i < 0 || i >= static_cast<int>(PropSound::Count)) {
        Log::Warning("Sound bank has no prop sound " + std::to_string(i) + "; playing silence");
        return Silence();
    }
    if (!props_[i]) props_[i] = sounds::MakeProp(i);
    return props_[i];
}

ClipRef SoundBank::Silence() {
    if (!silence_) silence_ = AudioClip::Make("silence", std::vector<float>(441, 0.0f), 1, kSampleRate);
    return silence_;
}

const std::vector<ClipRef>& SoundBank::Creaks() {
    if (creaks_.empty())
        for (int i = 0; i < kCreakCount; ++i) creaks_.push_back(sounds::MakeCreak(i));
    return creaks_;
}

const std::vector<ClipRef>& SoundBank::Footsteps() {
    if (footsteps_.empty())
        for (int i = 0; i < kFootstepCount; ++i) footsteps_.push_back(sounds::MakeFootstep(i));
    return footsteps_;
}

std::vector<ClipRef> SoundBank::SfxList() {
    std::vector<ClipRef> list;
    for (int i = 0; i < kSfxCount; ++i) list.push_back(Sfx(i));
    return list;
}

void SoundBank::GenerateAll() {
    SfxList();
    for (int i = 0; i < kBgmCount; ++i) Bgm(i);
    for (int i = 0; i < static_cast<int>(PropSound::Count); ++i) Prop(static_cast<PropSound>(i));
    Creaks();
    Footsteps();
}

}  // namespace ll
