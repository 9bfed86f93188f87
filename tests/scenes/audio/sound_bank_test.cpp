// The sound bank as the game uses it: every index the hub plays has a real sound of a fitting
// length, evened-out loudness, no clicks at the edges; music loops without a seam and sits low.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <iterator>
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "game/core/sounds.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/audio/sound_recipes.h"

namespace ll {
namespace {

synth::Pcm AsPcm(const AudioClip& clip) {
    synth::Pcm p(clip.SampleRate(), clip.Channels(), 0);
    p.samples = clip.FloatSamples();
    return p;
}

float Db(float ratio) { return 20 * std::log10(ratio); }

// How much of the sound comes round again `lag` seconds later: 1 an exact repeat, 0 none.
float SelfCorrelation(const AudioClip& clip, float lag) {
    const auto& s = clip.FloatSamples();
    const size_t ch = static_cast<size_t>(clip.Channels()), frames = clip.Frames();
    const size_t shift = static_cast<size_t>(lag * static_cast<float>(clip.SampleRate()));
    if (shift >= frames) return 0;
    double num = 0, a = 0, b = 0;
    for (size_t f = 0; f + shift < frames; ++f) {
        const double x = s[f * ch], y = s[(f + shift) * ch];
        num += x * y;
        a += x * x;
        b += y * y;
    }
    return a > 0 && b > 0 ? static_cast<float>(num / std::sqrt(a * b)) : 0.0f;
}

// Zero crossings per second: a rough brightness, low for drones, high for hiss and clicks.
float Crossings(const AudioClip& clip) {
    const auto& s = clip.FloatSamples();
    const int ch = clip.Channels();
    int n = 0;
    for (size_t i = ch; i < s.size(); i += ch) n += (s[i] >= 0) != (s[i - ch] >= 0);
    return static_cast<float>(n) / clip.Length();
}

// Seconds until the sound first reaches half its peak.
float Attack(const AudioClip& clip) {
    const float half = synth::Peak(clip.FloatSamples()) * 0.5f;
    const auto& s = clip.FloatSamples();
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) >= half) return static_cast<float>(i / clip.Channels()) / clip.SampleRate();
    return clip.Length();
}

TEST(SoundBank, EveryEffectIsARealSoundOfAFittingLengthAndEvenLoudness) {
    struct Row {
        int index;
        float minSeconds, maxSeconds;
    };
    // Clicks and ticks are short; scene events and stings have room to ring.
    const Row rows[] = {{0, 0.03f, 0.15f}, {1, 0.05f, 0.3f},  {6, 0.05f, 0.3f},  {7, 0.3f, 1.2f},  {8, 0.2f, 1.0f},
                        {9, 0.1f, 0.5f},   {19, 0.8f, 2.5f},  {20, 0.6f, 2.0f},  {21, 0.02f, 0.1f}, {22, 1.0f, 3.0f},
                        {23, 0.5f, 1.5f},  {24, 2.0f, 4.0f},  {28, 2.0f, 4.0f},  {29, 1.0f, 3.0f}, {31, 2.0f, 4.0f},
                        {32, 2.0f, 5.0f},  {33, 2.0f, 5.0f},  {34, 2.5f, 5.0f},  {35, 1.0f, 3.0f}, {36, 2.0f, 5.0f}};
    SoundBank& bank = SoundBank::Get();
    for (const Row& r : rows) {
        const ClipRef clip = bank.Sfx(r.index);
        EXPECT_GE(clip->Length(), r.minSeconds) << SoundBank::SfxName(r.index);
        EXPECT_LE(clip->Length(), r.maxSeconds) << SoundBank::SfxName(r.index);
    }
    for (int i = 0; i < SoundBank::kSfxCount; ++i) {
        const ClipRef clip = bank.Sfx(i);
        const std::string name = SoundBank::SfxName(i);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_EQ(clip->SampleRate(), SoundBank::kSampleRate) << name;
        const float loudness = synth::WindowRms(AsPcm(*clip));
        const float target = i == 15 ? SoundBank::kEffectRms * 0.8f : SoundBank::kEffectRms;
        EXPECT_NEAR(Db(loudness / target), 0.0f, 2.0f) << name << " is not as loud as the others";
        EXPECT_LT(synth::Peak(clip->FloatSamples()), 0.99f) << name << " clips";
        if (i != 15) {
            EXPECT_LT(std::fabs(clip->FloatSamples().front()), 0.01f) << name << " starts with a click";
            EXPECT_LT(std::fabs(clip->FloatSamples().back()), 0.01f) << name << " ends with a click";
        }
    }
    EXPECT_EQ(bank.Sfx(7), bank.Sfx(7)) << "made once, then shared";
}

