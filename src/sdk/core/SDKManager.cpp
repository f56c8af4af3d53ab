/*
 * Runs the SDK's start-up and decides when the first full-screen ad may appear. Creation claims
 * the single instance and updates launch counters; start shows the splash and launches the timed
 * tasks. While the first-open wait lasts, each frame advances a gate that polls for a loaded ad
 * and then hands over to doShowFirst, which freezes the world if an ad shows or hides the cover
 * and resumes time if not. The preferences link this code to the remote configuration, which
 * stores the frame rate, connection limits and promoted games read here.
 */
#include "sdk/core/SDKManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AppState.h"
#include "foundation/util/SdkUtil.h"
#include "platform/Platform.h"
#include "sdk/config/AdjustHelper.h"
#include "sdk/core/PopupHost.h"
#include "sdk/core/SdkPopups.h"
#include "sdk/device/GameHelper.h"
#include "sdk/eventlog/LogEventApi.h"
#include "sdk/promo/ImageLink.h"

namespace orvex::sdk {
namespace {

// Held in the app's state rather than in the component, so the retention flag survives when a
// manager is destroyed and another is created.
struct SdkState : eng::Service {
    eng::Ref<SDKManager> instance;
    Drevak::Event<> cbFinish;
    bool isLogRetenrion = false;
};

SdkState& state() {
    return Drevak::appState<SdkState>();
}

PlayerPrefsBase& prefs() {
    return PlayerPrefsBase::Instance();
}

constexpr float kPollSeconds = 0.5f;
constexpr float kSplashSeconds = 5, kSplashMinWait = 3;
constexpr float kType2InterstitialAfter = 12;  // seconds: type 2 may fall back to an interstitial
constexpr float kCoverWait = 1;                // seconds of real time before the ad shows

// These types wait for the app-open ad that GameHelper loads; runGate makes the other types wait
// for an interstitial.
bool isPlatformType(int t) {
    return t == 0 || t == 2 || t == 4;
}

}  // namespace

Drevak::Event<>& SDKManager::CBFinishloadDing() {
    return state().cbFinish;
}
SDKManager* SDKManager::Instance() {
    return state().instance.get();
}
bool& SDKManager::isLogRetenrion() {
    return state().isLogRetenrion;
}

void SDKManager::describe(eng::Fields& f) {
    f("canvasUpdate", canvasUpdate);
    f("CanvasLoading", CanvasLoading);
    f("PopupShowFirstAds", PopupShowFirstAds);
    f("isShowSplashLoading", isShowSplashLoading);
}

// Returns true once per calendar day, because it stores the new date before returning. The
// defaults of -1 make the first launch a new day. A clock set back to an earlier date does not
// count as one.
bool SDKManager::checkNewDay() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return false;
    eng::LocalDateTime d = engine->clock().local(engine->clock().nowMillis());
    auto& p = prefs();
    int y = p.getInt("mem_year_4new", -1), m = p.getInt("mem_month_4new", -1),
        day = p.getInt("mem_day_4new", -1);
    // Compares year, then month, then day. With January 31 stored, February 1 of the same year is
    // new although 1 is less than 31, because the month decides first.
    bool isNew = y < d.year || (y == d.year && (m < d.month || (m == d.month && day < d.day)));
    if (!isNew) return false;
    eng::log::debug("orvkit: SdkManager new day");
    p.setInt("mem_day_4new", d.day);
    p.setInt("mem_month_4new", d.month);
    p.setInt("mem_year_4new", d.year);
    return true;
}

// The first manager becomes the instance; a later one destroys its own object and returns before
// first_ is set, so its other callbacks do nothing.
void SDKManager::onCreate() {
    auto& s = state();
    if (s.instance) {
        if (s.instance.get() != this) world().destroy(&object());
        return;
    }
    s.instance = this;
    first_ = true;
    auto& p = prefs();
    int count = p.getInt("mem_gl_count_play", 0);
    p.setInt("mem_gl_count_play", count + 1);
    // The count read above is the one before this launch, so zero means the first launch.
    if (count == 0) p.setInt("mem_ver_app_ins", 1);
    eng::log::debug("orvkit: ver app install={}", p.getInt("mem_ver_app_ins", -1));
    updateGameController.reset();
    CBPauseGame = nullptr;
    flagTimeScale = 0;
    isShowWaitShowfull = 0;
    stateShowFirstAds = 0;
    isAllowShowFirstOpen = true;
    flagNewDay = checkNewDay();
}

