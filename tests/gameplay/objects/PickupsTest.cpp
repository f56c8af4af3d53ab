/*
 * Checks what the hero collects or reaches in a level: coins, chests, stars, checkpoints and the
 * door with its captive. A standard map is written before each test and played as level 1; the
 * hero is then brought into contact with an item, or the item's own method is called, and the
 * controller's counters, the item lists and the recorded sounds and screen calls are read. Coins
 * are pooled and reused between levels, so several tests check that an item is used once and comes
 * back fresh. Random outcomes are tested by many draws whose extremes or distinct values must come
 * out exactly.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "gameplay/flow/BaseFxGame.h"
#include "gameplay/flow/FlowFixture.h"
#include "gameplay/objects/ItemChest.h"
#include "gameplay/objects/ItemCoin.h"
#include "gameplay/objects/ItemCoinSpawn.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/objects/ItemSavePoint.h"
#include "gameplay/objects/ItemStar.h"

namespace flow_test {
namespace {

using orvex::sdk::GameRes;

// Stands in for the app's list of skins: the test fills names, and each request gets a copy of
// them.
struct FakeSkins final : SkinsLink {
    std::vector<std::string> names;
    std::vector<std::string> skinDataCoin() override { return names; }
};

class Pickups : public FlowFixture {
protected:
    // The map has to be written before play() asks for level 1; the base fixture is set up first.
    void SetUp() override {
        FlowFixture::SetUp();
        writeStandardMap(1);
    }
    void play() {
        gm().PlayGame(1);
        frame();
    }
    // The first item in the level's list that carries a T, or null when there is none.
    template <class T>
    T* spawned() {
        for (auto* i : listed(objs().listItemInGame))
            if (auto* t = i->object().get<T>()) return t;
        return nullptr;
    }
    // createCoin() is not asked for a result here: the new coin is recognised by the list having
    // grown, and is then its last entry. Null means that no coin was added.
    ItemCoin* dropOne(glm::vec3 at) {
        size_t before = objs().listItemInGame.size();
        objs().createCoin(at, eng::BodyType::Kinematic);
        return objs().listItemInGame.size() > before ? objs().listItemInGame.back()->object().get<ItemCoin>()
                                                     : nullptr;
    }
};

TEST_F(Pickups, ACoinIsWorthOneToNinePlusTheLevelAndCountsOnce) {
    struct Case {
        int level, most;
    };
    // The most is 9 plus the level: 10 at level 1 and 29 at level 20.
    for (Case c : {Case{1, 10}, Case{20, 29}}) {
        play();
        // Only the level number changes; the map being played is still map 1.
        gm().CurrLevel = c.level;
        int lo = 1000, hi = 0;
        // Enough draws to meet both ends: if 29 values are equally likely, the chance of missing a
        // given one in 400 draws is below one in a million.
        for (int i = 0; i < 400; ++i) {
            ItemCoin* coin = dropOne({3, 3, 0});
            ASSERT_TRUE(coin);
            int before = ctrl().coinEarned;
            coin->beEat();
            // The second call must add nothing. If it paid too, the smallest gain would be at
            // least 2 and the check for 1 would fail.
            coin->beEat();
            int v = ctrl().coinEarned - before;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, 1) << c.level;
        EXPECT_EQ(hi, c.most) << c.level;
    }
}

TEST_F(Pickups, ATakenCoinGoesBackToThePoolAfterShowingItsValue) {
    play();
    ItemCoin* coin = spawned<ItemCoin>();
    ASSERT_TRUE(coin);
    touch(coin->object().position());
    EXPECT_TRUE(coin->isBeEat);
    EXPECT_TRUE(coin->coinText->object().activeSelf());
    EXPECT_TRUE(coin->object().activeSelf());
    // Read after the touch, so the rise is measured from where the text first appears.
    const float textY = coin->coinText->object().localPosition().y;
    advance(0.3f);
    EXPECT_GT(coin->coinText->object().localPosition().y, textY + 0.2f) << "its value rises";
    advance(1.3f);
    EXPECT_FALSE(coin->object().activeSelf());
    EXPECT_EQ(sound.count("effCollectCoin"), 1);
}

TEST_F(Pickups, ADroppedCoinCannotBeTakenInItsFirstSevenTenths) {
    play();
    // The hero is taken well away first, so that it does not meet the coin before the touch below.
    heroObj->setPosition({20, 4, 0});
    frame();
    ItemCoin* coin = dropOne({6, 4, 0});
    // Held in place without speed, so the coin stays where the hero touches it for the whole wait.
    coin->object().get<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Kinematic);
    coin->object().get<eng::Rigidbody2D>()->setVelocity({0, 0});
    touch(coin->object().position());
    advance(0.5f);
    EXPECT_FALSE(coin->isBeEat);
    // No second touch is made: the coin is taken from the contact already there once its delay has
    // passed, 0.9 s after the touch.
    advance(0.4f);
    EXPECT_TRUE(coin->isBeEat);
}

TEST_F(Pickups, AMapCoinCollectedInOneLevelIsFreshInTheNext) {
    play();
    ItemCoin* coin = spawned<ItemCoin>();
    coin->beEat();
    gm().PlayGame(1);
    frame();
    ItemCoin* again = spawned<ItemCoin>();
    // Only a reused coin can show a leftover state; a new object would pass the checks below
    // without proving anything.
    ASSERT_EQ(again, coin) << "the pool should hand back the same coin";
    EXPECT_FALSE(again->isBeEat);
    EXPECT_TRUE(again->object().child(0)->activeSelf());
    int before = ctrl().coinEarned;
    touch(again->object().position());
    EXPECT_GT(ctrl().coinEarned, before);
}

TEST_F(Pickups, ACoinLineHasOneFloatingCoinPerUnit) {
    play();
    // The map's own items are removed, so that the count below covers the line alone.
    objs().clearAllItem();
    eng::SceneObject* line = world().create("Line", LevelManager::getInstance().currentMap.get());
    line->setPosition({2, 4, 0});
    eng::SceneObject* end = world().create("End", line);
    // The line runs from 2 to 5.5, so coins stand at 2, 3, 4 and 5; a fifth at 6 would lie past
    // the end.
    end->setPosition({5.5f, 4, 0});
    // The end is given before the first frame runs, since the coins are expected right after it.
    line->add<ItemCoinSpawn>()->EndAnchor = end;
    frame();
    auto coins = listed(objs().listItemInGame);
    ASSERT_EQ(coins.size(), 4u);
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_NEAR(coins[i]->object().position().x, 2 + float(i), 1e-4);
        EXPECT_TRUE(coins[i]->object().get<eng::Rigidbody2D>()->isKinematic());
    }
}

TEST_F(Pickups, AChestOpensOnceAndBurstsItsCoins) {
    play();
    objs().clearAllItem();
    eng::LoadErrors errors;
    // Built from the chest template with its position overridden, and hung under the current map
    // like an object of the level.
    eng::SceneObject* chest =
        eng::Loader::instantiate(world(), "templates/items/chest", R"({"position": [6, 1, 0]})",
                                 LevelManager::getInstance().currentMap.get(), errors);
    ASSERT_TRUE(chest) << errors.joined();
    frame();
    touch({6, 1.5f, 0});
    EXPECT_TRUE(chest->get<ItemChest>()->isOpen);
    advance(1.5f);
    EXPECT_EQ(objs().listItemInGame.size(), 10u);
    // The first ten coins are cleared and the hero is moved off, so the second touch is a new
    // contact and any coin in the list afterwards must come from it.
    objs().clearAllItem();
    heroObj->setPosition({20, 4, 0});
    frame();
    touch({6, 1.5f, 0});
    advance(1.5f);
    EXPECT_TRUE(objs().listItemInGame.empty()) << "an open chest gave coins again";
    EXPECT_EQ(sound.count("effChestBreak"), 1);
}

TEST_F(Pickups, AStarCountsLightsTheBarAndLeaves) {
    play();
    gm().star = 0;
    ItemStar* star = LevelManager::getInstance().currentMap->getInChildren<ItemStar>();
    ASSERT_TRUE(star);
    touch(star->object().position());
    EXPECT_EQ(gm().star, 1);
    EXPECT_EQ(screens.stars, 1);
    EXPECT_FALSE(star->object().activeSelf());
    EXPECT_EQ(objs().listFxInGame.size(), 1u);
    advance(1.5f);
    // The finished effect is switched off but keeps its place in the list, which is why entry 0
    // can still be read.
    EXPECT_FALSE(objs().listFxInGame[0]->object().activeSelf()) << "the effect did not free itself";
}

TEST_F(Pickups, ACheckpointLightsOnceAndBecomesTheRevivePoint) {
    play();
    ItemSavePoint* save = spawned<ItemSavePoint>();
    ASSERT_TRUE(save);
    touch(save->object().position() + glm::vec3(0, 1, 0));
    // Leaving and coming back makes a second contact; one sound in all shows that the checkpoint
    // lit only once.
    heroObj->setPosition({20, 4, 0});
    frame();
    touch(save->object().position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(sound.count("effSavePoint"), 1);
    ASSERT_TRUE(save->animShowText);
    EXPECT_TRUE(save->animShowText->isPlaying("CheckPointOn")) << "its text pops up";
    EXPECT_EQ(ctrl().currSavePoint.get(), save);
    EXPECT_TRUE(save->objFire->activeSelf());
}

TEST_F(Pickups, TheDoorWinsWhateverTheKillsAndSetsTheHeroBesideIt) {
    struct Case {
        const char* name;
        float approachX;  ///< where the hero stands a moment before touching
        float endX;
    };
    // Coming from a side, the hero ends at the x it came from; from above it ends at 18.
    for (Case c : {Case{"from the right", 19.5f, 19.5f}, Case{"from the left", 16.5f, 16.5f},
                   Case{"from above", 30, 18}}) {
        play();
        // Enemies still counted as alive must not keep the door from winning.
        ctrl().enemyCount = 3;
        ItemDoor* door = objs().winDoorInMap.get();
        ASSERT_TRUE(door);
        // The 30 of the last case is not a place but a mark: at 25 or more the hero is not set
        // beside the door first and goes straight to the touch.
        if (c.approachX < 25) {
            heroObj->setPosition({c.approachX, 2, 0});
            advance(0.1f);
        }
        touch({18.2f, 1.5f, 0});
        EXPECT_EQ(ctrl().getStateGame(), GS_GAMEOVER) << c.name;
        advance(0.3f);
        EXPECT_NEAR(heroObj->position().x, c.endX, 1e-3) << c.name;
        advance(5);
        EXPECT_EQ(screens.count("win popup"), 1) << c.name;
        // Emptied so that each case counts its own win popup from zero.
        screens.calls.clear();
    }
}

TEST_F(Pickups, TheCaptiveWearsASkinNotYetOwned) {
    FakeSkins skins;
    // Set before play(), so that the choice of the captive's skin finds these names.
    GameplayLinks::get().skins = &skins;
    for (int i = 0; i < 16; ++i)
        skins.names.push_back("S" + std::to_string(i));
    struct Case {
        int level;
        int lowestEntry;
    };
    // At level 3 only S12 to S15 may appear, four names; at level 8 all sixteen may.
    for (Case c : {Case{3, 12}, Case{8, 0}}) {
        GameRes::setLevel(c.level);
        std::set<std::string> seen;
        // If the skins are equally likely, 200 draws miss a given one of sixteen only a few times
        // in a million.
        for (int i = 0; i < 200; ++i) {
            play();
            advance(0.2f);
            seen.insert(objs().winDoorInMap->SkinName);
        }
        // The set is ordered as text, which still puts S12 first among S12 to S15 and S0 first
        // among all sixteen.
        EXPECT_EQ(*seen.begin(), c.lowestEntry == 12 ? "S12" : "S0") << c.level;
        EXPECT_EQ(seen.size(), size_t(16 - c.lowestEntry)) << c.level;
    }

    // A skin owned since the last choice is not drawn, and with all owned none is.
    GameRes::setLevel(8);
    // Unlocks S0 to S14, leaving S15 as the one skin that can be drawn; ten plays then have to
    // give it each time.
    for (int i = 0; i < 15; ++i)
        DataManager::Instance()->UnlockSkin(skins.names[size_t(i)]);
    for (int i = 0; i < 10; ++i) {
        play();
        advance(0.2f);
        EXPECT_EQ(objs().winDoorInMap->SkinName, "S15");
    }
    DataManager::Instance()->UnlockSkin("S15");
    play();
    advance(0.2f);
    EXPECT_EQ(objs().winDoorInMap->SkinName, "");
    EXPECT_TRUE(objs().winDoorInMap->ListSkinLocked.empty());
}

}  // namespace
}  // namespace flow_test
