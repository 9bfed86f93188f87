#include "tests/engine/render/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Only the thread that switched counting on is counted: the frame code runs there, while the
// sound workers making music in the background allocate as they like.
thread_local bool tCounting = false;
std::atomic<size_t> gCount{0};
}  // namespace

namespace ll::test {
void CountAllocations(bool on) {
    tCounting = on;
    if (on) gCount = 0;
}
size_t Allocations() { return gCount.load(); }
bool CanCountAllocations() { return kCanCount; }
}  // namespace ll::test

#if !LL_ALLOC_COUNTER_OFF
void* operator new(std::size_t size) {
    if (tCounting) gCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