void SDKManager::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the real instance, hence the
    // test.
    if (first_) state().instance.reset();
}

void SDKManager::onStart() {
    if (!first_) return;
    AdsLink* ads = AdsLink::current();
    int firstOpen = ads ? ads->isShowOpenAds(true) : 0;
    // Below 2 the gate is switched off by writing to the counter that onFrame compares with the
    // configured wait.
    if (firstOpen < 2) {
        eng::log::debug("orvkit: sdkmanager isshowopen={}", firstOpen);
        tcheckFirstShow = kGateOff;
    }
    if (isShowSplashLoading) {
        eng::SceneObject* splash = PopupHost::current().make("Popup/PopupSplashLoading", CanvasLoading.get());
        SplashLoadingCtr* ctr = splash ? splash->get<SplashLoadingCtr>() : nullptr;
        if (ctr) {
            splashLoadingCtr = ctr;
            ctr->showLoading(kSplashSeconds, 0, kSplashMinWait);
        } else {
            // Without its template the splash cannot run; end it now rather than never.
            onSplashFinishLoding();
        }
    } else {
        onSplashFinishLoding();
    }
    start(startupTimer());
    loadMoreGame();
    downMoreGame();
    if (ads) ads->startHouseOpenAds();
    // Logged at most once per process: a new day is needed, and the flag is set before the event
    // is sent.
    if (flagNewDay && !isLogRetenrion()) {
        eng::log::debug("orvkit: Adjust Helper log retention");
        isLogRetenrion() = true;
        AdjustHelper::LogEvent(AdjustEventName::Retention);
    }
}

eng::Routine SDKManager::startupTimer() {
    co_await eng::seconds(0.05);
    changeFrameRate();
    co_await eng::seconds(2);
    Myapi::LogEventApi::Instance().logLogin();
    co_await eng::seconds(5);
    Myapi::LogEventApi::Instance().pushMemLog();
}

void SDKManager::onSplashFinishLoding() {
    CBFinishloadDing().raise();
    doShowFirst(false, false);
}

// Tries to show the first ad and returns true if one went on screen. With no ad controller, or
// when an interstitial was already shown, it hides the cover and restores time at once, without
// taking over isAllow. Every path that returns false leaves the world running, which undoes the
// freeze that runGate may have set.
bool SDKManager::doShowFirst(bool isSetAllowShowFirst, bool isAllow) {
    eng::log::debug("orvkit: doShowFirst isSetAllowShowFirst={}, isAllow={}", isSetAllowShowFirst, isAllow);
    AdsLink* ads = AdsLink::current();
    if (!ads || ads->isShowFulled()) {
        hideCover();
        setTimeScale(1);
        return false;
    }
    if (isSetAllowShowFirst) isAllowShowFirstOpen = isAllow;
    GameHelper* g = GameHelper::Instance();
    if (g && g->showAppOpenAdFirst()) {
        eng::log::debug("orvkit: doShowFirst show");
        // Starting at 1 arms the frame counter in onFrame that can release a world left frozen.
        flagTimeScale = 1;
        setTimeScale(0);
        if (CBPauseGame) CBPauseGame(true);
        return true;
    }
    eng::log::debug("orvkit: doShowFirst not show");
    hideCover();
    flagTimeScale = 0;
    setTimeScale(1);
    return false;
}

void SDKManager::setTimeScale(float s) {
    world().setTimeScale(s);
}

void SDKManager::hideCover() {
    if (PopupShowFirstAds) PopupHost::current().hide(*PopupShowFirstAds);
}

void SDKManager::showWaitShowFull() {
    // onFrame counts this down and hides the cover at zero, so it cannot stay up if
    // closeWaitShowFull is not called.
    isShowWaitShowfull = kCoverFrames;
    if (PopupShowFirstAds) PopupHost::current().show(*PopupShowFirstAds);
}

void SDKManager::closeWaitShowFull() {
    // Acts only while the countdown runs, so a cover raised by runGate is left alone.
    if (isShowWaitShowfull > 0) {
        isShowWaitShowfull = 0;
        hideCover();
    }
}

