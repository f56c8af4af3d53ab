/*
 * Checks how the hero takes hits and deals them: stun, death, the shield a weapon gives, and
 * attacks with sword and crossbow. Hits on him are handed over directly, while his own blows land
 * on a dummy that records them. The links to the rest of the game are replaced by a death counter,
 * an event list and a fixed level number, so the tests can see what a death reports. Attacks are
 * never called by the tests: they start by themselves once an armed hero has a foe before him.
 */
#include "HeroFixture.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/player/Arrow.h"

namespace hero_test {
namespace {

// Sets the damage alone and leaves the other fields at their defaults.
Drevak::DamageInfo hit(int damage) {
    Drevak::DamageInfo info;
    info.damage = damage;
    return info;
}

/// A target that counts its hits.
class Dummy final : public eng::Component, public Drevak::IDamage {
public:
    std::vector<Drevak::DamageInfo> hits;
    void TakeDamage(Drevak::DamageInfo info) override { hits.push_back(info); }
};

class HeroCombat : public HeroFixture {
protected:
    // The body is kinematic, so gravity and blows do not move the target. The box is raised by
    // half its height, which puts its feet at `pos`.
    Dummy* enemyAt(glm::vec2 pos) {
        eng::SceneObject* o = world().create("Enemy");
        o->setLayer(eng::Layers::index("Enemy"));
        o->setPosition({pos, 0});
        auto* rb = o->add<eng::Rigidbody2D>();
        rb->setBodyType(eng::BodyType::Kinematic);
        o->add<eng::BoxCollider2D>()->setSize({0.8f, 1.6f});
        o->get<eng::BoxCollider2D>()->setOffset({0, 0.8f});
        return o->add<Dummy>();
    }
    // Returns the weapon on the template's prototype, not on a new instance, so the pointer can be
    // compared later with the hero's current weapon. A failed load is recorded as a test failure
    // and gives null.
    Drevak::Weapon* weapon(const char* path) {
        eng::LoadErrors errors;
        const eng::Template* t = eng::Loader::loadTemplate(world(), path, errors);
        EXPECT_TRUE(t) << errors.joined();
        return t ? t->prototype()->get<Drevak::Weapon>() : nullptr;
    }
    eng::Animator& animator() { return *hero->character->animator; }
    int deaths = 0;
    std::vector<std::string> events;
    void SetUp() override {
        // The base set-up clears `PlayerLinks`, so the links below must be set after it or they
        // would be lost.
        HeroFixture::SetUp();
        auto& links = Drevak::PlayerLinks::get();
        links.mainPlayerBeKill = [this](float) { ++deaths; };
        links.currLevel = [] { return 7; };
        links.logEvent = [this](std::string_view e) { events.emplace_back(e); };
    }
};

TEST_F(HeroCombat, AKnockBackMakesTheHeroImmuneForItsLengthThenAHitKillsOnce) {
    hero->Knockback(0.5f, 1);
    EXPECT_TRUE(hero->isStunning);
    EXPECT_NEAR(body->velocity().x, 5, 1e-3);
    advance(0.4f);
    combat->TakeDamage(hit(10));
    EXPECT_FALSE(hero->isDead) << "a hit during the stun does nothing";
    advance(0.2f);
    EXPECT_FALSE(hero->isStunning);
    // Two hits and a direct death call follow, yet the count must stay at one. The last call asks
    // for lava's death, but as the hero is already dead it must not hide him either.
    combat->TakeDamage(hit(10));
    combat->TakeDamage(hit(10));
    hero->PlayerDie(true);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(deaths, 1);
    // The stubbed level 7 is reported padded to three digits.
    EXPECT_EQ(events, std::vector<std::string>{"Level_007_die"});
    EXPECT_TRUE(hero->character->object().activeSelf()) << "only lava's death hides the hero";
    frame();
    EXPECT_TRUE(animator().isInState("Dead"));
    // The dead hero stops where he is, and a reset brings him back.
    keys().pressKey(eng::Key::Right);
    advance(0.3f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3);
    keys().releaseKey(eng::Key::Right);
    // Nor does a dash or a knock move him.
    tap(eng::Key::LeftShift);
    hero->Knockback(0.5f, 1);
    advance(0.1f);
    EXPECT_FALSE(move->isDashing);
    EXPECT_FALSE(hero->isStunning);
    EXPECT_TRUE(animator().isInState("Dead"));
    hero->ResetCharacter({1, 0.05f, 0});
    EXPECT_FALSE(hero->isDead);
}

TEST_F(HeroCombat, LavaDeathHidesTheHero) {
    hero->PlayerDie(true);
    EXPECT_FALSE(hero->character->object().activeSelf());
    hero->ResetCharacter({0, 0.05f, 0});
    EXPECT_TRUE(hero->character->object().activeSelf());
}

// The weapon shield rule, attacker by attacker.
TEST_F(HeroCombat, WeaponShieldRuleTable) {
    using A = Drevak::ShieldAttacker;
    // One row per attacker and state of the hero. `dies` also gives the expected return value, as
    // the shield rule returns true exactly when the hero survives. For a bare hero `keepsWeapon`
    // is false because he holds no sword to keep.
    struct Case {
        A attacker;
        bool armed;
        bool dies, keepsWeapon;
        const char* pose;  ///< the stun pose, when stunned
    } cases[] = {
        {A::EnemyMelee, true, false, true, "Hurt"},   {A::EnemyMelee, false, true, false, nullptr},
        {A::Bullet, true, false, false, "Stun"},      {A::Bullet, false, true, false, nullptr},
        {A::Fireball, true, false, false, "Hurt"},    {A::DragonBreath, true, false, false, "Stun"},
        {A::SpiderBoss, true, false, false, "Hurt"},  {A::SpiderBoss, false, true, false, nullptr},
        {A::TitanCharge, true, false, false, "Stun"}, {A::Hazard, true, true, true, nullptr},
    };
    Drevak::Weapon* sword = weapon("templates/weapons/sword");
    for (const Case& c : cases) {
        // Rows must not affect one another. The second row needs a bare hero right after a row in
        // which he kept the sword, so it relies on the reset taking the weapon away, and the
        // second of waiting lets old poses run out.
        hero->ResetCharacter({0, 0.05f, 0});
        advance(1.0f);
        if (c.armed) hero->OnPickUpItem(sword);
        bool shielded = Drevak::applyWeaponShield(*hero, c.attacker, hit(10), -1);
        // The animator needs a frame to enter the stun pose checked below.
        frame();
        SCOPED_TRACE(::testing::Message()
                     << "attacker " << int(c.attacker) << (c.armed ? " armed" : " bare"));
        EXPECT_EQ(hero->isDead, c.dies);
        EXPECT_EQ(shielded, !c.dies);
        EXPECT_EQ(combat->currentWeapon.get() == sword, c.keepsWeapon);
        if (c.pose) {
            EXPECT_TRUE(hero->isStunning);
            EXPECT_TRUE(animator().isInState(c.pose)) << animator().currentStateName();
            // Immune while stunned: a second hit of any kind changes nothing.
            Drevak::applyWeaponShield(*hero, A::Hazard, hit(10));
            // The second hit is a hazard, which kills even an armed hero in the table's last row,
            // so surviving it can only be due to the stun.
            EXPECT_FALSE(hero->isDead);
        }
    }
    // Four rows kill: the bare hero against melee, bullet and spider boss, and the armed one
    // against the hazard.
    EXPECT_EQ(deaths, 4);
}

TEST_F(HeroCombat, TheBareHeroNeverAttacksTheArmedOneStrikesWhatIsInFront) {
    Dummy* foe = enemyAt({1.5f, 0});
    // The foe is already in reach during this second, so the missing attack comes from the missing
    // weapon and not from the distance.
    advance(1.0f);
    EXPECT_FALSE(animator().isInState("Sword_Attack1", 1));
    EXPECT_TRUE(foe->hits.empty());

    hero->OnPickUpItem(weapon("templates/weapons/sword"));
    frame();
    EXPECT_TRUE(animator().isInState("Sword_Attack1", 1)) << animator().currentStateName(1);
    advance(0.5f);
    ASSERT_FALSE(foe->hits.empty());
    EXPECT_EQ(foe->hits.front().damage, 15) << "damage 10 with a bonus of 50 %";
    EXPECT_EQ(foe->hits.front().hitDirection, 1);
    // The combo goes on while the foe stands there: a second move follows the first.
    advance(0.6f);
    EXPECT_GE(foe->hits.size(), 2u);
}

TEST_F(HeroCombat, AWallBetweenHidesTheFoe) {
    // The wall fills x from 0.8 to 1.8, between the hero near 0 and the foe, whose box starts at
    // 2.2 - 0.4 = 1.8.
    terrain("Wall", {0.8f, 0}, 1, 4);
    enemyAt({2.2f, 0});
    hero->OnPickUpItem(weapon("templates/weapons/sword"));
    advance(0.5f);
    EXPECT_FALSE(animator().isInState("Sword_Attack1", 1));
}

TEST_F(HeroCombat, CrossbowBoltsFlyToTheFoeAndCarryTheBonus) {
    Dummy* foe = enemyAt({5, 0});
    hero->OnPickUpItem(weapon("templates/weapons/crossbow"));
    advance(1.5f);
    ASSERT_FALSE(foe->hits.empty());
    // The crossbow's bonus is added, 20 + 10 = 30, while the sword's is a percentage, 10 * 1.5 =
    // 15.
    EXPECT_EQ(foe->hits.front().damage, 30) << "crossbow bonus 20 plus the hero's 10";
    EXPECT_FALSE(hero->isDead) << "a bolt never hits its shooter";
}

TEST_F(HeroCombat, ADroppedWeaponLeavesTheHeroBare) {
    hero->OnPickUpItem(weapon("templates/weapons/crossbow"));
    EXPECT_FALSE(combat->holdsPrimary());
    EXPECT_EQ(combat->sizeDetect.x, 7);
    hero->DropWeapon();
    EXPECT_TRUE(combat->holdsPrimary());
    EXPECT_FLOAT_EQ(hero->DropWeaponFX->startSize, 1.2f);
    // In a boss level the crossbow's box covers the arena ahead.
    Drevak::PlayerLinks::get().isLevelBoss = [] { return true; };
    // The boss link is in place before this second pick-up, after which the box is read again.
    hero->OnPickUpItem(weapon("templates/weapons/crossbow"));
    EXPECT_EQ(combat->sizeDetect, glm::vec3(12, 12, 0));
    // Half the box's width of 12, so the box begins at the hero and reaches 12 units ahead.
    EXPECT_EQ(combat->offset.x, 6);
}

}  // namespace
}  // namespace hero_test
