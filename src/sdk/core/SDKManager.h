#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/util/Event.h"
#include "sdk/core/AdsLink.h"
#include "sdk/promo/PromoGameOb.h"

namespace orvex::sdk {

class SplashLoadingCtr;
class PopupNoConnectionCtr;
class UpdateGameController;

/// The SDK's core: counts launches, tells whether this launch began a new calendar day,
/// shows the splash, runs the start-up timer (frame rate, the server's login event, the
/// retry of queued server events), sends the retention event, and runs the first-open ad
/// gate: the short window after the splash in which an open ad or an interstitial may
/// show before play. It owns the ad cover, the update prompt and the no-connection popup
/// and freezes game time while a first-open ad is on screen.
class SDKManager final : public eng::Component {
public:
    /// Raised when the splash ends.
    static Drevak::Event<>& CBFinishloadDing();
    /// Raised with true when an open ad freezes game time and with false when it ends.
    std::function<void(bool)> CBPauseGame;

    eng::Ref<eng::SceneObject> canvasUpdate;       ///< parent of the update prompt
    eng::Ref<eng::SceneObject> CanvasLoading;      ///< parent of the splash
    eng::Ref<eng::SceneObject> PopupShowFirstAds;  ///< the ad cover
    bool isShowSplashLoading = false;

    eng::Ref<SplashLoadingCtr> splashLoadingCtr;
    eng::Ref<PopupNoConnectionCtr> PopupLoseConnection;
    eng::Ref<UpdateGameController> updateGameController;

    std::vector<MoreGameOb> listMoreGame;
    // The house open ad's campaign and its loaded flag are kept by the ads side's house
    // (reached through AdsLink), which restores, downloads and shows it.

    float tcheckFirstShow = 0;  ///< the gate clock, seconds; 1000 off, 10000 finished
    float tpreCheck = -1;
    int flagTimeScale = 0;
    bool flagNewDay = false;
    bool isAllowShowFirstOpen = true;
    int isShowWaitShowfull = 0;  ///< frames the ad cover still shows
    int stateShowFirstAds = 0;
    float timeCount4ShowFirstAds = 0;

    static constexpr float kGateOff = 1000, kGateFinished = 10000;
    static constexpr int kCoverFrames = 90;
    static constexpr int kFreezeGuardFrames = 200;

    /// The first instance, or null.
    static SDKManager* Instance();
    /// The retention event was sent in this process.
    static bool& isLogRetenrion();

    void describe(eng::Fields& f) override;

    bool doShowFirst(bool isSetAllowShowFirst, bool isAllow);
    void onSplashFinishLoding();
    void onFirstAdShow() { tcheckFirstShow = kGateFinished; }
    void showWaitShowFull();
    void closeWaitShowFull();
    void changeFrameRate();
    void showUpdate(int verup, int status, const std::string& gameid, const std::string& link,
                    const std::string& title, const std::string& des);
    bool passReviewGame() const { return true; }
    bool checkConnection(const std::string& title, const std::string& msg);
    void showPopupNotConnection(const std::string& title, const std::string& msg);
    bool isShowSplash();

    // More games (cross-promotion).
    void loadMoreGame();
    void saveMoreGame();
    void downMoreGame();

    /// Hides the ad cover.
    void hideCover();
    /// Sets the game's time scale (0 freezes game time).
    void setTimeScale(float s);

    /// The new-day test against the stored date; stores today when it is new.
    static bool checkNewDay();

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void onAppPause(bool paused) override;
    eng::Routine startupTimer();
    void runGate(AdsLink& ads, float dt);
    bool primaryPointerHeld() const;
    bool first_ = false;
};

}  // namespace orvex::sdk
