/*
 * Fires bullets and arrows at the hero and at terrain, and puts him in an updraft, to check what
 * each contact does to him or to the shot. The helpers build the projectiles from bare parts, and
 * the tests then let time run and compare flags at chosen moments.
 */
#include "HeroFixture.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/player/Arrow.h"

namespace hero_test {
namespace {

class Shots : public HeroFixture {
protected:
    // A kinematic body with a trigger box is not pulled down by gravity and pushes nothing, so a
    // hit shows only through what the shot's own component does.
    eng::SceneObject* shot(const char* name, glm::vec2 at, int layerOfShot) {
        eng::SceneObject* o = world().create(name);
        o->setLayer(layerOfShot);
        o->setPosition({at, 0});
        o->add<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Kinematic);
        auto* c = o->add<eng::BoxCollider2D>();
        c->setSize({0.3f, 0.3f});
        c->setTrigger(true);
        return o;
    }
    Drevak::Bullet* bullet(glm::vec2 at) {
        auto* b = shot("Bullet", at, eng::Layers::index("Default"))->add<Drevak::Bullet>();
        b->moveDirection = {-1, 0};
        return b;
    }
    // The contact mask is filled in before Active launches the arrow.
    Drevak::Arrow* arrow(glm::vec2 at, glm::vec3 dir) {
        eng::SceneObject* o = shot("Arrow", at, eng::Layers::index("Default"));
        auto* a = o->add<Drevak::Arrow>();
        a->layerContact = eng::Layers::mask({"Ground", "Box", "Player"});
        a->Active(-1, dir, {});
        return a;
    }
    void arm() {
        eng::LoadErrors errors;
        hero->OnPickUpItem(eng::Loader::loadTemplate(world(), "templates/weapons/sword", errors)
                               ->prototype()
                               ->get<Drevak::Weapon>());
    }
};

TEST_F(Shots, ABulletCostsTheWeaponAndStunsThenTheNextDoesNothing) {
    int deaths = 0;
    Drevak::PlayerLinks::get().mainPlayerBeKill = [&](float) { ++deaths; };
    arm();
    Drevak::Bullet* first = bullet({1.5f, 1});
    advance(0.3f);
    // The hero starts bare-handed with holdsPrimary true, so true after arm() means the sword has
    // been lost.
    EXPECT_TRUE(combat->holdsPrimary()) << "the weapon is gone";
    EXPECT_TRUE(hero->isStunning);
    EXPECT_FALSE(first->object().activeSelf());
    bullet({1.2f, 1});
    advance(0.1f);
    EXPECT_FALSE(hero->isDead) << "immune during the stun";
    // The third bullet appears 0.3 + 0.1 + 0.5 = 0.9 s after the first, when the stun no longer
    // protects him.
    advance(0.5f);
    bullet({1.2f, 1});
    advance(0.3f);
    EXPECT_TRUE(hero->isDead) << "the bare hero dies at the next";
    EXPECT_EQ(deaths, 1);
}

TEST_F(Shots, AnArrowStaysStuckInTheGroundButVanishesOnAnObstacle) {
    terrain("Wall", {5, 0}, 1, 3);
    Drevak::Arrow* stuck = arrow({3, 1}, {1, 0, 0});
    // A Ref turns false once its object is destroyed, so it can be tested after the arrow has
    // gone, when the raw pointer must not be used.
    eng::Ref<eng::SceneObject> stuckObj(&stuck->object());
    advance(0.5f);
    ASSERT_TRUE(stuckObj);
    EXPECT_FALSE(stuck->active);
    advance(1.0f);
    EXPECT_TRUE(stuckObj) << "still there after 1.5 s";
    // The total is now 0.5 + 1.0 + 1.2 = 2.7 s, and the arrow struck within the first 0.5 s, so
    // its 2 s are over.
    advance(1.2f);
    EXPECT_FALSE(stuckObj) << "gone after 2 s";

    terrain("Crate", {-6, 0}, 1, 1, "Box");
    eng::Ref<eng::SceneObject> gone(&arrow({-3, 0.5f}, {-1, 0, 0})->object());
    advance(0.4f);
    EXPECT_FALSE(gone);
}

TEST_F(Shots, StandingInWindFliesAndLengthensTheProbe) {
    // An updraft is a trigger zone: the probe starts inside it.
    eng::SceneObject* wind = world().create("Updraft");
    wind->setLayer(eng::Layers::index("Wind"));
    wind->setTag("Wind");
    wind->setPosition({3, 2.5f, 0});
    auto* zone = wind->add<eng::BoxCollider2D>();
    // Centred on (3, 2.5), the zone spans x 2 to 4 and y 1 to 4, so the hero placed at (3, 3) is
    // inside it and well above the floor.
    zone->setSize({2, 3});
    zone->setTrigger(true);
    hero->ResetCharacter({3, 3, 0});
    advance(0.1f);
    EXPECT_TRUE(move->isWind);
    EXPECT_FALSE(move->isOnGround);
    EXPECT_EQ(move->groundRayDistance, 2.0f);
    EXPECT_TRUE(hero->character->animator->getBool("IsFly"));
}

}  // namespace
}  // namespace hero_test
