// Random play over the whole game: keys, taps anywhere and on buttons, trips to the
// background, window resizes and relaunches, with adverts that fill, fail to show and
// never load in turn. After every stretch the player must be able to get back to the
// menu by the real buttons, and find game time running and the sound on there.
//
// The normal run plays a few minutes of game time. BM_SOAK_SECONDS sets the length (two
// hours: 7200) and BM_SOAK_SEED the seed, so that a long run under the sanitizers is
// this same test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/GameHarness.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/screens/PopupManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "platform/OpenUrl.h"
#include "platform/desktop/DesktopAdmobPlugin.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "platform/desktop/PretendAdScreen.h"
#include "sdk/core/SDKManager.h"
#include "sdk/core/SdkPopups.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/menu/MainScreenCtl.h"

namespace brick::test {
namespace {

using namespace Drevak;

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtod(v, nullptr) : fallback;
}

bool shown(const eng::Component* c) {
    return c && c->object().activeInHierarchy();
}

const char* const kAdModes[] = {"fill", "failShow", "none"};

/// The names of the buttons that close a window, the one that leads to the menu first.
/// Each entry after a space, for a report line.
template <class List>
std::string spaced(const List& list) {
    std::string s;
    for (auto& e : list)
        s += " " + e;
    return s;
}

const char* const kWayOut[] = {"Home", "Close", "NoThanks", "Back", "OK", "Ok", "Claim"};

/// The buttons that offer something for watching an advert.
const std::set<std::string> kAdOffers = {"Ad", "Ads", "Watch", "Revive", "Spin"};

/// The keys a player's keyboard reaches the game with, and a few it ignores.
const eng::Key kKeys[] = {eng::Key::Left, eng::Key::Right, eng::Key::Up,     eng::Key::Down,
                          eng::Key::A,    eng::Key::D,     eng::Key::Space,  eng::Key::LeftShift,
                          eng::Key::F,    eng::Key::R,     eng::Key::Escape, eng::Key::Return};

struct WindowSize {
    int w, h;
};
const WindowSize kSizes[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {800, 600}, {720, 1280}, {1920, 1080}};

class Soak {
public:
    explicit Soak(uint64_t seed) : rng_(seed), h_(seed) {
        plat::setUrlOpener("true");  // links the player taps open nothing on this machine
        h_.closesAdverts = false;    // the player meets every advert and must find its Close
    }
    ~Soak() {
        plat::waitForUrlOpeners();
        plat::setUrlOpener("xdg-open");
    }

    GameHarness& harness() { return h_; }

    /// Plays at random for this much game time.
    void stretch(double seconds) {
        double end = gameSeconds_ + seconds;
        while (gameSeconds_ < end)
            step();
    }

    /// Presses the real buttons a player would to reach the menu: an advert's close
    /// button, popups' Home, Close and No-thanks buttons, the HUD's pause button. Returns
    /// what stood in the way when the menu was not reached.
    std::string backToMenu() {
        for (int k : held_)
            h_.release(eng::Key(k));
        held_.clear();
        std::string last;
        for (int attempt = 0; attempt < 60; ++attempt) {
            last = where();
            if (last == "menu") return {};
            auto& ad = plat::PretendAdScreen::of(h_.world());
            if (ad.fullScreenShowing()) {
                eng::SceneObject* close = ad.closeButton();
                if (close && close->activeInHierarchy())
                    tapRect(close->get<eng::UiRect>());
                else
                    play(0.5);
                continue;
            }
            if (splashUp()) {
                play(0.5);
                continue;
            }
            if (eng::UiButton* b = popupWayOut()) {
                tapButton(b);
                play(0.6);
                continue;
            }
            auto* hud = PlayScreenCtl::CheckInstance();
            if (!topPopup() && shown(hud) && hud->ButtonSetting && shown(hud->ButtonSetting.get()) &&
                hud->ButtonSetting->isInteractable()) {
                tapButton(hud->ButtonSetting.get());
                play(0.6);
                continue;
            }
            play(0.5);  // a popup opening or closing, a level's end sequence
        }
        return last;
    }

