// A machine with no usable sound output: OpenAL is told to use a driver that does not exist,
// before anything opens it, so the device cannot open. The game must run on, silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace ll {
namespace {

[[maybe_unused]] const int kNoDriver = setenv("ALSOFT_DRIVERS", "no-such-driver", 1);

TEST(AudioWithoutDevice, OneWarningThenSilentSourcesThatStillKeepTime) {
    LogCapture log;
    auto audio = AudioSystem::CreateDefault();
    EXPECT_STREQ(audio->Backend().Name(), "null");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    Engine engine(EngineOptions{{}, 1.0f / 60});
    Scene scene("bare", -1);
    AudioSource& s = scene.Create("Speaker").AddComponent<AudioSource>();
    s.clip = AudioClip::Make("quiet", std::vector<float>(8000, 0.0f), 1, 8000);
    s.Play();
    for (int i = 0; i < 30; ++i) audio->Sync(1.0f / 60);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace ll
