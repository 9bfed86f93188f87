#include "tests/engine/render/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
bool gCounting = false;
size_t gCount = 0;
}  // namespace

namespace ll::test {
void CountAllocations(bool on) {
    gCounting = on;
    if (on) gCount = 0;
}
size_t Allocations() { return gCount; }
bool CanCountAllocations() { return kCanCount; }
}  // namespace ll::test

#if !LL_ALLOC_COUNTER_OFF
void* operator new(std::size_t size) {
    if (gCounting) ++gCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
