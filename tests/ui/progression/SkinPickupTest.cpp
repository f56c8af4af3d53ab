// The skin pickup in a level: free for the first uses of the game, then behind a rewarded
// advert that pauses the level; its skin lasts until the level ends.
#include "ProgressionHarness.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Loader.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "ui/progression/GiftCardPopupCtl.h"

namespace progression_test {
namespace {

class SkinPickupTest : public ::testing::Test {
protected:
    ProgressionGame g;
    eng::SceneObject* hero() { return GameplayLinks::get().hero->hero(); }
    std::string heroSkin() { return hero()->getInChildren<eng::Skeleton>(true)->skinName(); }
    GAME_STATE state() { return GameplayCtrl::Instance()->getStateGame(); }
    void play() {
        g.tap(MainScreenCtl::CheckInstance()->ButtonPlay);
        g.h.advance(0.5);
        ASSERT_EQ(state(), GS_PLAYING);
    }
    /// A pickup made where the hero stands; it is touched at the next physics step.
    ItemChangeSkin* pickupOnHero() {
        eng::LoadErrors errors;
        eng::SceneObject* o =
            eng::Loader::instantiate(g.h.world(), "templates/items/item_change_skin", "{}", nullptr, errors);
        EXPECT_NE(o, nullptr) << errors.joined();
        if (!o) return nullptr;
        o->setPosition(hero()->position());
        return o->get<ItemChangeSkin>();
    }
};

TEST_F(SkinPickupTest, TwoFreeUsesThenAnAdvertThatPausesTheLevel) {
    play();
    {
        // A picture of one standing in the level, for looking at.
        ItemChangeSkin* shown = pickupOnHero();
        shown->object().setPosition(hero()->position() + glm::vec3(2.5f, 0, 0));
        g.h.advance(0.3);
        auto dir = std::filesystem::temp_directory_path() / "bm-ui-shots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(g.h.picture((dir / "skin_pickup_1280x720.png").string()));
        g.h.world().destroy(&shown->object());
        g.h.advance(0.1);
    }
    ASSERT_EQ(GameManager::FreeSkinItem(), 2);
    for (int use = 1; use <= 2; ++use) {
        ItemChangeSkin* p = pickupOnHero();
        ASSERT_NE(p, nullptr);
        g.h.advance(0.1);
        EXPECT_FALSE(p->object().activeSelf()) << "taken";
        EXPECT_EQ(heroSkin(), p->SkinName);
        EXPECT_EQ(GameManager::FreeSkinItem(), 2 - use);
        EXPECT_EQ(g.data().currentSkin(), "Base") << "worn for this level only";
        EXPECT_FALSE(g.data().IsUnlockSkin(p->SkinName));
    }
    // No free use left: the advert, in each of its endings.
    for (Advert a : {Advert::Missing, Advert::ClosedEarly, Advert::Fails, Advert::Rewards}) {
        g.advert = a;
        const std::string before = heroSkin();
        ItemChangeSkin* p = pickupOnHero();
        g.h.advance(0.1);
        if (a != Advert::Missing) {
            EXPECT_EQ(g.placements.back(), "eat_item_skin");
            EXPECT_EQ(state(), GS_PAUSEGAME) << "the level waits for the advert";
            EXPECT_FALSE(g.soundOn());
        }
        g.watch();
        EXPECT_EQ(state(), GS_PLAYING) << int(a);
        EXPECT_TRUE(g.soundOn()) << int(a);
        if (a == Advert::Rewards) {
            EXPECT_EQ(heroSkin(), p->SkinName);
            EXPECT_FALSE(p->object().activeSelf());
        } else {
            EXPECT_EQ(heroSkin(), before) << int(a);
            EXPECT_TRUE(p->object().activeSelf()) << "it stays for another touch";
            EXPECT_TRUE(p->ObjAds->activeSelf()) << "with its advert badge";
            g.h.world().destroy(&p->object());
        }
        g.h.advance(0.1);
    }
    // The next level start puts the worn skin back.
    UiLinks::get().Restart();
    g.h.advance(0.5);
    EXPECT_EQ(heroSkin(), "Base");
}

TEST_F(SkinPickupTest, WithEveryCardAndDailySkinOwnedThePickupIsNotOffered) {
    for (auto* cat : {g.data().SkinDataCard.get(), g.data().SkinDataDaily.get()})
        for (const Skin& s : cat->listSkin)
            g.data().UnlockSkin(s.skinName);
    play();
    ItemChangeSkin* p = pickupOnHero();
    g.h.advance(0.1);
    EXPECT_FALSE(p->object().activeSelf());
    EXPECT_EQ(GameManager::FreeSkinItem(), 2) << "no use spent";
    EXPECT_EQ(heroSkin(), "Base");
}

}  // namespace
}  // namespace progression_test

namespace progression_test {
namespace {

TEST_F(SkinPickupTest, TheThirdMapOffersOneBesideItsThirdStar) {
    UiLinks::get().PlayGame(3);
    g.h.advance(0.5);
    auto* p = g.h.world().findObjectOfType<ItemChangeSkin>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->SkinName.empty());
    EXPECT_EQ(p->skeletonAnimation->skinName(), p->SkinName);
}

}  // namespace
}  // namespace progression_test