TEST(SoundBank, ScaresHitAtOnceWhileTheSlowOnesSwellIn) {
    SoundBank& bank = SoundBank::Get();
    for (int sudden : {1, 6, 9, 31, 34, 35}) EXPECT_LT(Attack(*bank.Sfx(sudden)), 0.08f) << SoundBank::SfxName(sudden);
    for (int slow : {24, 29, 36}) EXPECT_GT(Attack(*bank.Sfx(slow)), 0.3f) << SoundBank::SfxName(slow);
}

TEST(SoundBank, MusicLoopsWithoutASeamAndStaysLowAndEven) {
    SoundBank& bank = SoundBank::Get();
    for (int i = 0; i < SoundBank::kBgmCount; ++i) {
        const ClipRef clip = bank.Bgm(i);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), 2) << "track " << i;
        EXPECT_GE(clip->Length(), 15.0f) << "track " << i;
        EXPECT_NEAR(Db(synth::Rms(clip->FloatSamples()) / SoundBank::kMusicRms), 0.0f, 1.0f) << "track " << i;
        // Across the loop point the wave moves no more than it does between neighbours inside.
        const auto& s = clip->FloatSamples();
        float largestStep = 0;
        for (size_t f = 2; f < s.size(); f += 2) largestStep = std::max(largestStep, std::fabs(s[f] - s[f - 2]));
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(std::fabs(s[c] - s[s.size() - 2 + c]), largestStep) << "track " << i << " clicks at its loop";
        EXPECT_LT(Crossings(*clip), 2500.0f) << "track " << i << " is brighter than a dark score should be";
    }
}

TEST(SoundBank, ScoresMadeInBlocksAreSampleForSampleTheScoresMadeWhole) {
    // Music and the neighbour's television are made a block at a time: every note, swish and
    // syllable carries its state from one block to the next, and the room and the wall over
    // them too, so blocks of any size (here ones that divide nothing) give the whole buffer.
    std::vector<std::pair<std::string, std::function<sounds::Score()>>> scores;
    for (int i = 0; i < SoundBank::kBgmCount; ++i) scores.push_back({sounds::MusicName(i), [i] { return sounds::MusicScore(i); }});
    scores.push_back({"neighbour tv", sounds::NeighbourTvScore});
    for (const auto& [name, newScore] : scores) {
        const synth::Pcm whole = newScore().RenderWhole();
        sounds::Score score = newScore();
        std::vector<float> blocks(whole.samples.size(), 0.0f);
        const size_t step = 777;
        for (size_t first = 0; first < score.Frames(); first += step) {
            sounds::Block b = score.Shape();
            b.first = first;
            b.count = std::min(step, score.Frames() - first);
            b.data = blocks.data() + first * static_cast<size_t>(b.channels);
            score.Render(b);
        }
        size_t differ = 0;
        for (size_t k = 0; k < blocks.size(); ++k) differ += blocks[k] != whole.samples[k];
        EXPECT_EQ(differ, 0u) << name;
        EXPECT_GT(synth::Rms(blocks), 0.01f) << name << " is silent";
    }
}

TEST(SoundBank, MusicMadeInBlocksIsTheTrackMadeWhole) {
    // The game makes each track a block at a time straight into 16-bit samples; it must be the
    // track the whole-buffer recipe makes (its blocks do not divide any track's length).
    for (int i = 0; i < SoundBank::kBgmCount; ++i) {
        const synth::Pcm whole = sounds::MusicPcm(i);
        const std::vector<int16_t> blocks = sounds::MusicSamples(i);
        ASSERT_EQ(blocks.size(), whole.samples.size()) << sounds::MusicName(i);
        int worst = 0;
        for (size_t k = 0; k < blocks.size(); ++k)
            worst = std::max(worst, std::abs(blocks[k] - AudioClip::ToPcm(whole.samples[k])));
        EXPECT_LE(worst, 1) << sounds::MusicName(i);
    }
}

