#pragma once
// Work made while a scene loads (surface images, meshed shapes) shared among a few threads: the
// range [0, count) in contiguous chunks, `work(begin, end)` once per chunk, returning when all are
// done. Runs on the calling thread alone for small counts or on a single core.
#include <functional>

namespace ll {

// At most this many threads at once (the machine's cores, capped).
int BuildThreads();
void ParallelFor(int count, const std::function<void(int begin, int end)>& work, int minPerChunk = 1);

}  // namespace ll
