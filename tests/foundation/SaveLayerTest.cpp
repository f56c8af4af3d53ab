/*
 * Tests the stored player data: defaults, plain keys, coin, heart and gold changes, and the level
 * times. Values go in through DataManager, GameRes and PlayerPrefsUtil and are checked through
 * their getters or straight in prefs(), so both routes must agree on the key names. Handlers on
 * the change events read the stored value back during the event, which pins the order: announce
 * first, store second. Events, times and the reporter are static, so a relaunch or an explicit
 * reset ends their use.
 */
#include "AppHarness.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/save/PlayerPrefsUtil.h"

using namespace Drevak;
using orvex::sdk::GameRes;
using orvex::sdk::PlayerPrefsBase;
using orvex::sdk::PlayerPrefsUtil;
using orvex::sdk::ResourceAttribution;

namespace {

/// Records what the SDK would be told of resource changes.
struct Reports : orvex::sdk::ResourceReporter {
    struct Attribution {
        ResourceAttribution name;
        std::vector<std::pair<std::string, std::string>> params;
    };
    struct Resource {
        int lv;
        std::string flow, item;
        int id;
        std::string currency;
        int amount, before, after;
        std::string des;
    };
    std::vector<Attribution> attributions;
    std::vector<Resource> resources;
    // Copies the pairs, so they can still be compared after the reporting call has returned.
    void LogEvent(ResourceAttribution n, const std::vector<std::pair<std::string, std::string>>& p) override {
        attributions.push_back({n, p});
    }
    void logResource(int lv, const std::string& flow, const std::string& item, int id,
                     const std::string& currency, int amount, int before, int after,
                     const std::string& des) override {
        resources.push_back({lv, flow, item, id, currency, amount, before, after, des});
    }
};

class SaveLayer : public foundation_test::AppHarness {
protected:
    // baseCoin is assigned only after add() has returned, so it can serve as the default balance
    // just for reads made later than that.
    DataManager* dataManager(int baseCoin = 0) {
        eng::SceneObject* o = world().create("Data");
        auto* d = o->add<DataManager>();
        d->baseCoin = baseCoin;
        return d;
    }
};

TEST_F(SaveLayer, FreshInstallReadsEveryDefault) {
    EXPECT_EQ(PlayerPrefsUtil::AudioSetting(), 1);
    EXPECT_EQ(PlayerPrefsUtil::SoundFxSetting(), 1);
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 1);
    EXPECT_EQ(PlayerPrefsUtil::VibrateSetting(), 1);
    EXPECT_EQ(PlayerPrefsUtil::is_show_rate(), 0);
    EXPECT_EQ(GameRes::Level(), 1);
    EXPECT_EQ(GameRes::Theme(), 0);
    EXPECT_EQ(GameRes::Heart(), 4);
    EXPECT_EQ(GameRes::Gold(), 0);

    // No coin has been stored yet, so the 250 comes from the component's baseCoin and not from
    // prefs.
    DataManager* d = dataManager(250);
    EXPECT_EQ(d->coin(), 250);
    EXPECT_EQ(d->playerLevel(), 1);
    EXPECT_EQ(d->playerMaxHp(), 50);
    EXPECT_EQ(d->playerDamage(), 10);
    EXPECT_EQ(d->playerUpgradePrice(), 300);
    EXPECT_EQ(d->currentSkin(), "Base");
    EXPECT_EQ(d->currentTrySkin(), "");
    EXPECT_TRUE(d->IsUnlockSkin("Base"));  // owned before its key exists
    EXPECT_FALSE(prefs().hasKey("Skin_Base"));
    // The first frame writes the key of the base skin: hasKey is false before it, and the stored
    // value is 1 after it.
    frame();
    EXPECT_EQ(prefs().getInt("Skin_Base"), 1);
    EXPECT_FALSE(d->IsUnlockSkin("Knight"));
    d->UnlockSkin("Knight");
    EXPECT_TRUE(d->IsUnlockSkin("Knight"));
}

TEST_F(SaveLayer, KeysAndValuesAreStoredPlain) {
    PlayerPrefsUtil::setVibrateSetting(0);
    // The fallback of 1 differs from the expected 0, so a missing or renamed key would fail here
    // instead of passing by luck.
    EXPECT_EQ(prefs().getInt("key_config_vibrate", 1), 0);
    // Written past the accessor: -2 comes back unchanged, so the getter does not clamp the setting
    // to 0 or 1.
    prefs().setInt("key_config_vibrate", -2);
    EXPECT_EQ(PlayerPrefsUtil::VibrateSetting(), -2);

    PlayerPrefsBase::Instance().setString("mem_name_player", "Ada");
    EXPECT_EQ(prefs().getString("mem_name_player"), "Ada");
    PlayerPrefsBase::Instance().setFloat("f", 0.5f);
    EXPECT_EQ(prefs().getFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefsBase::Instance().getKey("game_res_level"), "game_res_level");
}

