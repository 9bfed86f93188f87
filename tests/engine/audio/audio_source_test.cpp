// Sources on the silent backend, stepped through real frames: play heads move with real time,
// loops wrap, pauses hold, and a source that goes away gives its voice back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

// No sound card in CI: OpenAL's null driver stands in for the device (unless the runner chose one).
[[maybe_unused]] const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0);

// Makes a mono clip at 8000 samples a second, so Silence(0.5f) holds 4000 zeros. The cast drops
// any fraction of a sample.
ClipRef Silence(float seconds) {
    return AudioClip::Make("quiet", std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f), 1, 8000);
}

class SilentAudioTest : public test::EngineTest {
protected:
    explicit SilentAudioTest(int voices = 8) {
        // The raw pointer is taken before the move because AudioSystem then owns the backend.
        // null_ is therefore only good while audio_ lives.
        auto backend = std::make_unique<NullAudioBackend>(voices);
        null_ = backend.get();
        audio_ = std::make_unique<AudioSystem>(std::move(backend));
        engine_.AddSystem(audio_.get());
        AudioMixer::Main().Reset();
    }
    ~SilentAudioTest() override {
        // The engine holds a plain pointer to the system, so it is taken out before the audio_
        // member is destroyed. The mixer and the listener's pause flag are shared by the whole
        // process and are put back for the next test.
        engine_.RemoveSystem(audio_.get());
        AudioMixer::Main().Reset();
        AudioListener::pause = false;
    }
    // The scene's new object holds the source, and the test only borrows the reference.
    AudioSource& MakeSource(ClipRef clip, bool loop = false) {
        AudioSource& s = scene().Create("Speaker").AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    NullAudioBackend* null_;
    std::unique_ptr<AudioSystem> audio_;
};

TEST_F(SilentAudioTest, AClipPlaysForItsLengthInRealTimeEvenWhenTheGameIsStopped) {
    AudioSource& s = MakeSource(Silence(0.5f));
    engine_.clock.SetTimeScale(0);
    s.Play();
    StepSeconds(0.25);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.25f, 0.02f);
    // 0.25 s and 0.3 s make 0.55 s, just past the clip's 0.5 s, so the voice must be free again by
    // now.
    StepSeconds(0.3);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(audio_->BusyVoices(), 0);
}

TEST_F(SilentAudioTest, ALoopWrapsAndPitchChangesItsSpeed) {
    AudioSource& s = MakeSource(Silence(0.5f), true);
    s.pitch = 2;
    s.Play();
    Step();  // the pitch reaches the voice
    // Half a second at pitch 2 covers 1.0 s of sound, twice the 0.5 s clip, which brings the head
    // back near zero.
    StepSeconds(0.5);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_LT(s.Time(), 0.1f) << "two passes of the clip at double speed";
}

TEST_F(SilentAudioTest, PauseHoldsThePlayHeadAndUnPauseGoesOn) {
    AudioSource& s = MakeSource(Silence(1.0f));
    s.Play();
    StepSeconds(0.2);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    Step();
    // Read after one paused frame, so the comparison below covers only frames that began with the
    // source on hold.
    const float held = s.Time();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(s.Time(), held);
    s.UnPause();
    StepSeconds(0.2);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_GT(s.Time(), held + 0.1f);
}

TEST_F(SilentAudioTest, DisablingOrDestroyingASourceStopsItAndFreesItsVoices) {
    AudioSource& a = MakeSource(Silence(5.0f), true);
    AudioSource& b = MakeSource(Silence(5.0f), true);
    Step();  // both awake and enabled
    a.Play();
    a.PlayOneShot(Silence(5.0f), 0.5f);
    b.Play();
    // Two voices for a, its loop and its one-shot, and one for b.
    EXPECT_EQ(audio_->BusyVoices(), 3);
    a.Obj().SetActive(false);
    // Checked with no Step between: switching the object off frees both of a's voices at once,
    // while the destroyed b is checked after a frame.
    EXPECT_EQ(audio_->BusyVoices(), 1);
    scene().Destroy(b.Obj());
    Step();
    EXPECT_EQ(audio_->BusyVoices(), 0);
}

TEST_F(SilentAudioTest, VolumeMixerAndPlacementReachTheVoice) {
    AudioSource& s = MakeSource(Silence(5.0f), true);
    s.volume = 0.5f;
    s.outputGroup = MixerGroup::BGM;
    s.spatialBlend = 1;
    s.Obj().SetPosition({1, 2, 3});
    s.Play();
    // -6.0206 dB is a factor of 10^(-6.0206 / 20), about 0.5. With the source's own volume of 0.5
    // the voice gets 0.25.
    AudioMixer::Main().SetFloat("VolBGM", -6.0206f);
    Step();
    const VoiceParams& p = null_->Params(0);
    EXPECT_NEAR(p.gain, 0.25f, 1e-4f);
    EXPECT_TRUE(p.spatial);
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
    s.volume = 7;  // out of range: full volume, no more
    Step();
    // Volume 7 counts as 1, and the group's 0.5 still applies on top.
    EXPECT_NEAR(null_->Params(0).gain, 0.5f, 1e-4f);
}

TEST_F(SilentAudioTest, BadCallsAreLoggedAndChangeNothing) {
    LogCapture log;
    AudioSource& s = MakeSource(nullptr);
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.IsPlaying());
    // One warning from Play and one from PlayOneShot, each given a null clip.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

class FewVoicesTest : public SilentAudioTest {
protected:
    // Two voices are few enough for one source's loop and one-shot to fill them all.
    FewVoicesTest() : SilentAudioTest(2) {}
};

TEST_F(FewVoicesTest, WhenEveryVoiceIsBusyANewSoundTakesAOneShotsPlaceOrIsDroppedOnce) {
    LogCapture log;
    AudioSource& music = MakeSource(Silence(5.0f), true);
    music.Play();
    music.PlayOneShot(Silence(5.0f));
    AudioSource& other = MakeSource(Silence(5.0f), true);
    other.Play();  // takes the one-shot's voice
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    AudioSource& third = MakeSource(Silence(5.0f));
    // Both voices now carry looping main clips, leaving no one-shot to displace. The second Play
    // is refused too, but the log keeps to one warning.
    third.Play();
    third.Play();
    EXPECT_FALSE(third.IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(AudioWithoutSystem, SourcesStaySilentAndSayNothingPlays) {
    // No AudioSystem is created or added here, so the source has nothing to play through.
    Engine engine(EngineOptions{{}, 1.0f / 60});
    Scene scene("bare", -1);
    AudioSource& s = scene.Create("Speaker").AddComponent<AudioSource>();
    s.clip = Silence(1.0f);
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);
}

TEST(AudioSystemStartUp, ASilentStartNeedsNoDeviceAndSaysNothing) {
    LogCapture log;
    auto audio = AudioSystem::CreateDefault(true);
    EXPECT_STREQ(audio->Backend().Name(), "null");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // Current() follows the system's lifetime: set once it is created, null again after the reset.
    EXPECT_EQ(AudioSystem::Current(), audio.get());
    audio.reset();
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

TEST(AudioSystemStartUp, TheDefaultDeviceOpensOrTheGameRunsSilent) {
    LogCapture log;
    auto audio = AudioSystem::CreateDefault();
    // Held as a std::string so that == compares the text and not two pointers.
    const std::string name = audio->Backend().Name();
    EXPECT_TRUE(name == "openal" || name == "null");
    // Which backend opens depends on the machine, so both names pass, with at most one warning.
    EXPECT_LE(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace ll