void SDKManager::changeFrameRate() {
    int fps = prefs().getInt("cf_PFS_And_High", 60);
    // The desktop's loop paces itself; there is no vertical sync to turn off here.
    world().setTargetFrameRate(fps);
    eng::log::debug("orvkit: Android set pfs={}", world().targetFrameRate());
}

void SDKManager::showUpdate(int verup, int status, const std::string& gameid, const std::string& link,
                            const std::string& title, const std::string& des) {
    // The popup is made on first use and then reused; if it cannot be made, the next call tries
    // again.
    if (!updateGameController) {
        eng::SceneObject* o = PopupHost::current().make("Popup/PopupUpdate", canvasUpdate.get());
        if (o) updateGameController = o->get<UpdateGameController>();
    }
    if (updateGameController) updateGameController->showUpdate(verup, status, gameid, link, title, des);
}

bool SDKManager::checkConnection(const std::string& title, const std::string& msg) {
    auto* p = plat::Platform::current();
    if (!p || p->device().internetReachable()) return true;
    // Being offline is tolerated while both the launch count and the level are below their limits.
    // With the defaults 2 and 5, a first launch at level 3 passes; the second launch shows the
    // popup, as onCreate has already raised the count to 2.
    if (prefs().getInt("mem_gl_count_play", 0) < prefs().getInt("cf_count_open_checkcon", 2) &&
        GameRes::Level() < prefs().getInt("cf_lv_checkcon", 5))
        return true;
    showPopupNotConnection(title, msg);
    return false;
}

void SDKManager::showPopupNotConnection(const std::string& title, const std::string& msg) {
    if (!PopupLoseConnection) {
        eng::SceneObject* parent = PopupShowFirstAds ? PopupShowFirstAds->parent() : nullptr;
        eng::SceneObject* o = PopupHost::current().make("Popup/PopupNotConnection", parent);
        if (!o) return;
        PopupLoseConnection = o->get<PopupNoConnectionCtr>();
        if (SdkUtil::isiPad() && !o->children().empty()) o->children()[0]->setLocalScale({0.9f, 0.9f, 0.9f});
    }
    if (!PopupLoseConnection) return;
    PopupHost::current().show(PopupLoseConnection->object());
    PopupLoseConnection->show(title, msg);
}

bool SDKManager::isShowSplash() {
    // The value 1 keeps the splash regardless of ads; otherwise it is dropped only when the
    // open-ad gates pass.
    if (prefs().getInt("cf_open_ad_showat", -1) == 1) return true;
    AdsLink* ads = AdsLink::current();
    if (ads && ads->isShowOpenAds(true) > 0) return false;
    return true;
}

bool SDKManager::primaryPointerHeld() const {
    eng::Engine* e = eng::Engine::current();
    eng::Input* input = e ? e->service<eng::Input>() : nullptr;
    if (!input) return false;
    if (input->mouseHeld()) return true;
    for (auto& t : input->touches())
        if (t.phase != eng::Touch::Phase::Ended) return true;
    return false;
}

void SDKManager::onFrame() {
    if (!first_) return;
    const eng::Time& t = time();
    if (GameRes::timeStartGame() > 0) GameRes::duarationPlayLv() += t.delta;
    AdsLink* ads = AdsLink::current();
    if (ads && tcheckFirstShow < float(ads->currOpenAdTimeWaitShowFirst())) runGate(*ads, t.delta);
    if (stateShowFirstAds == 1) {
        // Uses unscaled time because runGate has set the time scale to 0; scaled time would stand
        // still and the ad would never be tried.
        timeCount4ShowFirstAds += t.unscaledDelta;
        if (timeCount4ShowFirstAds >= kCoverWait) {
            stateShowFirstAds = 0;
            doShowFirst(false, false);
        }
    }
    if (flagTimeScale > 0 && world().timeScale() == 0) {
        ++flagTimeScale;
        // A press after more than kFreezeGuardFrames frozen frames resumes the game, so the player
        // is not stuck if nothing restores the time scale after an ad.
        if (primaryPointerHeld() && flagTimeScale > kFreezeGuardFrames) {
            flagTimeScale = 0;
            setTimeScale(1);
            hideCover();
        }
    }
    if (isShowWaitShowfull > 0 && --isShowWaitShowfull == 0) hideCover();
}

