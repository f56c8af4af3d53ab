#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/util/Event.h"
#include "sdk/promo/PromoGameOb.h"

namespace plat {
enum class FetchOutcome;
}

namespace orvex::sdk {

/// One analytics event waiting for the analytics service to start.
struct QueueLogFir {
    static constexpr int kNoValue = -1000000;  ///< the no-value marker of vaInt
    std::string nameevent;
    std::optional<std::string> paramName;
    int vaInt = kNoValue;
    std::string vaString;
};

/// A game of the other-games list view.
struct OtherGameModel {
    std::string avatar, link, name;
    int value = 0;
};

/// The SDK's link to the app services: starts them, turns the remote configuration into
/// the game's settings, is the analytics facade every subsystem logs through, checks the
/// country and chooses the promoted game.
class FIRhelper final : public eng::Component {
public:
    /// The first instance, or null.
    static FIRhelper* Instance();
    /// Raised after a complete, successful parse of the remote configuration.
    static Drevak::Event<>& CBGetconfig();
    /// The analytics queue: events logged before the analytics service started.
    static std::vector<QueueLogFir>& listWaitLog();

    std::vector<OtherGameModel> listOtherGame;
    int statusInitFir = 0;  ///< 1 once the services started
    std::string gcm_id;     ///< the messaging token
    std::unique_ptr<PromoGameOb> gamePromoCurr;

    // Analytics facade.
    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, const std::string& parameter, int value);
    static void logEvent(const std::string& name, const std::string& parameter, const std::string& value);
    static void setUserProperty(const std::string& name, const std::string& property);

    // Start-up and remote configuration.
    void InitializeFirebase();
    /// Applies every remote key in its order; stops at the first malformed one.
    void parserConfig();
    /// The update decision.
    static void checkUpdate();
    void parserUpdateGame(const std::string& text);
    void parserCfGame();

    // Country check.
    void checkCoty();
    void checkcounty();

    // Cross-promotion.
    PromoGameOb* getGamePromo();
    PromoGameOb* nextGamePromo();
    std::unique_ptr<PromoGameOb> getGameHasIcon();
    void onClickPromoGame(const PromoGameOb* game);
    void downLoadIconPromoGame();
    std::vector<PromoGameOb> getListGamePromo(int num);
    /// Drops promo clicks older than a day.
    static void checkOvertimePromoClick();
    /// Whether the promo click list names this package id (as a whole id).
    static bool isPromoClicked(const std::string& clickList, const std::string& pkg);

private:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFetched(plat::FetchOutcome outcome);
    void parserAdsRegion(const std::string& text, bool& hadAds, bool& baseExists);
    void parserFloors(const std::string& text, bool baseExists, bool& hadAds);
    void parserPromo(const std::string& text);
    void parserOpenAds(const std::string& text);
    void parserMoreGame(const std::string& text);
    void parserAdmix(const std::string& text);
    void replayQueue();
    bool first_ = false;
    int tokenSub_ = 0, messageSub_ = 0;
};

/// Copies the in-game keys of the remote configuration.
struct FIRParserOtherConfig {
    static void parserInGameConfig();
};

/// Reads a remote value as the platform reads integers: the whole-number reading of the
/// text, truncated to 32 bits; nothing when it does not read.
std::optional<int> remoteInt(const std::string& text);

}  // namespace orvex::sdk
