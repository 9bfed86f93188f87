/*
 * Stores one decibel level per group and turns it into the amplitude a source is scaled by.
 * SetFloat and GetFloat find a level by its parameter name, while GroupGain goes straight to it by
 * the group's number. Levels stay in decibels and are converted at each query, so a change counts
 * from the next gain asked for.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace ll {

namespace {
// The position of a name is its index into db_, so the order has to match the MixerGroup values.
constexpr std::array<std::string_view, AudioMixer::kGroupCount> kParams{"VolMaster", "VolBGM", "VolSE", "VolMenu"};

int ParamIndex(std::string_view name) {
    for (int i = 0; i < AudioMixer::kGroupCount; ++i)
        if (kParams[i] == name) return i;
    return -1;
}
}  // namespace

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int i = ParamIndex(name);
    if (i < 0) {
        Log::Warning("Audio mixer has no parameter '" + std::string(name) + "'");
        return false;
    }
    if (!std::isfinite(decibels)) {
        Log::Warning("Audio mixer parameter '" + std::string(name) + "' given a non-number; kept as it was");
        return false;
    }
    db_[i] = decibels < kSilentDb ? kSilentDb : (decibels > kMaxDb ? kMaxDb : decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int i = ParamIndex(name);
    if (i < 0) return false;
    decibels = db_[i];
    return true;
}

float AudioMixer::GroupGain(MixerGroup group) const {
    const int g = static_cast<int>(group);
    // A group number outside the table is treated as Master.
    if (g < 0 || g >= kGroupCount) return DecibelsToGain(db_[0]);
    const float master = DecibelsToGain(db_[0]);
    // SE at -6.02 dB under Master at -6.02 dB gives about 0.5 * 0.5 = 0.25; Master is not
    // multiplied by itself.
    return g == 0 ? master : master * DecibelsToGain(db_[g]);
}

void AudioMixer::Reset() { db_ = {0, 0, 0, 0}; }

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > -80.0f)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::StepToDecibels(int step, int maxStep) {
    // log10 of zero is minus infinity, so step 0 leaves here.
    if (maxStep <= 0 || step <= 0) return kSilentDb;
    return 20.0f * std::log10(static_cast<float>(step) / static_cast<float>(maxStep));
}

const char* MixerGroupName(MixerGroup group) {
    switch (group) {
        case MixerGroup::Master: return "Master";
        case MixerGroup::BGM: return "BGM";
        case MixerGroup::SE: return "SE";
        case MixerGroup::Menu: return "Menu";
    }
    return "Master";
}

}  // namespace ll
