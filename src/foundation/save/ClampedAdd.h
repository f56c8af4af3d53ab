#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Drevak {

/// a + b for stored 32-bit counters, held at the int range instead of wrapping round to
/// the other sign (the store keeps 32-bit ints).
inline int clampedAdd(int a, int64_t b) {
    int64_t sum = int64_t(a) + b;
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Drevak
