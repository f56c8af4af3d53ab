#pragma once
#include <cstdint>

namespace orvex::sdk {

/// Wall-clock UTC milliseconds from the engine's clock (tests replace it).
int64_t adsNowMillis();

/// Seconds to whole milliseconds, truncated toward zero and held inside the 64-bit range
/// (a huge or non-finite value saturates instead of overflowing).
int64_t secondsToMillis(double seconds);

/// Seconds from remote configuration to milliseconds stored as a 32-bit int: the product
/// saturates at the int range instead of wrapping.
int32_t secondsToMillis32(int64_t seconds);

}  // namespace orvex::sdk
