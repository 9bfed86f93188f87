// A room's bed as a player hears it over minutes of play: every layer keeps sounding, levels
// drift instead of standing still, incidents come at uneven times, nothing repeats in step, and
// the bed draws nothing from the game's random numbers (adding one changes no game outcome).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "scenes/prefabs/ambience_bed.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class AmbienceBedTest : public test::GameTest {
protected:
    RoomAmbience* Bed() {
        Object* o = engine_.scenes.Active()->Find("Ambience");
        return o ? o->Get<RoomAmbience>() : nullptr;
    }
};

TEST_F(AmbienceBedTest, EveryRoomHasABedThatDriftsAndDropsIncidentsAtUnevenTimes) {
    Prefs().SetInt("Initial", 1);
    for (int scene : {0, 2, 3, 4}) {
        Load(scene);
        RoomAmbience* bed = Bed();
        ASSERT_NE(bed, nullptr) << "scene " << scene;
        Step();
        ASSERT_GE(bed->LayerCount(), 3) << "scene " << scene;
        std::vector<AudioSource*> layers;
        for (Object* child : bed->Obj().Children())
            if (auto* s = child->Get<AudioSource>(); s && s->loop) layers.push_back(s);
        std::vector<float> lowest(layers.size(), 1), highest(layers.size(), 0);
        std::vector<double> incidentTimes;
        int played = bed->IncidentsPlayed();
        for (int second = 0; second < 240; ++second) {
            StepSeconds(1);
            if (bed->IncidentsPlayed() != played) incidentTimes.push_back(second);
            played = bed->IncidentsPlayed();
            if (second < 5) continue;  // past the fade-in
            for (size_t i = 0; i < layers.size(); ++i) {
                EXPECT_TRUE(layers[i]->IsPlaying()) << "scene " << scene << " layer " << i;
                lowest[i] = std::min(lowest[i], layers[i]->volume);
                highest[i] = std::max(highest[i], layers[i]->volume);
            }
        }
        for (size_t i = 0; i < layers.size(); ++i)
            EXPECT_GT(highest[i] - lowest[i], 0.02f) << "scene " << scene << " layer " << i << " stands still";
        // Four minutes bring a handful of incidents, not a stream and not none.
        EXPECT_GE(played, 4) << "scene " << scene;
        EXPECT_LE(played, 40) << "scene " << scene;
        std::vector<double> gaps;
        for (size_t i = 1; i < incidentTimes.size(); ++i) gaps.push_back(incidentTimes[i] - incidentTimes[i - 1]);
        if (gaps.size() >= 3) {
            const auto [lo, hi] = std::minmax_element(gaps.begin(), gaps.end());
            EXPECT_GT(*hi - *lo, 5.0) << "scene " << scene << ": incidents come like a clock";
        }
    }
}

TEST_F(AmbienceBedTest, TheBedLeavesTheGamesRandomNumbersAlone) {
    Prefs().SetInt("Initial", 1);
    auto draw = [this](bool withBed) {
        Rng().Seed(7);
        LoadPlainRoom();  // the plain room without the house's own creaks
        if (!withBed) Bed()->SetEnabled(false);
        StepSeconds(120);
        return Rng().Range(0, 1000000);
    };
    const int without = draw(false);
    EXPECT_EQ(draw(true), without);
}

}  // namespace
}  // namespace ll
