/*
 * Spreads a 64-bit seed over four 32-bit state words and advances them once per draw, with the
 * float and integer helpers built on that one step.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::setSeed(uint64_t seed) {
    uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    // Setting the low bit keeps the state from being all zero, which next() could never leave.
    s_[3] = uint32_t(b >> 32) | 1;
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    return float(next() >> 8) / float((1u << 24) - 1);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    // Scales without a modulo: for 0 to 10, a draw of 0x80000000 gives 5.
    return int(int64_t(min) + int64_t((uint64_t(next()) * span) >> 32));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace eng
