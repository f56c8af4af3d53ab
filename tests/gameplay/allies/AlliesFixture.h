#pragma once
// A small world for keys, cages and allies: the real hero on a flat floor (see HeroFixture)
// and the allies' templates placed by the test.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Loader.h"
#include "gameplay/allies/AI.h"
#include "gameplay/allies/AgentRescue.h"
#include "gameplay/allies/AlliesSetup.h"
#include "gameplay/allies/Bot.h"
#include "gameplay/allies/ItemDoorRescue.h"
#include "gameplay/allies/ItemKey.h"
#include "gameplay/player/HeroFixture.h"

namespace allies_test {

using namespace Drevak;

class AlliesFixture : public hero_test::HeroFixture {
protected:
    void SetUp() override {
        Drevak::registerGameplayAlliesTypes();
        HeroFixture::SetUp();
    }

    /// A template instance at a place, after its start steps.
    eng::SceneObject* place(const std::string& templ, glm::vec3 at, const std::string& overrides = "{}") {
        eng::LoadErrors errors;
        eng::SceneObject* o =
            eng::Loader::instantiate(world(), "templates/" + templ, overrides, nullptr, errors);
        EXPECT_TRUE(o && errors.ok()) << errors.joined();
        if (!o) return nullptr;
        o->setPosition(at);
        frame();
        return o;
    }
    /// The freed sword ally standing on the floor at x.
    AI* freeKnight(float x) {
        AI* ai = place("allies/ally_knight", {x, 0.05f, 0})->get<AI>();
        ai->Free();
        advance(0.3f);
        return ai;
    }
    static std::string animState(eng::Animator* a, int layer) {
        return std::string(a->currentStateName(layer));
    }
};

/// A stand-in enemy: a post on the enemy layer that counts the hits it takes.
class Dummy final : public eng::Component, public IDamage {
public:
    std::vector<DamageInfo> hits;
    void TakeDamage(DamageInfo info) override { hits.push_back(std::move(info)); }
};

inline Dummy* placeDummy(eng::World& world, glm::vec3 at, glm::vec2 size = {0.8f, 1.6f}) {
    eng::SceneObject* o = world.create("Dummy");
    o->setLayer(eng::Layers::index("Enemy"));
    o->setPosition(at);
    auto* box = o->add<eng::BoxCollider2D>();
    box->setSize(size);
    box->setOffset({0, size.y / 2});
    return o->add<Dummy>();
}

}  // namespace allies_test
