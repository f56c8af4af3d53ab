/*
 * Runs levels through the game manager and the level controller and checks the game state from
 * start to result, including replay, leaving, pausing, the heal advert, coin drops, unusable maps,
 * reviving and the payout. The usual test starts the standard map with play() and steps one frame,
 * which takes the controller from GS_INITGAME to GS_PLAYING. Delayed sequences are then run out
 * with advance() and judged by what the fakes recorded.
 */
#include "gameplay/flow/FlowFixture.h"
#include "gameplay/objects/ItemCoin.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/objects/ItemHealth.h"
#include "gameplay/objects/ItemSavePoint.h"

namespace flow_test {
namespace {

using orvex::sdk::GameRes;

class LevelSession : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        writeStandardMap(1);
    }
    void play(int map = 1) { gm().PlayGame(map); }
};

TEST_F(LevelSession, StartsInInitAndPlaysFromTheLateStepWithItsPlaceholdersSpawned) {
    play();
    EXPECT_EQ(ctrl().getStateGame(), GS_INITGAME);
    frame();
    EXPECT_EQ(ctrl().getStateGame(), GS_PLAYING);
    EXPECT_EQ(ctrl().getPreviousStateGame(), GS_INITGAME);

    EXPECT_EQ(hero.resetAt, glm::vec3(2, 1, 0));
    // Coin, checkpoint, heal and door; the moving item has no template and is skipped.
    auto items = listed(objs().listItemInGame);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(logged("no template for its kind"));
    ASSERT_TRUE(objs().winDoorInMap);
    // Placed at 18 tiles, written as 576 pixels and read back as 18 units: 32 pixels make one
    // unit.
    EXPECT_FLOAT_EQ(objs().winDoorInMap->object().position().x, 18);
    for (auto* item : items)
        EXPECT_EQ(item->object().parent(), LevelManager::getInstance().currentMap.get());
    EXPECT_TRUE(analytics.has("Level_001_play"));
}

TEST_F(LevelSession, StartingAgainReturnsEverythingToThePoolAndEndsTheLevelsRoutines) {
    play();
    frame();
    auto first = listed(objs().listItemInGame);
    // The coin is the first item object in the map file, hence index 0.
    auto* coin = objs().listItemInGame[0]->object().get<ItemCoin>();
    ASSERT_TRUE(coin);
    coin->beEat();                  // returns to the pool 1.5 s later
    ctrl().mainPlayerBeKill(1.0f);  // loses 1 s later
    // Spreads its coins over about 2.2 s, so three delayed actions are pending when play()
    // restarts the level; the 4 s below outlast them.
    ctrl().CreateCoinBoss({3, 3, 0});

    play();
    frame();
    EXPECT_EQ(ctrl().getStateGame(), GS_PLAYING);
    auto second = listed(objs().listItemInGame);
    EXPECT_EQ(second.size(), 4u);
    // The same pooled objects serve the second run.
    for (auto* item : second)
        EXPECT_NE(std::find(first.begin(), first.end(), item), first.end());

    advance(4);
    EXPECT_EQ(ctrl().getStateGame(), GS_PLAYING) << "the old level's loss landed in the new one";
    EXPECT_EQ(screens.count("lose popup"), 0);
    EXPECT_EQ(listed(objs().listItemInGame).size(), 4u) << "old coin returns or boss coins landed";
    EXPECT_FALSE(coin->isBeEat) << "a pooled coin placed again must be collectable";
}

TEST_F(LevelSession, ClearingParksSpawnedObjectsInThePoolBeforeTheMapGoes) {
    play();
    frame();
    auto items = listed(objs().listItemInGame);
    // These references turn empty when their object is destroyed, so parked and destroyed items
    // can be told apart; raw pointers could not show it.
    std::vector<eng::Ref<eng::SceneObject>> objects;
    for (auto* i : items)
        objects.emplace_back(&i->object());
    gm().BackMenu(false);
    EXPECT_EQ(ctrl().getStateGame(), GS_FIRST);
    frame();
    EXPECT_FALSE(LevelManager::getInstance().currentMap);
    for (auto& o : objects) {
        ASSERT_TRUE(o) << "a pooled item was destroyed with its map";
        EXPECT_FALSE(o->activeSelf());
    }
    EXPECT_EQ(screens.count("main screen"), 1);
}