TEST(SoundBank, CreaksFootstepsAndPropsAreDistinctVariants) {
    SoundBank& bank = SoundBank::Get();
    const auto& creaks = bank.Creaks();
    const auto& steps = bank.Footsteps();
    ASSERT_EQ(creaks.size(), static_cast<size_t>(SoundBank::kCreakCount));
    ASSERT_EQ(steps.size(), static_cast<size_t>(SoundBank::kFootstepCount));
    for (size_t a = 0; a < steps.size(); ++a)
        for (size_t b = a + 1; b < steps.size(); ++b) EXPECT_NE(steps[a]->FloatSamples(), steps[b]->FloatSamples());
    for (size_t a = 0; a < creaks.size(); ++a)
        for (size_t b = a + 1; b < creaks.size(); ++b) EXPECT_NE(creaks[a]->FloatSamples(), creaks[b]->FloatSamples());
    for (const ClipRef& s : steps) EXPECT_LT(s->Length(), 0.6f);
    for (int p = 0; p < static_cast<int>(PropSound::Count); ++p)
        EXPECT_GT(synth::Peak(bank.Prop(static_cast<PropSound>(p))->FloatSamples()), 0.05f) << "prop " << p;
    EXPECT_EQ(bank.SfxList().size(), static_cast<size_t>(SoundBank::kSfxCount));
}

TEST(SoundBank, RoomBedsAreLongEvenAndNeverComeRoundInsideTheirLoop) {
    SoundBank& bank = SoundBank::Get();
    for (int i = 0; i < static_cast<int>(BedLayer::Count); ++i) {
        const ClipRef clip = bank.Bed(static_cast<BedLayer>(i));
        const std::string name = sounds::BedName(i);
        EXPECT_GE(clip->Length(), 30.0f) << name;
        EXPECT_NEAR(Db(synth::Rms(clip->FloatSamples()) / SoundBank::kBedRms), 0.0f, 1.0f) << name;
        EXPECT_LT(synth::Peak(clip->FloatSamples()), 0.99f) << name << " clips";
        // No stretch of it is a copy of another, at any lag a short loop could have (under a
        // second a steady hum is alike from one moment to the next, as a real one is).
        for (float lag : {1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f})
            EXPECT_LT(SelfCorrelation(*clip, lag), 0.5f) << name << " repeats after " << lag << " s";
        // Its own loop point is seamless.
        const auto& s = clip->FloatSamples();
        const size_t ch = static_cast<size_t>(clip->Channels());
        float largestStep = 0;
        for (size_t f = ch; f < s.size(); f += ch) largestStep = std::max(largestStep, std::fabs(s[f] - s[f - ch]));
        EXPECT_LE(std::fabs(s[0] - s[s.size() - ch]), largestStep) << name << " clicks at its loop";
    }
    // The beds' lengths never line up within any stretch a player spends in a room.
    for (int a = 0; a < static_cast<int>(BedLayer::Count); ++a)
        for (int b = a + 1; b < static_cast<int>(BedLayer::Count); ++b)
            EXPECT_NE(std::fmod(sounds::BedSeconds(a), sounds::BedSeconds(b)), 0.0f) << a << " and " << b;
}

