#include "engine/core/random.h"

namespace ll {

float Random::Range(float min, float max) {
    const double u = static_cast<double>(gen_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for game use and never reaches max.
    const uint64_t pick = (static_cast<uint64_t>(gen_()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

Random& Rng() {
    static Random random;
    return random;
}

}  // namespace ll
