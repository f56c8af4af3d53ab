#pragma once
#include <cstdint>
#include <functional>

namespace orvex::sdk {

/// The outcome of an ad operation, as every ad callback receives it.
enum AD_State : int32_t {
    AD_NONE = 0,          ///< no outcome; the controller never sends it
    AD_LOAD_FAIL = 1,     ///< a load failed, or nothing may be loaded now
    AD_LOAD_OK = 2,       ///< an ad is loaded and ready
    AD_LOAD_OK_WAIT = 3,  ///< the network holds an ad back for now; counts as not loaded
    AD_SHOW_FAIL = 4,     ///< the ad failed to display
    AD_SHOW = 5,          ///< the ad is on screen
    AD_SHOW_MISS_CB = 6,  ///< no end was reported 3 s into a show; the ad may still be up
    AD_REWARD_FAIL = 7,   ///< a rewarded ad ended without earning its reward
    AD_REWARD_OK = 8,     ///< a rewarded ad earned its reward
    AD_CLOSE = 9,         ///< the ad was closed
};

/// Receives one outcome. May be empty: every sender tests before calling.
using AdCallBack = std::function<void(AD_State)>;

/// Where a banner sits; adapters receive it as the plain integer.
enum AD_BANNER_POS : int32_t { TOP = 0, BOTTOM = 1 };

/// A rectangle in screen units, for native ads and custom banners.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// Sends `state` to `cb` when there is one.
inline void sendState(const AdCallBack& cb, AD_State state) {
    if (cb) cb(state);
}

/// Takes a stored one-shot callback out of its slot and sends it `state`.
inline void takeAndSend(AdCallBack& slot, AD_State state) {
    AdCallBack cb = std::move(slot);
    slot = nullptr;
    if (cb) cb(state);
}

}  // namespace orvex::sdk
