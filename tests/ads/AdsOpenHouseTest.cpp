/*
 * Tests the house open ad from its stored text record up to what appears on screen. A record and a
 * show budget are written to the preferences, loadMyOpenAds reads them, and showMyOpenAds either
 * plays a cached creative through the player bridge or opens a static popup. The bridge reports
 * through static callback lists that outlive a single test, so the fixture subscribes and clears
 * them itself. A creative loads on the player's thread, so its result has to be waited for.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdapterFixture.h"
#include "ads/AdsSetup.h"
#include "ads/openads/MyAdsOpenBridge.h"
#include "ads/openads/MyOpenAdsHouse.h"
#include "ads/openads/MyOpenAdsOb.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationSetup.h"
#include "ui/hud/GameUiTypes.h"

using namespace adstest;

TEST(HouseOpenAdRecord, RoundTripKeepsCommasAndTheStoreLink) {
    MyOpenAdsOb ob;
    ob.idOb = 7;
    ob.status = 1;
    ob.countShow = 3;
    ob.isStatic = 1;
    // Commas separate the fields of the record, so the comma in this link, like those in the
    // position and the store link, would cut the value short if written unescaped. The percent
    // sign in the store link checks that the escape character itself survives.
    ob.linkAds = "https://h.test/open.png?size=720,1280";
    ob.btNo = "https://h.test/no.png";
    ob.posBtNo = "10,20,64,64";
    ob.linkStore = "https://h.test/store?a=1,b=2%";
    MyOpenAdsOb back;
    ASSERT_TRUE(back.fromString(ob.ToString()));
    EXPECT_EQ(back.idOb, 7);
    EXPECT_EQ(back.linkAds, ob.linkAds);
    EXPECT_EQ(back.btNo, ob.btNo);
    EXPECT_EQ(back.posBtNo, ob.posBtNo);
    EXPECT_EQ(back.linkStore, ob.linkStore);
    ASSERT_TRUE(back.getPosBtNo().has_value());
    EXPECT_EQ((*back.getPosBtNo())[2], 64);
}

TEST(HouseOpenAdRecord, TextOfTheEarlierFormStillReads) {
    MyOpenAdsOb ob;
    ASSERT_TRUE(ob.fromString("id:5,sta:1,cou:2,play:0,stic:1,link:https://h.test/a%2Cb.png,pno:1,2,3,4"));
    EXPECT_EQ(ob.idOb, 5);
    EXPECT_EQ(ob.status, 1);
    EXPECT_EQ(ob.countShow, 2);
    EXPECT_EQ(ob.isStatic, 1);
    EXPECT_EQ(ob.linkAds, "https://h.test/a%2Cb.png") << "no unescaping without the marker";
    // Without the marker a value ends at the first comma, so 1,2,3,4 is read as 1.
    EXPECT_EQ(ob.posBtNo, "1");
    MyOpenAdsOb none;
    // A record with too few fields is rejected, and so is one whose last field has a name but no
    // value.
    EXPECT_FALSE(none.fromString("id:5,sta:1"));
    EXPECT_FALSE(none.fromString("id:5,sta:1,cou:2,play:0,stic"));
}

namespace {

class HouseOpenAd : public AdapterFixture {
public:
    HouseOpenAd() {
        // The bridge has to be in the scene before it is used, since the tests reach it through
        // Instance.
        root->world().create("Player", root)->add<MyAdsOpenBridge>();
        house.addCbMyOpenAds();
    }
    ~HouseOpenAd() override {
        // The lists are static while the house belongs to this fixture. Callbacks left behind
        // would call into a destroyed object during the next test.
        MyAdsOpenBridge::onLoaded.clear();
        MyAdsOpenBridge::onLoadFail.clear();
        MyAdsOpenBridge::onOpen.clear();
        MyAdsOpenBridge::onClose.clear();
    }
    // The budget goes both into the record and under a counter key of its own; the counter is the
    // one the tests watch fall.
    void store(int status, int budget, int isStatic = 0) {
        MyOpenAdsOb ob;
        ob.idOb = 1;
        ob.status = status;
        ob.countShow = budget;
        ob.isStatic = isStatic;
        ob.linkAds = isStatic == 1 ? "https://h.test/open.png" : "https://h.test/creative.bin";
        prefs().setString("my_open_ads_data_mem", ob.ToString());
        prefs().setInt("my_open_ads_show_count_mem", budget);
    }
    void writeCreative() {
        // An output stream creates no directories, so the parent must exist first. The temporary
        // stream closes at the end of its statement, which leaves the file complete before
        // anything loads it.
        std::filesystem::create_directories(std::filesystem::path(house.cachePath()).parent_path());
        std::ofstream(house.cachePath()) << "#!/bin/sh\necho never run\n";
    }
    void waitPlayer() {
        // The player answers on its own thread; give it up to a second.
        for (int i = 0; i < 500 && !house.isMyAdsOpenLoaded; ++i) {
            // The player's thread needs real time, which simulated frames don't give it. The frame
            // after each sleep lets the main loop take in the answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
        }
    }
    MyOpenAdsHouse house;
};

}  // namespace

TEST_F(HouseOpenAd, ACreativeShowsOnlyOnceLoadedAndEachRequestSpendsTheBudget) {
    store(1, 3);
    house.loadMyOpenAds();  // no creative in the cache and nothing to fetch it
    EXPECT_FALSE(house.showMyOpenAds());
    // A request costs one even when nothing is shown: 3 falls to 2 here, to 1 with the successful
    // show and to 0 with the one the player refuses. The last call is then turned down for lack of
    // budget.
    EXPECT_EQ(prefs().getInt("my_open_ads_show_count_mem"), 2);

    writeCreative();
    house.loadMyOpenAds();
    waitPlayer();
    ASSERT_TRUE(house.isMyAdsOpenLoaded);
    EXPECT_TRUE(house.showMyOpenAds());
    EXPECT_TRUE(screen().fullScreenShowing());
    run(0.1);

    // The player refuses (its file went away): the answer is the player's.
    std::filesystem::remove(house.cachePath());
    EXPECT_FALSE(house.showMyOpenAds());
    EXPECT_EQ(prefs().getInt("my_open_ads_show_count_mem"), 0);
    EXPECT_FALSE(house.showMyOpenAds());
}

TEST_F(HouseOpenAd, AShortPathFailsAtOnce) {
    std::vector<std::string> errors;
    MyAdsOpenBridge::onLoadFail.push_back([&](const std::string& e) { errors.push_back(e); });
    MyAdsOpenBridge::Instance()->load("a.b", true);
    // No frame has run, so the failure must be reported from inside load.
    EXPECT_EQ(errors, std::vector<std::string>{"Path not correct"});
}

TEST_F(HouseOpenAd, AStaticCampaignOpensItsPopupWhoseCloseButtonComesOnlyWhenAllowed) {
    // The popup comes from the popup framework's templates.
    Drevak::registerFoundationTypes();
    eng::registerUiTypes();
    eng::registerRenderTypes();
    eng::registerAnimationTypes();
    Drevak::registerGameUiTypes();
    registerAdsTypes();
    // Both statuses allow the popup, but only status 1 brings up its close button within 3.2 s.
    // With status 2 the tap on the ad is the way out used here.
    for (int status : {1, 2}) {
        store(status, 1, 1);
        house.loadMyOpenAds();
        ASSERT_TRUE(house.showMyOpenAds()) << status;
        eng::Ref<MyOpenAdsStaticCtrl> popup(MyOpenAdsStaticCtrl::CheckInstance());
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->isShowed);
        ASSERT_TRUE(popup->btCclose);
        EXPECT_FALSE(popup->btCclose->activeSelf());
        run(3.2);
        EXPECT_EQ(popup->btCclose->activeSelf(), status == 1) << status;
        popup->onClickAds();  // a tap closes it
        run(1);
        // Passes whether the popup object is gone or merely hidden, so the test doesn't depend on
        // how closing disposes of it.
        EXPECT_FALSE(popup && popup->isShowed) << status;
        EXPECT_FALSE(house.showMyOpenAds()) << "the budget is spent";
    }
}
