// The window through the offscreen video driver: it reports its size, the display's resolutions
// and focus into Screen(), and follows changes the settings make there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace ll {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument keeps a driver already set in the environment, so these tests may also
        // run on a real display. It must be set before the window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Screen() is shared by the whole program and opening a window writes to it, so it is
        // saved first. TearDown runs even after a skip and needs this copy.
        saved_ = Screen();
        LogCapture quiet;
        window_ = Window::Open({.width = 200, .height = 150, .vsync = false, .hidden = true});
        if (!window_) GTEST_SKIP() << "No window can be opened here (offscreen EGL failed)";
    }
    void TearDown() override {
        window_.reset();
        Screen() = saved_;
    }
    std::unique_ptr<Window> window_;
    InputActions input_;
    ScreenState saved_;
};

TEST_F(WindowTest, ReportsItsSizeResolutionsAndFocus) {
    EXPECT_EQ(window_->Width(), 200);
    EXPECT_EQ(window_->Height(), 150);
    EXPECT_EQ(Screen().width, 200);
    EXPECT_EQ(Screen().height, 150);
    ASSERT_FALSE(Screen().resolutions.empty());
    // Starts at 1 to compare neighbours; equal widths are allowed.
    for (size_t i = 1; i < Screen().resolutions.size(); ++i)
        EXPECT_GE(Screen().resolutions[i - 1].width, Screen().resolutions[i].width);  // largest first
    window_->PollInput(input_);
    EXPECT_TRUE(Screen().focused);
    EXPECT_FALSE(window_->CloseRequested());
}

TEST_F(WindowTest, FollowsTheRequestedResolutionAndIgnoresNonsense) {
    // A request is only a value in Screen() until PollInput applies it.
    Screen().requested = {320, 240, 60};
    window_->PollInput(input_);
    EXPECT_EQ(window_->Width(), 320);
    EXPECT_EQ(Screen().height, 240);
    // Capturing starts after the good request, so the line expected below comes from the refused
    // one.
    LogCapture log;
    Screen().requested = {-5, 0, 60};
    window_->PollInput(input_);
    EXPECT_EQ(window_->Width(), 320);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(WindowTest, ModeVsyncAndCursorChangesAreApplied) {
    const int width = window_->Width(), height = window_->Height();
    Screen().mode = WindowMode::FullScreenDesktop;
    Screen().vsync = true;
    input_.cursorLocked = true;
    window_->PollInput(input_);
    // Another driver may really fill a display, so the size is checked only for offscreen.
    if (window_->VideoDriver() == "offscreen") {
        // No display to fill: the picture keeps its size rather than being cropped.
        EXPECT_EQ(window_->Width(), width);
        EXPECT_EQ(window_->Height(), height);
        EXPECT_EQ(Screen().width, width);
    }
    Screen().mode = WindowMode::Windowed;
    input_.cursorLocked = false;
    window_->PollInput(input_);
    EXPECT_GT(window_->Width(), 0);
    EXPECT_FALSE(window_->CloseRequested());
}

}  // namespace
}  // namespace ll
