/*
 * Supplies the ad code's clock and its conversions from seconds to milliseconds, which clamp at
 * the integer limits.
 */
#include "ads/mediation/AdsTime.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/Engine.h"

namespace orvex::sdk {

int64_t adsNowMillis() {
    if (auto* engine = eng::Engine::current()) return engine->clock().nowMillis();
    using namespace std::chrono;
    // Without an engine the system clock stands in, also counted from the epoch.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t secondsToMillis(double seconds) {
    if (std::isnan(seconds)) return 0;
    double ms = std::trunc(seconds * 1000.0);
    constexpr double kMax = 9.2e18;  // just inside the int64 range
    // Checked before the cast, since converting an out-of-range double is undefined.
    if (ms >= kMax) return std::numeric_limits<int64_t>::max();
    if (ms <= -kMax) return std::numeric_limits<int64_t>::min();
    return int64_t(ms);
}

int32_t secondsToMillis32(int64_t seconds) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    // 2147483 still fits as 2147483000; 2147484 gives 2147483647.
    if (seconds > kMax / 1000) return int32_t(kMax);
    if (seconds < kMin / 1000) return int32_t(kMin);
    return int32_t(seconds * 1000);
}

}  // namespace orvex::sdk