    /// What is wrong with the menu the player stands on: time stopped, the sound off.
    std::string menuFaults() {
        std::string faults;
        if (h_.world().timeScale() <= 0)
            faults += " time scale " + std::to_string(h_.world().timeScale()) + ";";
        double before = h_.world().time().time;
        play(0.5);
        if (h_.world().time().time - before < 0.25) faults += " game time does not advance;";
        if (SoundManager* s = SoundManager::Instance()) {
            auto* audio = h_.engine().service<eng::Audio>();
            if (s->IsEnable() && s->IsEnableEffect() && audio->listenerVolume() <= 0)
                faults += " the sound is left muted;";
            eng::AudioSource* music = s->_soundBG.get();
            if (s->IsEnable() && s->IsEnableMusic() && music && music->isPaused())
                faults += " the music is left paused;";
        } else {
            faults += " no sound hub;";
        }
        return faults;
    }

    double gameSeconds() const { return gameSeconds_; }
    /// The last things the player did, oldest first.
    std::string log() const { return spaced(log_); }
    int relaunches() const { return relaunches_; }
    int taps() const { return taps_; }
    int levels() const { return levels_; }
    int rewardedAdverts() const { return rewarded_; }
    int interstitials() const { return interstitials_; }
    /// The popups the player came across.
    std::string popupsSeen() const { return spaced(seen_); }

private:
    void step() {
        auto& ad = plat::PretendAdScreen::of(h_.world());
        if (ad.fullScreenShowing() && !adUp_) ++(ad.countdownLeft() > 0 ? rewarded_ : interstitials_);
        adUp_ = ad.fullScreenShowing();
        for (eng::UiButton* b : waysOut()) {
            eng::SceneObject* window = b->object().parent();
            while (window && window->name() == "Panel")
                window = window->parent();
            if (window) seen_.insert(window->name());
        }
        if (GameplayCtrl* c = GameplayCtrl::Instance(); c && c->getStateGame() == GS_PLAYING) {
            if (!inLevel_) ++levels_;
            inLevel_ = true;
        } else if (shown(MainScreenCtl::CheckInstance())) {
            inLevel_ = false;
        }
        std::uniform_int_distribution<int> pick(0, 99);
        int r = pick(rng_);
        if (r < 40) {
            tapSomeButton();
        } else if (r < 55) {
            tapAnywhere();
        } else if (r < 80) {
            keys();
        } else if (r < 88) {
            play(seconds(0.5, 4));
        } else if (r < 93) {
            background();
        } else if (r < 97) {
            resize();
        } else if (r < 99) {
            relaunch();
        } else {
            // A stretch of the game left to run on its own: level timers, adverts' countdowns.
            play(seconds(5, 20));
        }
    }

    double seconds(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

    /// Frames of 1/60 s. The pretend advert SDKs answer on threads of their own, as a
    /// phone's do; each frame waits for their answers so that a seed plays the same way.
    void play(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) {
            if (auto* ads = plat::DesktopAds::current()) ads->max().flush();
            plat::DesktopAdmobPlugin::flushAll();
            h_.advance(1.0 / 60);
        }
        gameSeconds_ += s;
    }

    void tapAt(glm::vec2 p) {
        ++taps_;
        h_.tap(p);
        gameSeconds_ += 0.1;
    }

    void tapRect(eng::UiRect* rect) {
        if (!rect) return;
        layOut();
        eng::PixelRect r = rect->screenRect();
        tapAt({r.x + r.w / 2, r.y + r.h / 2});
    }
    void tapButton(eng::UiButton* b) { tapRect(b->object().get<eng::UiRect>()); }

    /// Without a window the screens are laid out when a frame is drawn.
    void layOut() { h_.engine().service<eng::Renderer>()->drawFrame(); }

