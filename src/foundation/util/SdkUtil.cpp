/*
 * Gives the SDK code its clock, screen measures and display texts as static functions that keep no
 * state of their own beyond a fallback clock. The number formatters end in `grouped`, which works
 * on an unsigned magnitude and a separate sign. The screen functions read the current metrics and
 * pass them to overloads that take plain values, and the banner height builds on both of these.
 */
#include "foundation/util/SdkUtil.h"

#include <algorithm>

#include "engine/Engine.h"
#include "foundation/util/AndroidBridge.h"
#include "foundation/util/DisplayBridge.h"

namespace orvex::sdk {
namespace {
constexpr float kDefaultDpi = 264;                      // when the platform reports none
constexpr float kBaseDpi = 160;                         // one density-independent pixel per pixel
constexpr float kTabletAspect = 1.49f;                  // longer / shorter side below this: tablet-like
constexpr float kBannerTablet = 90, kBannerPhone = 50;  // dp

std::string grouped(uint64_t magnitude, bool negative, char sep) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the count of digits left is a multiple of three:
        // 1234567 gets one at i = 1 (six left) and at i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string grouped(int64_t v, char sep) {
    // Negating in unsigned arithmetic keeps the smallest int64_t valid: its magnitude, 2^63, does
    // not fit the signed type.
    uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    return grouped(mag, v < 0, sep);
}
}  // namespace

int64_t SdkUtil::systemCurrentMiliseconds() {
    if (eng::Engine* e = eng::Engine::current()) return e->clock().nowMillis();
    // Without a running engine the time comes from a local clock, made on the first such call.
    static const eng::Clock wall;
    return wall.nowMillis();
}

bool SdkUtil::isiPad() {
    Drevak::ScreenMetrics s = Drevak::currentScreen();
    return isiPad(s.width, s.height);
}

bool SdkUtil::isiPad(int width, int height) {
    int shorter = std::min(width, height), longer = std::max(width, height);
    // 2048 x 1536 gives 1.33 and counts as a tablet, 1920 x 1080 gives 1.78 and does not. The test
    // for 0 comes first, so a screen without a size is never divided by.
    return shorter > 0 && float(longer) / float(shorter) < kTabletAspect;
}

std::optional<int> SdkUtil::getAndroidBuildVersion() {
    AndroidBridge* java = AndroidBridge::installed();
    if (!java) return std::nullopt;
    return java->getStaticInt("android.os.Build$VERSION", "SDK_INT");
}

float SdkUtil::ScreenDpi() {
    return ScreenDpi(Drevak::currentScreen().dpi);
}

float SdkUtil::ScreenDpi(float reported) {
    float dpi = reported;
    if (dpi <= 0)
        dpi = kDefaultDpi;
    else if (dpi <= 1)
        dpi *= 1.5f;
    eng::log::info("orvkit: Android dpi={}", reported);
    eng::log::info("orvkit: screen dpi={}", dpi);
    return dpi;
}

float SdkUtil::getHeighBanner() {
    // At 320 dpi this is 100 pixels on a phone and 180 on a tablet-like screen.
    return ScreenDpi() * (isiPad() ? kBannerTablet : kBannerPhone) / kBaseDpi;
}

std::string SdkUtil::formatNumber(int value) {
    return grouped(int64_t(value), '.');
}
std::string SdkUtil::converMoney(int64_t value) {
    return grouped(value, '.');
}
std::string SdkUtil::converMoneyK(int value) {
    // The division drops the remainder, so 1999 reads "1", just as 1 does. Negative values are not
    // shortened: -5000 reads "-5.000".
    return formatNumber(value >= 1000 ? value / 1000 : value);
}
std::string SdkUtil::getMoney(int value) {
    return value <= 0 ? std::string() : grouped(int64_t(value), ',');
}

std::string SdkUtil::int2TimeString(int seconds) {
    int s = std::max(0, seconds);
    // Hours are not wrapped into days: 90000 seconds read "25:00:00".
    return fmt::format("{}:{:02}:{:02}", s / 3600, s % 3600 / 60, s % 60);
}

std::string SdkUtil::genPlayerName() {
    eng::Engine* e = eng::Engine::current();
    if (e) {
        std::string stored = e->prefs().getString("mem_name_player", "");
        if (!stored.empty()) return stored;
    }
    std::string name = "Player_";
    for (int i = 0; i < 2; ++i) {
        eng::World* w = eng::World::current();
        // Without a world both letters are 'a'.
        int r = w ? w->random().range(0, 26) : 0;  // 'a' to 'z'
        name += char('a' + r);
    }
    // The number is not padded, so it has one to four digits: epoch second 1700000042 gives "42".
    name += std::to_string(systemCurrentMiliseconds() / 1000 % 10000);
    return name;
}

}  // namespace orvex::sdk
