#pragma once
#include <string>
#include <string_view>

#include "ads/mediation/AdState.h"
#include "engine/scene/Component.h"

namespace orvex::sdk {

/// Receives the native messages of the ad and consent side of the platform, on the main
/// loop, as the scene object "GameAdsHelperBridge": open-ad requests when the player
/// comes back to the app, the platform app-open ad's reports, the tracking-permission
/// answer, the app's resign and become-active notices and the consent form's results.
/// An open-ad request takes the app-open route: the house open ad first, otherwise an
/// interstitial shown as open ad (placement "OpenAds") with game time frozen until it
/// ends, otherwise, for open-ad show type 3, the platform's own app-open ad.
class GameAdsHelperBridge final : public eng::Component {
public:
    static inline GameAdsHelperBridge* Instance = nullptr;
    /// No open ad has passed the gate yet in this process.
    static inline bool isFirst = true;

    bool onMessage(std::string_view method, std::string_view arg) override;

    void _showOpenAds(const std::string& description);
    void _showOpenAdsRe(const std::string& description);
    void _onShowOpenNative(const std::string& description);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void post(void (GameAdsHelperBridge::*fn)(const std::string&), std::string description);
    void onOpenAdState(AD_State state);
    void waitCheckAdsCloseErr();
};

}  // namespace orvex::sdk
