#pragma once
#include <functional>
#include <string>
#include <thread>

#include "ads/mediation/AdsBase.h"
#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"

namespace adstest {

using namespace orvex::sdk;

/// How a scripted network answers a load.
enum class Load { Fill, NoFill, Wait, Silent };
/// How a scripted network answers a show.
enum class Show {
    Close,            ///< on screen, closes after `closeAfter` (rewarded: earns first)
    FailShow,         ///< accepted, then fails to display
    Refuse,           ///< the show call answers false and nothing follows
    RefuseButReport,  ///< answers false yet reports a failure inside the call
    Silent,           ///< accepted and never heard of again
    FailInsideCall,   ///< accepted, but the failure is reported inside the show call
};

/// A network adapter driven by a script: fill or not, fail or refuse to show, stay
/// silent, answer late, and answer from another thread through the callback queue, as
/// the real networks do.
class ScriptedAds : public AdsBase {
public:
    std::string label = "scripted";
    bool enable = true;
    Load fullLoad = Load::Fill, giftLoad = Load::Fill;
    Show fullShow = Show::Close, giftShow = Show::Close;
    bool bannerFill = true;
    float answerDelay = 0;    ///< seconds before a load answer arrives
    float closeAfter = 1;     ///< seconds an ad stays on screen
    bool fromThread = false;  ///< answers are posted from a worker thread
    int readyFullValue = 1;   ///< what getFullLoaded answers while loaded

    int initCalls = 0, loadFullCalls = 0, loadGiftCalls = 0, showFullCalls = 0, showGiftCalls = 0;
    int bannerShows = 0, bannerHides = 0, bannerDestroys = 0, nativeShows = 0;

    /// Makes an interstitial / rewarded ad ready at once.
    void preloadFull() { isFullLoaded = true; }
    void preloadGift() { isGiftLoaded = true; }

    std::string getname() override { return label; }
    void AdsAwake() override { isEnable = enable; }
    void InitAds() override {
        ++initCalls;
        isEnable = enable;
    }

    void tryLoadBanner(int) override {}
    void loadBanner(int, AdCallBack cb) override { cbBanner = std::move(cb); }
    bool showBanner(int type, int, int, AdCallBack cb, float) override {
        ++bannerShows;
        dicBanner[type].isBNShow = true;
        cbBanner = std::move(cb);
        bool fill = bannerFill;
        answer([this, fill] {
            takeAndSend(cbBanner, fill ? AD_LOAD_OK : AD_LOAD_FAIL);
            if (AdsHelper* h = AdsHelper::Instance)
                fill ? h->onBannerLoadOk(adsType) : h->onBannerLoadFail(adsType);
        });
        return fill;
    }
    bool showBanner(int, AdRect, AdCallBack cb) override {
        sendState(cb, AD_LOAD_FAIL);
        return false;
    }
    void hideBanner(int type) override {
        ++bannerHides;
        dicBanner[type].isBNShow = false;
    }
    void destroyBanner(int) override { ++bannerDestroys; }

    void tryLoadNative() override {}
    void loadNative(AdCallBack cb) override { sendState(cb, AD_LOAD_FAIL); }
    bool showNative(AdRect, AdCallBack cb) override {
        ++nativeShows;
        sendState(cb, AD_LOAD_FAIL);
        return false;
    }
    void hideNative() override {}

    void tryLoadFull(bool) override {}
    void loadFull(bool, AdCallBack cb) override {
        ++loadFullCalls;
        cbFullLoad = std::move(cb);
        if (isFullLoading) return;
        if (isFullLoaded) {
            answer([this] { takeAndSend(cbFullLoad, AD_LOAD_OK); });
            return;
        }
        if (fullLoad == Load::Silent) {
            isFullLoading = true;
            return;
        }
        isFullLoading = true;
        Load how = fullLoad;
        answer([this, how] {
            isFullLoading = false;
            isFullLoaded = how == Load::Fill;
            takeAndSend(cbFullLoad, how == Load::Fill   ? AD_LOAD_OK
                                    : how == Load::Wait ? AD_LOAD_OK_WAIT
                                                        : AD_LOAD_FAIL);
        });
    }
    bool showFull(bool isSplash, AdCallBack cb) override {
        ++showFullCalls;
        if (getFullLoaded(isSplash) <= 0) return false;
        if (fullShow == Show::Refuse) return false;
        if (fullShow == Show::RefuseButReport) {
            sendState(cb, AD_SHOW_FAIL);
            return false;
        }
        isFullLoaded = false;
        if (fullShow == Show::FailInsideCall) {
            sendState(cb, AD_SHOW_FAIL);
            return true;
        }
        cbFullShow = std::move(cb);
        if (fullShow == Show::Close)
            answer([this] { end(cbFullShow, {AD_CLOSE}, true); }, closeAfter);
        else if (fullShow == Show::FailShow)
            answer([this] { end(cbFullShow, {AD_SHOW_FAIL}, true); });
        return true;
    }
    int getFullLoaded(bool) override { return isFullLoaded ? readyFullValue : 0; }

    void tryloadGift() override {}
    void loadGift(AdCallBack cb) override {
        ++loadGiftCalls;
        cbGiftLoad = std::move(cb);
        if (isGiftLoading) return;
        if (isGiftLoaded) {
            answer([this] { takeAndSend(cbGiftLoad, AD_LOAD_OK); });
            return;
        }
        isGiftLoading = true;
        if (giftLoad == Load::Silent) return;
        Load how = giftLoad;
        answer([this, how] {
            isGiftLoading = false;
            isGiftLoaded = how == Load::Fill;
            takeAndSend(cbGiftLoad, how == Load::Fill   ? AD_LOAD_OK
                                    : how == Load::Wait ? AD_LOAD_OK_WAIT
                                                        : AD_LOAD_FAIL);
        });
    }
    bool showGift(AdCallBack cb) override {
        ++showGiftCalls;
        if (!getGiftLoaded()) return false;
        if (giftShow == Show::Refuse) return false;
        if (giftShow == Show::RefuseButReport) {
            sendState(cb, AD_SHOW_FAIL);
            return false;
        }
        isGiftLoaded = false;
        if (giftShow == Show::FailInsideCall) {
            sendState(cb, AD_SHOW_FAIL);
            return true;
        }
        cbGiftShow = std::move(cb);
        if (giftShow == Show::Close) {
            answer([this] { sendState(cbGiftShow, AD_SHOW); });
            answer([this] { end(cbGiftShow, {AD_REWARD_OK, AD_CLOSE}, false); }, closeAfter);
        } else if (giftShow == Show::FailShow) {
            answer([this] { end(cbGiftShow, {AD_REWARD_FAIL, AD_SHOW_FAIL}, false); });
        }
        return true;
    }

private:
    /// Delivers an answer the way a network does: posted to the main-loop queue, from a
    /// worker thread when scripted so.
    void answer(std::function<void()> fn, float delay = -1) {
        float d = delay < 0 ? answerDelay : delay;
        auto post = [fn = std::move(fn), d] { AdsProcessCB::Instance().Enqueue(fn, d); };
        if (fromThread)
            std::thread(post).join();
        else
            post();
    }
    void end(AdCallBack& slot, std::initializer_list<AD_State> states, bool full) {
        AdCallBack cb = std::move(slot);
        slot = nullptr;
        for (AD_State s : states)
            sendState(cb, s);
        full ? onFullClose() : onGiftClose();
    }
};

}  // namespace adstest