TEST_F(LevelSession, WinAndLoseAreEachAcceptedOnce) {
    struct Case {
        bool winFirst;
    };
    // The second case restarts a level that has already ended, so it also needs play() to lead out
    // of GS_GAMEOVER.
    for (Case c : {Case{true}, Case{false}}) {
        screens.calls.clear();
        play();
        frame();
        if (c.winFirst) {
            ctrl().onGameWin();
            ctrl().onGameLose();
        } else {
            ctrl().onGameLose();
            ctrl().onGameWin();
        }
        advance(5);
        EXPECT_EQ(screens.count("win popup"), c.winFirst ? 1 : 0);
        EXPECT_EQ(screens.count("lose popup"), c.winFirst ? 0 : 1);
    }
}

TEST_F(LevelSession, AnEndedLevelStaysEndedWhenThePauseMenuOrAnAdvertCloses) {
    play();
    frame();
    ctrl().onGameWin();
    gm().ResumeGame();
    EXPECT_EQ(ctrl().getStateGame(), GS_GAMEOVER);
    ctrl().switchStateGame(GS_PLAYING);  // the in-level skin pickup's advert closing
    EXPECT_EQ(ctrl().getStateGame(), GS_GAMEOVER);
    // A pause opened after the end neither revives the level nor lets a second result in.
    gm().PauseGame();
    ctrl().onGameLose();
    gm().ResumeGame();
    EXPECT_EQ(ctrl().getStateGame(), GS_GAMEOVER);
    advance(5);
    EXPECT_EQ(screens.count("win popup"), 1);
    EXPECT_EQ(screens.count("lose popup"), 0);

    // In the menu there is no level to resume, so ResumeGame must leave GS_FIRST alone.
    gm().BackMenu(false);
    gm().ResumeGame();
    EXPECT_EQ(ctrl().getStateGame(), GS_FIRST);
}

TEST_F(LevelSession, TheHealOfferPausesOnlyWhileItsAdvertIsUp) {
    struct Case {
        const char* name;
        int answer;
        std::vector<orvex::sdk::AD_State> reports;
        GAME_STATE after;
        bool removed;
    };
    using namespace orvex::sdk;
    const std::vector<Case> cases = {
        {"not shown", -1, {}, GS_PLAYING, false},
        {"rewarded and closed", 0, {AD_SHOW, AD_REWARD_OK, AD_CLOSE}, GS_PLAYING, true},
        {"failed to show", 0, {AD_SHOW_FAIL}, GS_PLAYING, false},
        {"still on screen", 0, {AD_SHOW}, GS_PAUSEGAME, false},
    };
    for (auto& c : cases) {
        play();
        frame();
        ItemHealth* heal = nullptr;
        for (auto* i : listed(objs().listItemInGame))
            if (auto* h = i->object().get<ItemHealth>()) heal = h;
        ASSERT_TRUE(heal);
        ads.giftAnswer = c.answer;
        ads.giftCb = nullptr;
        heal->beEat();
        // The pause and the mute come inside beEat() itself, before the advert reports anything.
        if (c.answer == 0) {
            EXPECT_EQ(ctrl().getStateGame(), GS_PAUSEGAME) << c.name;
            EXPECT_TRUE(sound.muted) << c.name;
        }
        for (auto r : c.reports)
            ads.giftCb(r);
        EXPECT_EQ(ctrl().getStateGame(), c.after) << c.name;
        EXPECT_EQ(sound.muted, c.after == GS_PAUSEGAME) << c.name;
        bool listedStill = false;
        for (auto* i : listed(objs().listItemInGame))
            listedStill |= i == heal;
        EXPECT_EQ(!listedStill, c.removed) << c.name;
        // Closes the advert left on screen, so its pause and mute do not outlast the case.
        if (c.after == GS_PAUSEGAME) ads.giftCb(AD_CLOSE);
    }
}