TEST_F(SaveLayer, ProgressIsKeptAcrossARelaunch) {
    // Both launches pass onDisk, so the second one can read what the first one saved.
    relaunch(/*onDisk=*/true);
    DataManager* d = dataManager();
    d->AddCoin(120, 0, "finish_level");
    d->setCurrentSkin("Pirate");
    GameRes::setLevel(7);
    PlayerPrefsUtil::setMusicSetting(0);
    frame();

    relaunch(true);
    // The component made before the relaunch belongs to the old world, so a new one is needed. Its
    // baseCoin is 0, so the 120 below can only come from the store.
    d = dataManager();
    EXPECT_EQ(d->coin(), 120);
    EXPECT_EQ(d->currentSkin(), "Pirate");
    EXPECT_EQ(GameRes::Level(), 7);
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 0);
}

TEST_F(SaveLayer, CoinChangeIsAnnouncedBeforeItIsStoredWithNoFloor) {
    DataManager* d = dataManager(200);
    int storedDuringEvent = -1;
    std::vector<std::tuple<int, int, float>> events;
    DataManager::OnAddCoin().add([&](int o, int n, float delay) {
        // Reading the balance inside the handler shows the order: it is still the old 200 while
        // the event already carries the new value.
        storedDuringEvent = d->coin();
        events.emplace_back(o, n, delay);
    });
    // 200 - 300 gives -100. The handler gets 200, -100 and the delay as passed, and the negative
    // balance is stored without being raised to 0.
    d->AddCoin(-300, 0.5f, "skin");
    EXPECT_EQ(storedDuringEvent, 200);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_tuple(200, -100, 0.5f));
    EXPECT_EQ(d->coin(), -100);
}

TEST_F(SaveLayer, CoinHandlersDieWithTheirOwnerAndWithTheApp) {
    DataManager* d = dataManager();
    eng::SceneObject* bar = world().create("CoinBar");
    int calls = 0;
    // The handler is tied to the bar. Destroying the bar drops it, so the second AddCoin leaves
    // the count at 1.
    DataManager::OnAddCoin().add(bar, [&](int, int, float) { ++calls; });
    d->AddCoin(5, 0, "");
    world().destroyNow(bar);
    d->AddCoin(5, 0, "");
    EXPECT_EQ(calls, 1);

    // This handler has no owner and holds a reference to a local. The event is static, so the
    // relaunch must empty it or the handler would outlive the test.
    DataManager::OnAddCoin().add([&](int, int, float) { ++calls; });
    relaunch();
    EXPECT_EQ(DataManager::OnAddCoin().count(), 0u);
}