// One step of the wait for the first ad. Time is added every frame, but readiness is checked at
// most every half second, plus once when the limit is reached.
void SDKManager::runGate(AdsLink& ads, float dt) {
    float limit = float(ads.currOpenAdTimeWaitShowFirst());
    tcheckFirstShow += dt;
    if (ads.isShowFulled()) {
        tcheckFirstShow = kGateFinished;
        return;
    }
    if (!(tcheckFirstShow - tpreCheck >= kPollSeconds || tcheckFirstShow >= limit)) return;
    tpreCheck = tcheckFirstShow;
    // Time keeps counting while showing is not allowed, so the wait can run out without an ad.
    if (!isAllowShowFirstOpen) return;
    int type = ads.currOpenAdShowtype();
    if (!isPlatformType(type)) {
        if (ads.isFull4Show(true, true, true)) {
            tcheckFirstShow = kGateFinished;
            // Raises the cover and freezes the game first; onFrame calls doShowFirst after
            // kCoverWait seconds of real time.
            stateShowFirstAds = 1;
            if (PopupShowFirstAds) PopupHost::current().show(*PopupShowFirstAds);
            setTimeScale(0);
            timeCount4ShowFirstAds = 0;
            eng::log::debug("orvkit: sdkmanager wait show first ok");
        } else if (tcheckFirstShow >= limit && type == 3) {
            // At the limit type 3 makes one attempt even though no interstitial was reported as
            // ready.
            tcheckFirstShow = kGateFinished;
            doShowFirst(false, false);
        }
        return;
    }
    GameHelper* g = GameHelper::Instance();
    if (g && g->isOpenAdLoaded()) {
        tcheckFirstShow = kGateFinished;
        doShowFirst(false, false);
    } else if (tcheckFirstShow >= limit) {
        if (type == 2 && !ads.isShowFulled()) {
            stateShowFirstAds = 0;
            doShowFirst(false, false);
        }
    } else if (type == 2 && tcheckFirstShow >= kType2InterstitialAfter && ads.isFull4Show(true, true, true)) {
        // With a limit of 15 seconds, type 2 settles for a loaded interstitial from second 12 on.
        // With a limit of 12 or less, the branch above is taken first.
        tcheckFirstShow = kGateFinished;
        doShowFirst(false, false);
    }
}

void SDKManager::onAppPause(bool paused) {
    if (!first_) return;
    eng::log::debug("orvkit: sdkmanager pause={}", paused);
    // Runs on both pause and resume, as the argument is only logged.
    closeWaitShowFull();
}

// --- More games ------------------------------------------------------------------------

void SDKManager::loadMoreGame() {
    eng::log::debug("orvkit: Sdkmanager loadMoreGame");
    // Appends to the list, skipping entries that fromText cannot read.
    for (const std::string& entry : splitText(prefs().getString("my_more_game_data_mem", ""), ';'))
        if (auto m = MoreGameOb::fromText(entry)) listMoreGame.push_back(std::move(*m));
}

void SDKManager::saveMoreGame() {
    eng::log::debug("orvkit: Sdkmanager saveMoreGame");
    std::string all;
    for (size_t i = 0; i < listMoreGame.size(); ++i)
        all += (i ? ";" : "") + listMoreGame[i].toText();
    prefs().setString("my_more_game_data_mem", all);
}

void SDKManager::downMoreGame() {
    eng::log::debug("orvkit: Sdkmanager downMoreGame");
    ImageLink* images = ImageLink::current();
    if (!images) return;
    std::string bt = prefs().getString("my_more_game_btmore_mem", "");
    if (bt.size() > 10) images->loadImageTexture(bt, 100, 100);
    for (auto& m : listMoreGame) {
        // A static creative is fetched with false as the second argument, a playable one marked
        // for the client with true; with neither mark, just the icon is loaded.
        if (m.isStatic == 1)
            images->download(m.playAbleAds, false);
        else if (m.playOnClient == 1)
            images->download(m.playAbleAds, true);
        images->loadImageTexture(m.icon, 100, 100);
    }
}

}  // namespace orvex::sdk
