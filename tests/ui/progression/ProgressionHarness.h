#pragma once
// The whole game, driven through the progression popups' real buttons, with a settable
// clock and a scripted rewarded advert.
#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "ads/mediation/AdsHelper.h"
#include "app/GameHarness.h"
#include "engine/audio/Audio.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "foundation/save/DataManager.h"
#include "platform/desktop/PretendAdScreen.h"
#include "ui/hud/UiLinks.h"
#include "ui/menu/MainScreenCtl.h"

namespace progression_test {

using namespace Drevak;
using orvex::sdk::AD_State;

/// What the next rewarded advert does.
enum class Advert {
    Real,         ///< the app's own advert controller and the desktop's pretend advert
    Rewards,      ///< shows, rewards, closes
    ClosedEarly,  ///< shows and is closed before its reward
    Fails,        ///< accepted, then fails to show
    Missing,      ///< none is there
};

class ProgressionGame {
public:
    static constexpr int64_t kStart = 1'767'000'000'000;  ///< a Tuesday, 09:20 UTC
    static constexpr int64_t kDay = 86'400'000;

    brick::test::GameHarness h{1, kStart};
    std::vector<std::string> placements;  ///< every rewarded advert asked for

    ProgressionGame() {
        h.pastSplash();
        script();
    }
    void relaunch() {
        h.relaunch();
        h.pastSplash();
        script();
    }
    DataManager& data() { return *DataManager::Instance(); }
    template <class T>
    T& popup() {
        T* p = h.world().findObjectOfType<T>(true);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    bool shown(const eng::Component* c) const { return c && c->object().activeInHierarchy(); }
    template <class C>
    bool shown(const eng::Ref<C>& c) const {
        return c && c->object().activeInHierarchy();
    }

    /// Taps the middle of a button on the drawn screen, as a finger would.
    void tap(eng::UiButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->object().activeInHierarchy()) << button->object().path() << " is not on screen";
        drawn();
        eng::PixelRect r = button->object().get<eng::UiRect>()->screenRect();
        h.tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    template <class C>
    void tap(const eng::Ref<C>& b) {
        tap(b.get());
    }
    /// Opens a popup from the main menu's button.
    void open(eng::Ref<eng::UiButton> MainScreenCtl::*button) {
        tap(MainScreenCtl::CheckInstance()->*button);
        h.advance(0.6);
    }
    /// Whether the game's sound is on (a rewarded advert mutes it).
    bool soundOn() { return h.engine().service<eng::Audio>()->listenerVolume() > 0; }
    int coins() { return data().coin(); }
    void setCoins(int c) { h.engine().prefs().setInt("coin", c); }
    /// Lays the UI out: without a window it is placed when a frame is drawn.
    void drawn() { h.picture((h.dataDir() / "frame.png").string()); }
    void at(int64_t millis) { h.clock().set(millis); }
    void later(int64_t millis) { h.clock().advance(millis); }

    /// The next rewarded advert.
    Advert advert = Advert::Rewards;
    /// Plays the advert asked for last to its end.
    void watch() {
        for (int i = 0; i < 30 && !pending_.empty(); ++i) {
            AD_State st = pending_.front();
            pending_.pop_front();
            if (cb_) cb_(st);
            h.advance(0.05);
        }
    }
    /// Waits, giving the advert threads real time, until a real rewarded advert has loaded.
    bool realAdvertReady() {
        for (int i = 0; i < 600; ++i) {
            if (orvex::sdk::AdsHelper::Instance && orvex::sdk::AdsHelper::Instance->isGift4Show(true))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.advance(1.0 / 60);
        }
        return false;
    }
    /// Plays the real advert on screen: its countdown, then its close button, pressed.
    void watchReal() {
        auto& screen = plat::PretendAdScreen::of(h.world());
        for (int i = 0; i < 600 && !(screen.closeButton() && screen.closeButton()->activeInHierarchy());
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.advance(1.0 / 60);
        }
        ASSERT_TRUE(screen.closeButton() && screen.closeButton()->activeInHierarchy())
            << "the advert's countdown ends";
        drawn();
        eng::PixelRect r = screen.closeButton()->get<eng::UiRect>()->screenRect();
        h.tap({r.x + r.w / 2, r.y + r.h / 2});
        for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.advance(1.0 / 60);
        }
    }

private:
    void script() {
        UiLinks::get().showGift = [this](int level, std::string_view where,
                                         orvex::sdk::AdCallBack cb) -> int {
            placements.emplace_back(where);
            cb_ = cb;
            pending_.clear();
            switch (advert) {
                case Advert::Rewards:
                    pending_ = {orvex::sdk::AD_SHOW, orvex::sdk::AD_REWARD_OK, orvex::sdk::AD_CLOSE};
                    return 0;
                case Advert::ClosedEarly:
                    pending_ = {orvex::sdk::AD_SHOW, orvex::sdk::AD_CLOSE};
                    return 0;
                case Advert::Fails:
                    pending_ = {orvex::sdk::AD_REWARD_FAIL, orvex::sdk::AD_SHOW_FAIL};
                    return 0;
                case Advert::Missing:
                    return -1;
                case Advert::Real:
                    return orvex::sdk::AdsHelper::Instance
                               ? orvex::sdk::AdsHelper::Instance->showGift(level, where, std::move(cb))
                               : -2;
            }
            return -1;
        };
    }
    orvex::sdk::AdCallBack cb_;
    std::deque<AD_State> pending_;
};

}  // namespace progression_test