TEST_F(SaveLayer, CountersHoldAtTheIntRangeInsteadOfWrapping) {
    DataManager* d = dataManager(2'000'000'000);
    // The sum would be 4,000,000,000, past the int maximum of 2,147,483,647, so the balance stops
    // at that maximum.
    d->AddCoin(2'000'000'000, 0, "");
    EXPECT_EQ(d->coin(), std::numeric_limits<int>::max());
    EXPECT_TRUE(GameRes::AddGold(std::numeric_limits<int>::max(), "", false, 0));
    // Gold is already at the maximum: the add still answers true, and the value stays where it is.
    EXPECT_TRUE(GameRes::AddGold(1, "", false, 0));
    EXPECT_EQ(GameRes::Gold(), std::numeric_limits<int>::max());
    // A fresh install has 4 hearts, so adding the int minimum ends far below zero and the answer
    // is no.
    EXPECT_FALSE(GameRes::isAddHeart(std::numeric_limits<int>::min()));
}

TEST_F(SaveLayer, TwoUpgradesFromAFreshInstall) {
    DataManager* d = dataManager();
    // The first argument raises max HP and the second raises damage: 50 + 20 + 30 = 100 and 10 + 5
    // + 5 = 20. Each call adds one level, from 1 to 3.
    d->UpgradePlayer(20, 5);
    d->UpgradePlayer(30, 5);
    EXPECT_EQ(d->playerLevel(), 3);
    EXPECT_EQ(d->playerMaxHp(), 100);
    EXPECT_EQ(d->playerDamage(), 20);
    EXPECT_EQ(d->playerUpgradePrice(), 1500);
}

TEST_F(SaveLayer, HeartOverspendFloorsAtZeroAndReportsWhatWasStored) {
    Reports reports;
    GameRes::setReporter(&reports);
    GameRes::setLevel(9);
    prefs().setInt("game_res_heart", 3);
    EXPECT_FALSE(GameRes::isAddHeart(-5));
    // Only 3 hearts are there, so spending 5 answers false and yet takes effect: 0 is stored, and
    // the report carries the -3 really taken, not the -5 asked for.
    EXPECT_FALSE(GameRes::AddHeart(-5, "revive", true, 0));
    EXPECT_EQ(GameRes::Heart(), 0);

    ASSERT_EQ(reports.attributions.size(), 1u);
    EXPECT_EQ(reports.attributions[0].name, ResourceAttribution::ResSpend);
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(reports.attributions[0].params, (P{{"heart", "-3"}, {"des", "revive"}}));
    ASSERT_EQ(reports.resources.size(), 1u);
    const auto& r = reports.resources[0];
    EXPECT_EQ(std::tie(r.lv, r.flow, r.item, r.id, r.currency),
              std::make_tuple(9, "sink", "heart", 3, "heart"));
    EXPECT_EQ(std::tie(r.amount, r.before, r.after, r.des), std::make_tuple(-3, 3, 0, "revive"));

    // A gain through the data component: reported, at once.
    DataManager* d = dataManager();
    d->AddHeart(2, "daily_reward");
    EXPECT_EQ(GameRes::Heart(), 2);
    ASSERT_EQ(reports.resources.size(), 2u);
    EXPECT_EQ(reports.attributions[1].name, ResourceAttribution::ResGet);
    EXPECT_EQ(reports.resources[1].flow, "source");
    EXPECT_EQ(reports.resources[1].after, 2);

    // Unlogged adds report nothing; gold and crystal name their own item.
    GameRes::AddHeart(1, "", false, 0);
    // The unlogged heart above adds no entry, so this crystal is the third resource report, at
    // index 2.
    GameRes::AddCrystal(4, "shop", true, 0);
    ASSERT_EQ(reports.resources.size(), 3u);
    EXPECT_EQ(std::tie(reports.resources[2].item, reports.resources[2].id), std::make_tuple("crystal", 2));
    EXPECT_EQ(GameRes::Crystal(), 4);
    // The reporter is a local of this test, so it is taken out before it goes out of scope.
    GameRes::setReporter(nullptr);
}

TEST_F(SaveLayer, GoldAddAnnouncesBeforeStoring) {
    GameRes::setGold(10);
    int storedDuringEvent = -1;
    std::tuple<int, int, float> seen;
    GameRes::OnAddGold().add([&](int o, int n, float d) {
        storedDuringEvent = GameRes::Gold();
        seen = {o, n, d};
    });
    EXPECT_TRUE(GameRes::AddGold(15, "", false, 2.0f));
    // Lets more than the 2 s delay pass. The handler is told a delay of 0, not 2, and sees 10 to
    // 25 while Gold() still reads 10.
    advance(2.5f);
    EXPECT_EQ(storedDuringEvent, 10);
    EXPECT_EQ(seen, std::make_tuple(10, 25, 0.0f));
    EXPECT_EQ(GameRes::Gold(), 25);
}

TEST_F(SaveLayer, DelayedHeartAddWaitsForGameTime) {
    // The answer comes at once, while the hearts change only when 1.5 s of game time have gone by.
    EXPECT_TRUE(GameRes::AddHeart(2, "", false, 1.5f));
    advance(1.4f);
    EXPECT_EQ(GameRes::Heart(), 4);
    // With the time scale at 0 these 3 s do not count. The wait resumes from 1.4 s, and the last
    // 0.2 s take it to 1.6, past the 1.5 needed.
    world().setTimeScale(0);
    advance(3);
    EXPECT_EQ(GameRes::Heart(), 4);
    world().setTimeScale(1);
    advance(0.2f);
    EXPECT_EQ(GameRes::Heart(), 6);

    // A delayed overspend answers that it would not pass, and floors when it runs.
    EXPECT_FALSE(GameRes::AddHeart(-10, "", false, 0.5f));
    EXPECT_EQ(GameRes::Heart(), 6);
    advance(1);
    EXPECT_EQ(GameRes::Heart(), 0);
}

TEST_F(SaveLayer, PlayTimerTimesFromTheClock) {
    GameRes::endLevel();
    EXPECT_EQ(GameRes::timeEndGame(), 0);
    clock->set(5'000);
    // The accessor gives a writable reference. A value other than 0 is put in so that the reset by
    // startLevel can be seen.
    GameRes::duarationPlayLv() = 3;
    GameRes::startLevel();
    EXPECT_EQ(GameRes::timeStartGame(), 5'000);
    EXPECT_EQ(GameRes::duarationPlayLv(), 0);
    clock->advance(1'234);
    GameRes::endLevel();
    EXPECT_EQ(GameRes::timeEndGame(), 6'234);
    // The level times are held in memory only for the running app, so a relaunch brings the start
    // time back to 0.
    relaunch();
    EXPECT_EQ(GameRes::timeStartGame(), 0);
}

}  // namespace