    void tapSomeButton() {
        std::uniform_int_distribution<int> pick(0, 99);
        std::vector<eng::UiButton*> buttons;
        for (eng::UiButton* b : h_.world().findObjectsOfType<eng::UiButton>())
            if (b->isInteractable() && b->object().get<eng::UiRect>()) buttons.push_back(b);
        if (buttons.empty()) return tapAnywhere();
        eng::UiButton* b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng_)];
        // The menu has many buttons and one Play: favour it, so that much of the time goes
        // to the levels.
        auto* menu = MainScreenCtl::CheckInstance();
        if (shown(menu) && menu->ButtonPlay &&
            std::find(buttons.begin(), buttons.end(), menu->ButtonPlay.get()) != buttons.end() &&
            pick(rng_) < 30)
            b = menu->ButtonPlay.get();
        // And the offers of a rewarded advert, so that adverts come often.
        for (eng::UiButton* offer : buttons)
            if (kAdOffers.count(offer->object().name()) && pick(rng_) < 25) b = offer;
        note("tap " + b->object().name());
        tapButton(b);
        play(seconds(0.1, 1.5));
    }

    void tapAnywhere() {
        tapAt({float(seconds(0, size_.w)), float(seconds(0, size_.h))});
        play(seconds(0.05, 0.5));
    }

    void keys() {
        std::uniform_int_distribution<size_t> which(0, std::size(kKeys) - 1);
        for (int n = std::uniform_int_distribution<int>(1, 3)(rng_); n > 0; --n) {
            int k = int(kKeys[which(rng_)]);
            if (std::find(held_.begin(), held_.end(), k) != held_.end()) {
                h_.release(eng::Key(k));
                std::erase(held_, k);
            } else {
                h_.press(eng::Key(k));
                held_.push_back(k);
            }
        }
        play(seconds(0.05, 1.5));
    }

    void background() {
        note("background");
        h_.input().appFocus(false);
        play(seconds(0.1, 3));
        h_.input().appFocus(true);
        play(seconds(0.1, 0.5));
    }

    void resize() {
        size_ = kSizes[std::uniform_int_distribution<size_t>(0, std::size(kSizes) - 1)(rng_)];
        note("resize " + std::to_string(size_.w) + "x" + std::to_string(size_.h));
        h_.input().windowResized(size_.w, size_.h);
        play(0.1);
    }

    void relaunch() {
        const char* ads = kAdModes[relaunches_++ % std::size(kAdModes)];
        note(std::string("relaunch(ads ") + ads + ")");
        std::ofstream(h_.dataDir() / "device.json") << R"({"ads": ")" << ads << R"("})";
        held_.clear();
        h_.relaunch();
        h_.input().windowResized(size_.w, size_.h);
        play(seconds(0.5, 6));
    }

    void note(std::string what) {
        log_.push_back(std::move(what));
        if (log_.size() > 40) log_.pop_front();
    }

    bool splashUp() {
        orvex::sdk::SDKManager* sdk = orvex::sdk::SDKManager::Instance();
        return sdk && shown(sdk->splashLoadingCtr.get());
    }

    GamePlugins::BasePopup* topPopup() {
        auto* pm = GamePlugins::PopupManager::CheckInstance();
        if (!pm) return nullptr;
        auto& s = pm->stack();
        for (auto it = s.rbegin(); it != s.rend(); ++it)
            if (shown(it->get())) return it->get();
        return nullptr;
    }

    /// The shown buttons that lead out of a window over the menu or the level: popups
    /// of the popup stack and the menu's own panels alike.
    std::vector<eng::UiButton*> waysOut() {
        std::vector<eng::UiButton*> out;
        for (eng::UiButton* b : h_.world().findObjectsOfType<eng::UiButton>())
            for (const char* name : kWayOut)
                if (b->object().name() == name) out.push_back(b);
        return out;
    }

    /// Whether a tap on the button's middle reaches it, not a panel drawn over it.
    bool reachable(eng::UiButton* b) {
        auto* rect = b->object().get<eng::UiRect>();
        auto* events = h_.engine().service<eng::UiEventSystem>();
        if (!rect || !events) return false;
        layOut();
        eng::PixelRect r = rect->screenRect();
        eng::SceneObject* hit = events->raycast({r.x + r.w / 2, r.y + r.h / 2});
        return hit && (hit == &b->object() || hit->isDescendantOf(&b->object()));
    }

    /// The button to press to leave: the top popup's first, then any other window's, the
    /// menu-bound one first and the one drawn last (on top) among equals; only one a tap
    /// reaches, as a player presses what is on top.
    eng::UiButton* popupWayOut() {
        std::vector<eng::UiButton*> all = waysOut();
        GamePlugins::BasePopup* top = topPopup();
        for (int pass = 0; pass < 2; ++pass)
            for (const char* name : kWayOut)
                for (auto it = all.rbegin(); it != all.rend(); ++it) {
                    eng::UiButton* b = *it;
                    if (b->object().name() != name || !b->isInteractable() || !reachable(b)) continue;
                    if (pass == 0 && !(top && b->object().getInParent<GamePlugins::BasePopup>() == top))
                        continue;
                    return b;
                }
        return nullptr;
    }

    /// Where the player stands, for the report.
    std::string where() {
        std::string w;
        if (plat::PretendAdScreen::of(h_.world()).fullScreenShowing()) w += " advert on screen;";
        if (splashUp()) w += " splash;";
        if (GamePlugins::BasePopup* p = topPopup()) w += " popup " + p->object().name() + ";";
        for (eng::UiButton* b : waysOut())
            w += " " + b->object().path() + (b->isInteractable() ? "" : " (not interactable)") + ";";
        if (GameplayCtrl* c = GameplayCtrl::Instance(); c && c->getStateGame() != GS_FIRST)
            w += " level state " + std::to_string(int(c->getStateGame())) + ";";
        if (!shown(MainScreenCtl::CheckInstance())) w += " menu not shown;";
        return w.empty() ? "menu" : w;
    }

    std::mt19937_64 rng_;
    GameHarness h_;
    WindowSize size_{1280, 720};
    std::vector<int> held_;
    double gameSeconds_ = 0;
    int relaunches_ = 0, taps_ = 0, levels_ = 0;
    int rewarded_ = 0, interstitials_ = 0;
    bool inLevel_ = false, adUp_ = false;
    std::set<std::string> seen_;
    std::deque<std::string> log_;
};