TEST(SoundBank, IncidentsAndFloorsAreEvenRealSoundsOfTheirPromisedLength) {
    SoundBank& bank = SoundBank::Get();
    for (int k = 0; k < static_cast<int>(Incident::Count); ++k) {
        const auto& takes = bank.Incidents(static_cast<Incident>(k));
        ASSERT_EQ(takes.size(), static_cast<size_t>(SoundBank::kIncidentVariants));
        for (const ClipRef& clip : takes) {
            EXPECT_NEAR(clip->Length(), sounds::IncidentSeconds(k), 0.001f) << sounds::IncidentName(k);
            EXPECT_NEAR(Db(synth::WindowRms(AsPcm(*clip)) / SoundBank::kIncidentRms), 0.0f, 2.0f)
                << sounds::IncidentName(k);
            EXPECT_LT(std::fabs(clip->FloatSamples().back()), 0.01f) << sounds::IncidentName(k) << " ends with a click";
        }
        EXPECT_NE(takes[0]->FloatSamples(), takes[1]->FloatSamples()) << sounds::IncidentName(k);
    }
    // Tiles ring bright, boards are duller; each floor evened out like the other effects.
    float brightness[3] = {};
    for (int f = 0; f < static_cast<int>(FloorKind::Count); ++f)
        for (const ClipRef& step : bank.Footsteps(static_cast<FloorKind>(f))) {
            EXPECT_NEAR(Db(synth::WindowRms(AsPcm(*step)) / SoundBank::kEffectRms), 0.0f, 2.0f) << "floor " << f;
            brightness[f] += Crossings(*step);
        }
    EXPECT_GT(brightness[static_cast<int>(FloorKind::Tile)], brightness[static_cast<int>(FloorKind::Wood)] * 1.3f);
    EXPECT_EQ(bank.Footsteps(FloorKind::Wood), bank.Footsteps());
}

TEST(SoundBank, TheTubesBuzzDoesNotComeRoundEveryFewSeconds) {
    const ClipRef buzz = SoundBank::Get().Sfx(15);
    EXPECT_GE(buzz->Length(), 8.0f);
    for (float lag : {1.0f, 2.0f, 3.0f, 4.0f}) EXPECT_LT(SelfCorrelation(*buzz, lag), 0.6f) << lag << " s";
}

TEST(SoundBank, EveryClipIsAsLongAsTheBankPromisedBeforeMakingIt) {
    // Clips are promised (with their length) before the workers make them; a recipe that came
    // out longer or shorter would be cut or padded, and say so.
    LogCapture log;
    SoundBank& bank = SoundBank::Get();
    bank.GenerateAll();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    for (int i = 0; i < SoundBank::kSfxCount; ++i)
        EXPECT_EQ(bank.Sfx(i)->Frames(), sounds::MakeEffect(i)->Frames()) << SoundBank::SfxName(i);
    for (int i = 0; i < static_cast<int>(PropSound::Count); ++i)
        EXPECT_EQ(bank.Prop(static_cast<PropSound>(i))->Frames(), sounds::MakeProp(i)->Frames()) << "prop " << i;
    for (int i = 0; i < SoundBank::kCreakCount; ++i)
        EXPECT_EQ(bank.Creaks()[static_cast<size_t>(i)]->Frames(), sounds::MakeCreak(i)->Frames()) << "creak " << i;
    for (int i = 0; i < SoundBank::kBgmCount; ++i)
        EXPECT_EQ(bank.Bgm(i)->Frames(), sounds::MusicPcm(i).Frames()) << "track " << i;
    EXPECT_EQ(bank.Sfx(7)->FloatSamples(), sounds::MakeEffect(7)->FloatSamples()) << "the workers make the same sound";
}

