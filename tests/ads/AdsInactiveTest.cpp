/*
 * Runs the ads controller over the adapters with ids 1, 2, 3 and 7, first beside a live adapter
 * and then alone. Beside a live one they are left out of the show lists; alone they answer each
 * load with a single failure. Both tests register them through addInactive before start reads the
 * step string.
 */
#include <gtest/gtest.h>

#include "ads/AdapterFixture.h"
#include "ads/adapters/inactive/AdsInactive.h"
#include "ads/adapters/max/AdsMax.h"

using namespace adstest;

namespace {
class InactiveAds : public AdapterFixture {
public:
    void addInactive() {
        adapter<AdsFB>(1);
        adapter<AdsNubra>(2);
        adapter<AdsIron>(3);
        mopub = adapter<AdsMoPub>(7);
    }
    AdsMoPub* mopub = nullptr;
};
}  // namespace

TEST_F(InactiveAds, ALiveAdapterKeepsThemOutOfEveryList) {
    addInactive();
    adapter<AdsMax>(6, [](AdsMax& a) { a.android_full_id = "max-full-unit"; });
    // Five ids follow cir: and only 6 stays. The re: part names just 1 and 2, so the fallback list
    // ends up empty instead of borrowing 6.
    start("cir:1,2,3,7,6#re:1,2");
    ASSERT_EQ(ads->listStepShowFullCircle.size(), 1u);
    EXPECT_EQ(ads->listStepShowFullCircle[0]->adsType, 6);
    EXPECT_TRUE(ads->listStepShowFullRe.empty());
}

TEST_F(InactiveAds, AloneTheyFailEveryRequestAtOnce) {
    addInactive();
    start("cir:1,2,3,7#re:");
    StateLog full, gift;
    ads->loadFull4ThisTurn(false, 5, false, full.cb());
    ads->loadGift4ThisTurn(5, gift.cb());
    settle();
    EXPECT_EQ(full.states, std::vector<AD_State>{AD_LOAD_FAIL});
    EXPECT_EQ(gift.states, std::vector<AD_State>{AD_LOAD_FAIL});
    StateLog shown;
    EXPECT_FALSE(ads->showFull(false, 5, false, false, "win_level", false, false, shown.cb()));
    ads->showBanner(BOTTOM, 0, 0);
    run(0.5);
    EXPECT_EQ(host->count("ErrShowBanner"), 1);  // every listed adapter failed
    EXPECT_FALSE(screen().bannerVisible());

    StateLog direct;
    mopub->loadFull(false, direct.cb());
    EXPECT_EQ(direct.states, std::vector<AD_State>{AD_LOAD_FAIL});
    EXPECT_TRUE(mopub->isWaitLoadFull);
}
