// What the UI does every frame allocates nothing once warmed up: building the draw list and
// dispatching the pointer, with the pointer moving across buttons and labels.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_query.h"
#include "tests/engine/ui/ui_fixture.h"

#if defined(__GNUC__) && !defined(__clang__)
// GCC sees the inlined sized delete's free() and cannot tell it pairs with our malloc().
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define LL_COUNT_ALLOCATIONS 0  // the sanitizer owns operator new
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LL_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef LL_COUNT_ALLOCATIONS
#define LL_COUNT_ALLOCATIONS 1
#endif

namespace {
// Gate for the counter: the replaced operator new below tallies only while this is set, so setup
// and warm-up stay out of the result. Both globals have constant initialisers and are ready before
// any dynamic initialiser can allocate.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
// A place for a debugger breakpoint when this test fails.
[[gnu::noinline, maybe_unused]] void NoteAllocation() { ++gAllocations; }
}  // namespace

#if LL_COUNT_ALLOCATIONS
// Replaces the allocator for the whole test binary, not just this file. A request for zero bytes
// becomes one, because malloc(0) may return null, which would be taken here for running out of
// memory.
void* operator new(std::size_t size) {
    if (gCounting) NoteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Goes through the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace ll {
namespace {

class PerFrame : public test::UITest {};

TEST_F(PerFrame, DrawListAndPointerDispatchAllocateNothing) {
    if (!LL_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    FontLibrary fonts;
    const bool hasFont = fonts.Load();
    GlyphAtlas atlas(hasFont ? &fonts : nullptr);
    Canvas& canvas = MakeCanvas("Menu");
    auto& group = canvas.Obj().AddComponent<UIGroup>();
    for (int i = 0; i < 8; ++i) {
        Button& b = MakeButton("Button " + std::to_string(i), canvas.Obj(), {0.5f, 0.5f}, {200, 60},
                               {0, 300.0f - i * 80});
        Object& label = scene().Create("Text", &b.Obj());
        label.AddComponent<RectTransform>().Stretch();
        auto& t = label.AddComponent<Text>();
        t.text = "<b>继续</b> <u>游戏</u> <sprite name=Warning>";
        t.alignment = TextAnchor::MiddleCenter;
        b.onClick.AddListener([] {});
    }
    Step();
    UIDrawList list;
    const auto frame = [&](int i) {
        // Lands on the buttons in turn: they sit 80 apart from 300 above the centre, so button 0
        // is at 540 - 300 = 240 from the top and button 7 at 800. The pointer is down one frame in
        // three, so presses and releases are dispatched too.
        engine_.input.SetPointer(InputSource::Script, {960, 240.0f + (i % 8) * 80}, i % 3 == 0);
        engine_.input.BeginFrame();
        events_.PreUpdate(scene());
        group.alpha = 0.5f + (i % 2) * 0.5f;
        list.Build(scene(), atlas);
    };
    // 24 frames pair each of the 8 buttons with each of the 3 steps of the press cycle, so the
    // counted frames meet no combination for the first time.
    for (int i = 0; i < 24; ++i) frame(i);  // warm up: layouts, glyphs, vector capacity
    ASSERT_GT(list.QuadCount(), 8u);

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 48; ++i) frame(i);
    // Counting stops before the check, since a failing expectation allocates its message.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

TEST_F(PerFrame, VisibleLabelsAreWhatAPlayerSees) {
    Canvas& canvas = MakeCanvas("HUD");
    Object& shown = MakeImage("Objectives", canvas.Obj(), {0.5f, 0.5f}, {100, 40});
    shown.AddComponent<Text>().text = "<color=red>清理</color>客厅";
    Object& faded = MakeImage("Tutorial", canvas.Obj(), {0.5f, 0.5f}, {100, 40});
    faded.AddComponent<Text>().text = "按 E";
    faded.AddComponent<UIGroup>().alpha = 0;
    Object& empty = scene().Create("Dialogue", &canvas.Obj());
    empty.AddComponent<RectTransform>();
    empty.AddComponent<Text>();
    Step();
    // The second text has a group at alpha 0 and the third has no words, which leaves one. Its
    // path is joined from the canvas name down, and its text comes back without the tags.
    const auto labels = VisibleLabels(scene());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].path, "HUD/Objectives");
    EXPECT_EQ(labels[0].text, "清理客厅");
    EXPECT_TRUE(IsShownOnScreen(shown));
    EXPECT_FALSE(IsShownOnScreen(faded));
    EXPECT_FALSE(IsShownOnScreen(empty));
}

}  // namespace
}  // namespace ll