TEST_F(LevelSession, AKilledEnemyDropsZeroToSixCoinsAndABossThirty) {
    play();
    frame();
    std::set<size_t> seen;
    // If the seven counts are equally likely, the chance that 200 draws miss one is about 7 *
    // (6/7)^200, below one in a billion. Clearing first makes the size count a single drop.
    for (int i = 0; i < 200; ++i) {
        objs().clearAllItem();
        ctrl().createCoin({4, 3, 0});
        seen.insert(objs().listItemInGame.size());
    }
    EXPECT_EQ(seen, (std::set<size_t>{0, 1, 2, 3, 4, 5, 6}));

    objs().clearAllItem();
    ctrl().CreateCoinBoss({4, 3, 0});
    advance(0.1f);
    // The waits add up to 0.005 * (0 + 1 + ... + 29) = 2.175 s, so 0.1 s sees only the first few
    // coins; 2.6 s in all leaves room for waits rounded up to whole frames.
    EXPECT_LT(objs().listItemInGame.size(), 30u);
    advance(2.5f);  // waits of 0, 0.005, ... 0.145 s: about 2.2 s in all
    EXPECT_EQ(objs().listItemInGame.size(), 30u);
}

TEST_F(LevelSession, AMissingOrBrokenMapGoesBackToTheMenuWithProgressUntouched) {
    std::ofstream(std::filesystem::path(eng::assetRoot()) / "Level" / "Level 2.tmx") << "<map width=";
    // Map 2 exists but its XML breaks off; map 7 has no file. Both must fail inside PlayGame, as
    // no frame is run before the checks.
    for (int map : {2, 7}) {
        screens.calls.clear();
        int level = GameRes::Level();
        gm().PlayGame(map);
        EXPECT_EQ(screens.count("main screen"), 1) << map;
        EXPECT_EQ(ctrl().getStateGame(), GS_FIRST) << map;
        EXPECT_EQ(GameRes::Level(), level);
        EXPECT_TRUE(logged("Level " + std::to_string(map))) << map;
        EXPECT_TRUE(ads.fulls.empty() || ads.fulls.back() != "play_game");
    }
}

TEST_F(LevelSession, AReviveReturnsToTheLastCheckpointOrTheStart) {
    play();
    frame();
    // No checkpoint is enabled yet, so the revive falls back to the start point; after enabling,
    // it uses the checkpoint's own place, (8, 1).
    ctrl().handleSecondChance();
    EXPECT_EQ(hero.resetAt, glm::vec3(2, 1, 0));
    ItemSavePoint* save = nullptr;
    for (auto* i : listed(objs().listItemInGame))
        if (auto* s = i->object().get<ItemSavePoint>()) save = s;
    ASSERT_TRUE(save);
    save->enableCheckPoint();
    ctrl().handleSecondChance();
    EXPECT_EQ(hero.resetAt, glm::vec3(8, 1, 0));
    EXPECT_EQ(ctrl().getStateGame(), GS_PLAYING);
}

TEST_F(LevelSession, TheWinSequencePaysTheCoinsBehindTheInterstitial) {
    play();
    frame();
    ctrl().coinEarned = 17;
    ads.fullAnswer = true;
    ctrl().onGameWin();
    advance(4.5f);
    EXPECT_EQ(screens.count("win popup"), 0);
    ASSERT_TRUE(ads.fullCb);
    // A report that is not the close must leave the popup waiting; AD_CLOSE then shows it and pays
    // within the callback itself.
    ads.fullCb(orvex::sdk::AD_SHOW_MISS_CB);
    EXPECT_EQ(screens.count("win popup"), 0);
    ads.fullCb(orvex::sdk::AD_CLOSE);
    EXPECT_EQ(screens.winCoins, 17);
    // Equals the earnings exactly because the save data starts with no coins.
    EXPECT_EQ(DataManager::Instance()->coin(), 17);
    EXPECT_EQ(GameRes::Level(), 2);
    // The event carries the level just reached, 2, not the level won, and is not zero-padded like
    // Level_001_play.
    EXPECT_TRUE(analytics.has("win_level2"));
}

}  // namespace
}  // namespace flow_test
