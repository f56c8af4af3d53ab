#pragma once
#include <cstdint>

namespace eng {

/// The engine's random generator (xoshiro128**). One seed gives one run.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(uint64_t seed);

    uint32_t next();
    /// Uniform in [0, 1].
    float value();
    /// Uniform integer in [min, max); min when max <= min.
    int range(int min, int maxExclusive);
    /// Uniform float in [min, max].
    float range(float min, float max);

private:
    uint32_t s_[4];
};

}  // namespace eng
