#include <gtest/gtest.h>

#include "tests/engine/render/alloc_counter.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class FrameAllocTest : public test::GameTest {};

// A steady frame of a chapter room (hub, menu, HUD, player, physics, pointer events) allocates
// nothing, playing, paused or in the title alike.
TEST_F(FrameAllocTest, SteadyFramesAllocateNothing) {
    if (!test::CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
    Prefs().SetInt("Initial", 1);
    struct Case {
        int scene;
        bool paused;
    };
    // 2 and 4 are the job sites with their flies, walking neighbour, lamps and cleanables.
    for (Case c : {Case{1, false}, Case{1, true}, Case{0, false}, Case{2, false}, Case{4, false}}) {
        Load(c.scene);
        StepSeconds(4);
        if (c.paused) Press(Action::ESC);
        StepSeconds(1.2);  // past the once-a-second play-time label
        test::CountAllocations(true);
        Step(30);
        test::CountAllocations(false);
        EXPECT_EQ(test::Allocations(), 0u) << "scene " << c.scene << (c.paused ? " paused" : "");
    }
}

}  // namespace
}  // namespace ll
