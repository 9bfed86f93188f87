#include "engine/render/build_pool.h"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace ll {

int BuildThreads() {
    // The cores this process may run on (a benchmark pinned to four gets four), not the machine's.
    static const int threads = [] {
        cpu_set_t set;
        int n = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
        if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
        return std::clamp(n, 1, 8);
    }();
    return threads;
}

void ParallelFor(int count, const std::function<void(int, int)>& work, int minPerChunk) {
    if (count <= 0) return;
    const int chunks = std::min(BuildThreads(), std::max(1, count / std::max(1, minPerChunk)));
    if (chunks <= 1) return work(0, count);
    // Threads are started per call: a load makes a handful of these calls, and a thread costs
    // tens of microseconds against milliseconds of work each.
    std::vector<std::thread> workers;
    workers.reserve(chunks - 1);
    for (int t = 1; t < chunks; ++t)
        workers.emplace_back([&work, t, count, chunks] { work(count * t / chunks, count * (t + 1) / chunks); });
    work(0, count / chunks);
    for (std::thread& w : workers) w.join();
}

}  // namespace ll