// The game plays sounds by name (Sfx, Bgm) and the bank makes them by index: each name must reach
// the sound it names, and the bank must have nothing the names do not reach.
TEST(SoundBank, EveryNamedSoundIsTheBanksClipOfThatNameAndNoneIsLeftUnnamed) {
    struct Named {
        Sfx sfx;
        const char* clip;
    };
    const Named effects[] = {
        {Sfx::SoftTick, "soft tick"},         {Sfx::MenuClick, "menu click"},       {Sfx::DoorOpen, "door open"},
        {Sfx::DoorClose, "door close"},       {Sfx::LockedRattle, "locked rattle"}, {Sfx::LockClick, "lock click"},
        {Sfx::Flashlight, "flashlight"},      {Sfx::NotePage, "note page"},         {Sfx::ItemPickUp, "item pick-up"},
        {Sfx::LampSwitch, "lamp switch"},     {Sfx::DrawerOpen, "drawer open"},     {Sfx::DrawerClose, "drawer close"},
        {Sfx::CabinetOpen, "cabinet open"},   {Sfx::CabinetClose, "cabinet close"}, {Sfx::DullKnock, "dull knock"},
        {Sfx::FlickerBuzz, "flicker buzz"},   {Sfx::TrashPickUp, "trash pick-up"},  {Sfx::MopStroke, "mop stroke"},
        {Sfx::WaterDrip, "water drip"},       {Sfx::MopWashed, "mop washed"},       {Sfx::BagEmptied, "bag emptied"},
        {Sfx::TypingTick, "typing tick"},     {Sfx::WakingBreath, "waking breath"}, {Sfx::BedCreak, "bed creak"},
        {Sfx::WakeSwell, "wake swell"},       {Sfx::ConfirmChime, "confirm chime"}, {Sfx::LaptopClick, "laptop click"},
        {Sfx::SetInPlace, "set in place"},    {Sfx::ScareStart, "scare start"},     {Sfx::ScareEnd, "scare end"},
        {Sfx::WetSquelch, "wet squelch"},     {Sfx::DoorKnocks, "door knocks"},     {Sfx::HouseGroans, "house groans"},
        {Sfx::GhostDoor, "ghost door"},       {Sfx::StartBoom, "start boom"},       {Sfx::LookSting, "look sting"},
        {Sfx::Apparition, "apparition"},      {Sfx::KeyTurned, "key turned"},
    };
    SoundBank& bank = SoundBank::Get();
    const std::vector<ClipRef> hubList = bank.SfxList();
    ASSERT_EQ(std::size(effects), static_cast<size_t>(Sfx::Count)) << "every Sfx is in the table once";
    ASSERT_EQ(hubList.size(), static_cast<size_t>(Sfx::Count)) << "the hub's list has one sound per Sfx, no more";
    std::vector<bool> seen(hubList.size(), false);
    for (const Named& n : effects) {
        const int i = ToInt(n.sfx);
        ASSERT_GE(i, 0);
        ASSERT_LT(i, static_cast<int>(hubList.size())) << n.clip;
        EXPECT_FALSE(seen[static_cast<size_t>(i)]) << n.clip << " shares its number";
        seen[static_cast<size_t>(i)] = true;
        const ClipRef clip = bank.Sfx(n.sfx);
        ASSERT_TRUE(clip) << n.clip;
        EXPECT_EQ(clip->Name(), n.clip) << "Sfx " << i;
        EXPECT_EQ(clip, hubList[static_cast<size_t>(i)]) << n.clip << " is not the hub's sound of that number";
        EXPECT_GT(clip->Frames(), 0u) << n.clip;
    }

    struct NamedTrack {
        Bgm bgm;
        const char* clip;
    };
    const NamedTrack tracks[] = {
        {Bgm::Menu, "bgm 0 menu"}, {Bgm::Dread, "bgm 1 dread"}, {Bgm::Ghost, "bgm 2 ghost"}, {Bgm::Leaving, "bgm 3 leaving"}};
    ASSERT_EQ(std::size(tracks), static_cast<size_t>(Bgm::Count)) << "every Bgm is in the table once";
    ASSERT_EQ(SoundBank::kBgmCount, ToInt(Bgm::Count));
    for (const NamedTrack& t : tracks) {
        const ClipRef clip = bank.Bgm(t.bgm);
        ASSERT_TRUE(clip) << t.clip;
        EXPECT_EQ(clip->Name(), t.clip);
        EXPECT_GT(clip->Frames(), 0u) << t.clip;
    }

    // Past the last name there is nothing: a logged warning and silence.
    LogCapture log;
    for (ClipRef clip : {bank.Sfx(Sfx::Count), bank.Bgm(Bgm::Count)}) {
        ASSERT_TRUE(clip);
        EXPECT_EQ(synth::Peak(clip->FloatSamples()), 0.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(SoundBank, UnknownIndicesAreLoggedAndPlaySilence) {
    LogCapture log;
    SoundBank& bank = SoundBank::Get();
    for (ClipRef clip : {bank.Sfx(-1), bank.Sfx(38), bank.Bgm(4), bank.Prop(PropSound::Count)}) {
        ASSERT_TRUE(clip);
        EXPECT_EQ(synth::Peak(clip->FloatSamples()), 0.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace ll
