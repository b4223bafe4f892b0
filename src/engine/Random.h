#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source, seeded by --seed or the clock.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // The generator's next raw 64 bits (a seed for a run of its own).
    std::uint64_t Next() { return gen_(); }
    // Uniform integer in [low, high); low when the range is empty.
    int Range(int low, int high) {
        if (high <= low) {
            return low;
        }
        return std::uniform_int_distribution<int>(low, high - 1)(gen_);
    }
    // Uniform float in [low, high].
    float Range(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(gen_);
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
