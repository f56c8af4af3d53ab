#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace orvex::sdk {

/// Small helpers that the SDK and advertising code share: the epoch-millisecond clock on
/// which their timers, caps and intervals rest, number and time texts, screen measures,
/// the Android API level and the diagnostic hooks.
class SdkUtil {
public:
    /// UTC milliseconds since 1970-01-01, from the engine's clock (tests set it).
    static int64_t systemCurrentMiliseconds();

    /// Diagnostic hooks of the SDK. A player's build writes none of these lines: they go to
    /// the debug level, which is off by default, so that a developer can still follow the
    /// SDK's steps when asking for it. While off they cost one comparison: the text is only
    /// built when it is written.
    static void logd(std::string_view text) { eng::log::debug("{}", text); }
    static void logW(std::string_view text) { eng::log::debug("{}", text); }
    static void logE(std::string_view text) { eng::log::debug("{}", text); }
    template <class A0, class... A>
    static void logd(fmt::format_string<A0, A...> f, A0&& a0, A&&... a) {
        eng::log::debug(f, std::forward<A0>(a0), std::forward<A>(a)...);
    }

    /// A tablet-like screen: the shorter side above 0 and longer / shorter below 1.49.
    static bool isiPad();
    static bool isiPad(int width, int height);
    /// The Android API level (SDK_INT), asked on each call; empty when the Java call
    /// fails or there is no Java side.
    static std::optional<int> getAndroidBuildVersion();
    /// The screen's dpi: 264 when reported as 0 or less, dpi x 1.5 when at most 1.
    static float ScreenDpi();
    static float ScreenDpi(float reported);
    /// A banner's height in pixels: dpi x (90 on a tablet-like screen, else 50) / 160.
    static float getHeighBanner();

    /// Digits grouped by three from the right with ".": 1234567 -> "1.234.567".
    static std::string formatNumber(int value);
    static std::string converMoney(int64_t value);
    /// As formatNumber, after dividing values of 1000 and more by 1000: 1234567 -> "1.234".
    static std::string converMoneyK(int value);
    /// Digits grouped by three with ",": 5000 -> "5,000"; empty for 0 and below.
    static std::string getMoney(int value);
    /// "h:mm:ss": 3723 -> "1:02:03". Negative times read as 0:00:00.
    static std::string int2TimeString(int seconds);
    /// The stored "mem_name_player" when not empty, else "Player_" with two random
    /// lower-case letters and the epoch seconds mod 10000 (not stored).
    static std::string genPlayerName();
};

}  // namespace orvex::sdk
