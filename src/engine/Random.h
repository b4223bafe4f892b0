#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source, seeded by --seed or the clock. The draws are made here from
// the generator's raw bits rather than by the standard distributions, whose algorithms differ
// between standard libraries: the same seed gives the same eggs on the desktop and in the
// browser.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // The generator's next raw 64 bits (a seed for a run of its own).
    std::uint64_t Next() { return gen_(); }
    // Uniform integer in [low, high); low when the range is empty. The bias of the remainder is
    // below 2^-32 for any range an int can span.
    int Range(int low, int high) {
        if (high <= low) {
            return low;
        }
        const auto span = std::uint64_t(std::int64_t(high) - std::int64_t(low));
        return int(std::int64_t(low) + std::int64_t(gen_() % span));
    }
    // Uniform float in [low, high): 24 random bits, exact in a float.
    float Range(float low, float high) {
        const float unit = float(gen_() >> 40) * 0x1p-24f;
        return low + (high - low) * unit;
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
