#include <algorithm>

#include "AlliesFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/allies/AlliesLinks.h"
#include "gameplay/player/Arrow.h"

namespace allies_test {
namespace {

struct KeysCase {
    const char* name;
    std::vector<TypeKey> held;
    TypeKey door;
    bool opens;
    std::vector<TypeKey> left;
};

/// The hero stands at a cage's left side holding some keys: a key of the cage's colour
/// opens it and is the only one spent; without one the cage stays locked and keeps its keys.
TEST_F(AlliesFixture, ACageOpensForAKeyOfItsColourAndSpendsOne) {
    const KeysCase cases[] = {
        {"no key", {}, KEY_YELLOW, false, {}},
        {"another colour", {KEY_BLUE}, KEY_YELLOW, false, {KEY_BLUE}},
        {"two of its colour", {KEY_RED, KEY_RED, KEY_BLUE}, KEY_RED, true, {KEY_RED, KEY_BLUE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string colour = eng::EnumNames<TypeKey>::names[c.door];
        eng::SceneObject* cage =
            place("items/rescue_cage", {3, -0.0f, 0},
                  R"({"components": [{"type": "ItemDoorRescue", "_typeKey": ")" + colour + R"("}]})");
        auto* door = cage->get<ItemDoorRescue>();
        AI* ally = door->_agentRescue->get<AI>();
        EXPECT_EQ(ally->ID, int(c.door) - 1) << "the key colour names the ally";
        EXPECT_EQ(door->sprKey->sprite.path, door->Keys[size_t(c.door) - 1].path)
            << "the lock shows its colour";
        hero->ListKey = c.held;
        hero->object().setPosition({3 - 1.5f, 0.05f, 0});
        advance(0.5f);
        EXPECT_EQ(door->_hasOpenDoor, c.opens);
        EXPECT_EQ(hero->ListKey, c.left);
        EXPECT_EQ(door->_doorGO->activeInHierarchy(), !c.opens);
        EXPECT_EQ(door->_boxCollider->enabled(), !c.opens);
        auto* body = ally->object().get<eng::Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), eng::BodyType::Static) << "not free before 0.8 s";
        advance(0.4f);
        EXPECT_EQ(body->bodyType(), c.opens ? eng::BodyType::Dynamic : eng::BodyType::Static);
        world().destroyNow(cage);
    }
}

/// A key touched by the hero joins his list, lights its colour on the HUD and goes; it shows
/// the picture of its colour.
TEST_F(AlliesFixture, AKeyTouchedJoinsTheHeroesKeysAndLightsTheHud) {
    std::vector<int> lit;
    AlliesLinks::get().keyMoving = [&](int colour, glm::vec2) { lit.push_back(colour); };
    eng::SceneObject* key =
        place("items/key", {2, 0.9f, 0}, R"({"components": [{"type": "ItemKey", "keyColor": "KEY_BLUE"}]})");
    auto* item = key->get<ItemKey>();
    EXPECT_EQ(item->sprThisKey->sprite.path, "art/items/key_blue.svg");
    keys().pressKey(eng::Key::Right);
    advance(0.6f);
    keys().releaseKey(eng::Key::Right);
    EXPECT_EQ(hero->ListKey, std::vector<TypeKey>{KEY_BLUE});
    EXPECT_EQ(lit, std::vector<int>{KEY_BLUE});
    EXPECT_FALSE(item->sprThisKey->object().activeInHierarchy());
    EXPECT_FALSE(key->get<eng::Collider2D>()->enabled());
    AlliesLinks::get() = {};
}

/// P lights every key of the level on the HUD without taking any. The second kind of key
/// only marks the hero as holding its colour, and opens nothing.
TEST_F(AlliesFixture, TheTestKeyShowsKeysTakenAndTheRescueKeyOnlyMarksTheHero) {
    std::vector<int> lit;
    AlliesLinks::get().keyMoving = [&](int colour, glm::vec2) { lit.push_back(colour); };
    place("items/key", {6, 0.9f, 0}, R"({"components": [{"type": "ItemKey", "keyColor": "KEY_RED"}]})");
    keys().pressKey(eng::Key::P);
    frame();
    keys().releaseKey(eng::Key::P);
    frame();
    EXPECT_EQ(lit, std::vector<int>{KEY_RED});
    EXPECT_TRUE(hero->ListKey.empty());
    AlliesLinks::get() = {};

    eng::SceneObject* other = place("items/key_rescue", {0.3f, 0.9f, 0},
                                    R"({"components": [{"type": "ItemKeyRescue", "_typeKey": "KEY_BLUE"}]})");
    frame();
    EXPECT_TRUE(hero->hasKey);
    EXPECT_EQ(hero->typeKey, KEY_BLUE);
    EXPECT_TRUE(hero->ListKey.empty()) << "it opens no cage";
    EXPECT_FALSE(other->find("Visual")->activeInHierarchy());
}

/// The archer: safe in its cage; once free it walks to a limit and stays, and while an
/// enemy is in its radius it looses one arrow every 1.5 s at its target.
TEST_F(AlliesFixture, TheFreedArcherWalksToALimitAndShootsEveryOneAndAHalfSeconds) {
    eng::SceneObject* left = world().create("Left");
    eng::SceneObject* right = world().create("Right");
    eng::SceneObject* boss = world().create("Boss");
    left->setPosition({-6, 0, 0});
    right->setPosition({2, 0, 0});
    boss->setPosition({12, 0, 0});
    auto* archer = place("allies/ally_archer", {-2, 0, 0})->get<AgentRescue>();
    archer->_posLeft = left;
    archer->_posRight = right;
    archer->_posBoss = boss;
    archer->_target = boss;
    hero->object().setPosition({-10, 0.05f, 0});

    archer->Dead();
    EXPECT_FALSE(archer->_isDead) << "a shot cannot kill an archer still in its cage";
    advance(1);
    EXPECT_FLOAT_EQ(archer->object().position().x, -2) << "caged";
    archer->ChangeStat();
    advance(3);
    EXPECT_NEAR(archer->object().position().x, 2 - 0.2f, 0.1f) << "it stops short of the right limit";
    advance(1);
    EXPECT_NEAR(archer->object().position().x, 2 - 0.2f, 0.1f) << "and stays there";

    placeDummy(world(), {7, 0, 0});
    int shots = 0;
    size_t alive = 0;
    for (int i = 0; i < int(3.2f * 60); ++i) {
        frame();
        const size_t n = world().findObjectsOfType<Arrow>().size();
        if (n > alive) shots += int(n - alive);
        alive = n;
    }
    EXPECT_EQ(shots, 3) << "at 0, 1.5 and 3 s";
    EXPECT_EQ(archer->object().localEuler().y, 0) << "it faces its target";

    archer->Dead();
    EXPECT_TRUE(archer->_isDead);
    EXPECT_EQ(animState(archer->_animator.get(), 0), "1_/die A");
}

}  // namespace
}  // namespace allies_test
