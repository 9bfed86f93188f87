// The whole story headless, once for each answer to the doll: the autoplayer is started on the
// title and finds its own way through New Game, every chapter, Continue after the fifth, the
// credits and back to the title. After each scene change the save must say where the story is.
#include <memory>
#include <vector>

#include "app/autoplay.h"
#include "engine/core/random.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class WholeGame : public GameTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        if (player_) engine_.RemoveSystem(player_.get());
    }
    std::unique_ptr<AutoPlayer> player_;
};

TEST_P(WholeGame, NewGameToTheCreditsAndBackToTheTitle) {
    const bool keep = GetParam();
    Rng().Seed(11);
    Load(0);
    player_ = std::make_unique<AutoPlayer>();
    player_->KeepTheDoll(keep);
    engine_.AddSystem(player_.get());

    // Each scene entered, with the progress saved when it opened.
    struct Entry {
        int scene;
        int progress;
    };
    std::vector<Entry> seen;
    int current = engine_.scenes.ActiveBuildIndex();
    const double limitSeconds = 3600;
    for (int i = 0; i < static_cast<int>(limitSeconds / kStep) && !player_->Done(); ++i) {
        Step();
        if (engine_.scenes.HasPending() || engine_.scenes.ActiveBuildIndex() == current) continue;
        current = engine_.scenes.ActiveBuildIndex();
        auto save = ReadSave(engine_.settings);
        seen.push_back({current, save ? save->Progress : -1});
    }
    ASSERT_TRUE(player_->Done()) << "stopped in scene " << current;

    // Chapters 1-5, the title with progress 6, Continue into 6-14, the credits, the title.
    std::vector<Entry> expected;
    for (int c = 1; c <= 5; ++c) expected.push_back({c, c});
    expected.push_back({0, 6});
    for (int c = 6; c <= 14; ++c) expected.push_back({c, c});
    expected.push_back({15, 14});
    expected.push_back({0, 14});
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].scene, expected[i].scene) << "scene change " << i;
        EXPECT_EQ(seen[i].progress, expected[i].progress) << "entering scene " << seen[i].scene;
    }
    auto save = ReadSave(engine_.settings);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->DollTaken, keep);
    EXPECT_EQ(player_->Catches(), 0);
}

INSTANTIATE_TEST_SUITE_P(Doll, WholeGame, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Kept" : "Thrown"; });

}  // namespace
}  // namespace ll::test
