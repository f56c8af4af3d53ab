#include <gtest/gtest.h>

#include <random>

#include "ads/AdapterFixture.h"
#include "ads/ScriptedAds.h"
#include "ads/adapters/admob/AdsAdmobMy.h"
#include "ads/adapters/max/AdsMax.h"

using namespace adstest;
using plat::AdsMode;

namespace {

/// One show that the controller accepted, and what its callback heard.
struct Accepted {
    bool rewarded = false;
    std::string network;  ///< what served it, as the controller recorded
    std::shared_ptr<StateLog> log;
    int ends() const { return log->count(AD_CLOSE) + log->count(AD_SHOW_FAIL); }
};

/// The real controller over the real mediation and AdMob adapters, whose desktop SDKs
/// answer on their own threads, and a scripted network answering late from worker
/// threads; every few requests the networks switch between filling, not filling,
/// failing and refusing their shows.
class AdsSoakThread : public AdapterFixture {
public:
    AdsSoakThread() {
        addAdmobBridges();
        primaryAdmob();
        mediator();
        scripted = adapter<ScriptedAds>(1, [](ScriptedAds& a) {
            a.label = "late";
            a.fromThread = true;
            a.android_full_id = "late/full";
        });
        start("cir:6,0,1#re:6,0,1");
    }

    /// Closes a rewarded advert once it offers its close button, as a player does.
    void closeWhenOffered() {
        auto& s = screen();
        if (s.fullScreenShowing() && s.countdownLeft() <= 0) s.pressClose();
    }
    void switchNetworks(std::mt19937& rng) {
        static const AdsMode modes[] = {AdsMode::Fill, AdsMode::Fill, AdsMode::None, AdsMode::FailShow};
        plat::setAdsModeOverride(modes[rng() % 4]);
        plat::DesktopAdmobPlugin::refuseShows = rng() % 5 == 0;
        static const Load loads[] = {Load::Fill, Load::Fill, Load::NoFill, Load::Wait};
        static const Show shows[] = {Show::Close, Show::FailShow, Show::Refuse, Show::RefuseButReport,
                                     Show::FailInsideCall};
        scripted->fullLoad = scripted->giftLoad = loads[rng() % 4];
        scripted->fullShow = scripted->giftShow = shows[rng() % 5];
        scripted->answerDelay = float(rng() % 40) / 100;  // up to 0.4 s late
        scripted->closeAfter = 0.2f + float(rng() % 30) / 100;
    }

    /// Who took the show just accepted: the desktop SDKs put up the pretend screen.
    std::string served() { return screen().fullScreenShowing() ? "a desktop SDK" : "the scripted network"; }

    ScriptedAds* scripted = nullptr;
};

TEST_F(AdsSoakThread, TenThousandRandomRequestsEachAcceptedShowEndsOnceAndRewardsOnlyWhenEarned) {
    constexpr int kRequests = 10'000;
    std::mt19937 rng(20261229);
    std::vector<Accepted> accepted;
    int loads = 0, shows = 0;
    for (int i = 0; i < kRequests; ++i) {
        if (i % 25 == 0) switchNetworks(rng);
        switch (rng() % 4) {
            case 0:
                ads->loadFull4ThisTurn(false, 5, false, nullptr);
                ++loads;
                break;
            case 1:
                ads->loadGift4ThisTurn(5, nullptr);
                ++loads;
                break;
            case 2: {
                auto log = std::make_shared<StateLog>();
                ++shows;
                if (ads->showFull(false, 5, false, false, "soak", true, false, log->cb()))
                    accepted.push_back({false, served(), log});
                break;
            }
            case 3: {
                auto log = std::make_shared<StateLog>();
                ++shows;
                if (ads->showGift(5, "soak", log->cb()) == 0) accepted.push_back({true, served(), log});
                break;
            }
        }
        // Time passes between requests: a frame, or long enough for the gaps between
        // adverts. The test's frames are far longer than the real time they take, so
        // each waits for what the SDK threads have to say, as a phone's second would.
        double wait = rng() % 3 == 0 ? 0.02 : 0.1 + double(rng() % 400) / 10;
        for (double t = 0; t < wait; t += 0.5) {
            max().flush();
            plat::DesktopAdmobPlugin::flushAll();
            frame(float(std::min(0.5, wait - t)));
            closeWhenOffered();
        }
    }
    // Let everything that is still on screen or in flight finish.
    plat::setAdsModeOverride(AdsMode::Fill);
    plat::DesktopAdmobPlugin::refuseShows = false;
    for (int i = 0; i < 200; ++i) {
        run(0.1);
        closeWhenOffered();
    }

    int closed = 0, failed = 0, rewards = 0;
    for (size_t k = 0; k < accepted.size(); ++k) {
        const Accepted& a = accepted[k];
        SCOPED_TRACE("accepted show " + std::to_string(k) + (a.rewarded ? " (rewarded)" : ""));
        EXPECT_EQ(a.ends(), 1) << "exactly one AD_CLOSE or AD_SHOW_FAIL; heard "
                               << ::testing::PrintToString(a.log->states) << " from " << a.network;
        int earned = a.log->count(AD_REWARD_OK);
        EXPECT_LE(earned, 1) << "no reward twice";
        if (!a.rewarded) {
            EXPECT_EQ(earned, 0) << "an interstitial pays nothing";
        }
        if (a.log->count(AD_SHOW_FAIL) > 0) {
            EXPECT_EQ(earned, 0) << "a failed show pays nothing";
        }
        closed += a.log->count(AD_CLOSE);
        failed += a.log->count(AD_SHOW_FAIL);
        rewards += earned;
    }
    EXPECT_FALSE(ads->isAdsShowing);
    EXPECT_FALSE(screen().fullScreenShowing());
    // The run must reach shows of every kind, or it proves little.
    EXPECT_GT(closed, 100);
    EXPECT_GT(failed, 50);
    EXPECT_GT(rewards, 50);
    std::printf("ads soak: %d loads, %d show requests, %zu accepted: %d closed, %d failed, %d rewards\n",
                loads, shows, accepted.size(), closed, failed, rewards);
}

}  // namespace
