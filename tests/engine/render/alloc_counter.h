#pragma once
// Counts operator new calls on the thread that switched it on, while on (a graphics driver's own
// C allocations are not counted). Under AddressSanitizer, which owns operator new, nothing is counted.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define LL_ALLOC_COUNTER_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LL_ALLOC_COUNTER_OFF 1
#endif
#endif
#ifndef LL_ALLOC_COUNTER_OFF
#define LL_ALLOC_COUNTER_OFF 0
#endif

namespace ll::test {
inline constexpr bool kCanCount = !LL_ALLOC_COUNTER_OFF;
void CountAllocations(bool on);
size_t Allocations();
bool CanCountAllocations();
}  // namespace ll::test
