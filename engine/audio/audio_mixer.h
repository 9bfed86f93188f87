#pragma once
// The audio mixer: every source plays through one of four groups. Master carries everything;
// BGM (music), SE (effects) and Menu (menu sounds) sit below it. Each group's level is an
// exposed parameter in decibels: "VolMaster", "VolBGM", "VolSE", "VolMenu". 0 dB is full level,
// -6.02 dB half the amplitude, -80 dB and below (the settings menu uses -144) silence.
#include <array>
#include <string_view>

namespace ll {

enum class MixerGroup : int { Master = 0, BGM = 1, SE = 2, Menu = 3 };

class AudioMixer {
public:
    static constexpr float kSilentDb = -144.0f;
    static constexpr float kMaxDb = 20.0f;
    static constexpr int kGroupCount = 4;

    // The game's one mixer.
    static AudioMixer& Main();

    // Unknown names and non-numbers are logged and change nothing (false).
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    float Decibels(MixerGroup group) const { return db_[static_cast<int>(group)]; }
    // Linear amplitude a source in this group is scaled by (Master included).
    float GroupGain(MixerGroup group) const;
    // Back to 0 dB everywhere.
    void Reset();

    static float DecibelsToGain(float decibels);
    // A settings step to decibels: 0 is silence, otherwise 20 log10(step / maxStep), so 10 of 10
    // is 0 dB, 5 is -6.02 dB, and a stored 11 gives a little above full level.
    static float StepToDecibels(int step, int maxStep = 10);

private:
    std::array<float, kGroupCount> db_{0, 0, 0, 0};
};

const char* MixerGroupName(MixerGroup group);

}  // namespace ll
