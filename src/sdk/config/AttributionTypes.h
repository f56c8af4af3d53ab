#pragma once

namespace orvex::sdk {

/// Attribution events, by their place in the token list set with the scene.
enum class AdjustEventName : int {
    AdsFull = 0,
    AdsGift = 1,
    AdsTotal = 2,
    LevelFail = 4,
    LevelPass = 5,
    ResGet = 6,
    ResSpend = 7,
    Retention = 8
};

/// The kinds of ad reported to attribution and to the event-log server.
enum class AdsTypeLog : int { Interstitial = 0, Reward = 1 };

}  // namespace orvex::sdk
