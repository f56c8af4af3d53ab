#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "sdk/config/AttributionTypes.h"

namespace eng {
class Sprite;
}

namespace orvex::sdk {

/// Everything the ad controller asks of the rest of the game and of the SDK services:
/// analytics, attribution, the event-log server, the SDK core's ad cover and day flag,
/// the device bridge and the save layer. The app adds the real one as an engine service;
/// without one the controller uses `AdsHost::fallback()`, which only writes debug lines.
class AdsHost : public eng::Service {
public:
    /// The host service of the running engine, else the fallback.
    static AdsHost& current();
    /// The debug-only host used when the app has added none.
    static AdsHost& fallback();

    // Analytics facade and attribution.
    /// One analytics event with its full name ("show_ads_full_6").
    virtual void logEvent(std::string_view name);
    /// The running count of shown interstitials, kept for attribution parameters.
    virtual void setCountShowAdsFull(int count);
    /// The running count of shown rewarded ads, kept for attribution parameters.
    virtual void setCountShowAdsGift(int count);
    /// One attribution event with no parameters.
    virtual void adjustLog(AdjustEventName name);
    /// A shown ad for the event-log server, with its placement text.
    virtual void logAdsApi(AdsTypeLog type, std::string_view where);

    // SDK core.
    /// Shows the ad cover while an interstitial starts.
    virtual void showWaitShowFull();
    /// Hides the ad cover when its countdown runs.
    virtual void closeWaitShowFull();
    /// This process started on a new calendar day.
    virtual bool flagNewDay();

    // Device bridge.
    /// The device's country code; empty while unknown.
    virtual std::string countryCode();
    /// Whether the adapters wait for the tracking-permission answer before starting.
    virtual bool requestIDFA();
    /// Tells the platform app-open ad whether an ad of ours is on screen.
    virtual void setFlagAdShowing(bool isShowing);
    /// Preloads the first-open interstitial when the open-ad gate allows it.
    virtual void loadAppOpenAdFull4First();
    /// Configures the platform app-open ad.
    virtual void configAppOpenAd(int typeShow, int showAt, int isShowFirst, int deltaTimeShow,
                                 std::string_view adUnitId);
    /// The internet is reachable now.
    virtual bool isInternetReachable();
    /// The platform API level (0 when unknown).
    virtual int androidBuildVersion();
    /// The device's main memory in MB.
    virtual int systemMemorySizeMB();
    /// The device's graphics memory in MB (only logged).
    virtual int graphicsMemorySizeMB();

    // App-open route (native bridge).
    /// Whether the SDK core is there to offer the house open ad.
    virtual bool hasSdkCore();
    /// Offers the house open ad; true when it went on screen.
    virtual bool showMyOpenAds();
    /// The SDK core's pause flag and pause event for an open ad: true while the ad
    /// freezes the game, false when it ended.
    virtual void openAdPause(bool paused);
    /// The device bridge's one-shot skip of the next open ad (false: skip it).
    virtual bool isAlowShowOpen();
    virtual void setAlowShowOpen(bool allow);
    /// Asks the platform for its own app-open ad.
    virtual void showAppOpenAd(bool isShowFirst);
    /// The first open ad went on screen: the SDK core's first-open gate stops polling.
    virtual void onFirstAdShow();
    /// Opens a web link or a store page (a package id) for a house advert.
    virtual void gotoLink(std::string_view url);
    virtual void gotoStore(std::string_view packageId);
    /// Opens the platform's consent form.
    virtual void showCMP(bool isTest);

    // Image loader.
    /// Loads a picture by URL through the image cache at about `width` x `height`; the
    /// callback gets it on the main thread, or never when it cannot be had.
    virtual void loadImageTexture(std::string_view url, int width, int height,
                                  std::function<void(std::shared_ptr<eng::Sprite>)> done);

    // Downloader.
    /// The download cache's file for a URL.
    virtual std::string cachePath(std::string_view url);
    /// Fetches a picture into the download cache.
    virtual void downloadImg(std::string_view url);
    /// Fetches a file into the download cache; `done` gets 1 when it is there, -1 when
    /// it failed (main thread).
    virtual void downloadText(std::string_view url, std::function<void(int)> done);

    // Save layer.
    /// The level the player has reached.
    virtual int gameResLevel();

private:
    bool alowShowOpen_ = true;
};

}  // namespace orvex::sdk
