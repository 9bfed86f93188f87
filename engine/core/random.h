#pragma once
// One seedable generator for everything the game draws at random, so a seeded run repeats exactly.
#include <cstdint>
#include <random>

namespace ll {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }

    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max): the upper bound is never drawn; max <= min gives min.
    int Range(int min, int max);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 gen_;
};

// The process-wide generator (seeded from --seed).
Random& Rng();

}  // namespace ll