TEST(Soak, RandomPlayAlwaysLeavesAWayBackToAMenuWithTimeAndSound) {
    const double total = envNumber("BM_SOAK_SECONDS", 180);
    const auto seed = uint64_t(envNumber("BM_SOAK_SEED", 20261229));
    constexpr double kStretch = 30;
    Soak soak(seed);
    soak.harness().pastSplash();
    int stretches = 0;
    while (soak.gameSeconds() < total) {
        soak.stretch(kStretch);
        ++stretches;
        std::string stuck = soak.backToMenu();
        ASSERT_EQ(stuck, "") << "seed " << seed << ", stretch " << stretches << " at " << soak.gameSeconds()
                             << " s: no way back to the menu; stuck with" << stuck
                             << "\nplayed:" << soak.log();
        std::string faults = soak.menuFaults();
        ASSERT_EQ(faults, "") << "seed " << seed << ", stretch " << stretches << " at " << soak.gameSeconds()
                              << " s: back on the menu with" << faults << "\nplayed:" << soak.log();
    }
    std::printf(
        "soak: seed %llu, %.0f s of game time in %d stretches, %d taps, %d relaunches, %d levels "
        "played, %d rewarded adverts and %d interstitials shown; windows:%s\n",
        static_cast<unsigned long long>(seed), soak.gameSeconds(), stretches, soak.taps(), soak.relaunches(),
        soak.levels(), soak.rewardedAdverts(), soak.interstitials(), soak.popupsSeen().c_str());
}

}  // namespace
}  // namespace brick::test
