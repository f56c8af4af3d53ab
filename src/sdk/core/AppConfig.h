#pragma once
#include <string>
#include <string_view>

namespace orvex::sdk {

/// The build's constants.
struct AppConfig {
    static constexpr int gameID = 1038;  ///< the game id the event-log server knows
    static constexpr int verapp = 1;     ///< the app version sent to that server
    static constexpr const char* appid = "com.lumvar.brick.motion";
    static constexpr const char* urlstore = "market://details?id={0}";
    static constexpr const char* urlstorehttp = "https://play.google.com/store/apps/details?id={0}";
    static constexpr bool isOnlyDefault = false;
    static constexpr bool isBannerIpad = false;
    static constexpr bool isAddAdsMob = true;
    static constexpr const char* defaultStepBanner = "cir:6#re:0";
    static constexpr const char* defaultStepFull = "cir:6#re:0,10";
    static constexpr const char* defaultExcluseFull = "";
    static constexpr const char* defaultStepGift = "cir:6#re:0";
    static constexpr int TimeSubmitReview = 0;
    static constexpr int DayReview = 0;
};

/// Fills "{0}" in a template text.
inline std::string fillTemplate(const char* tmpl, std::string_view value) {
    std::string s(tmpl);
    if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, value);
    return s;
}

}  // namespace orvex::sdk
