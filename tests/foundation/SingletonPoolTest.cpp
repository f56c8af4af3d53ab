/*
 * Tests the single-instance lookup and the object pool. Singleton remembers the instance created
 * last and searches the scene when it has none. PoolingObject keeps one list per template name,
 * hands out an inactive entry before it makes a new one, and parks freed objects under the pool's
 * own object. Being inactive is what marks an entry as free, so switching a pooled object on or
 * off by hand changes who may get it. Both keep static state that a relaunch has to clear.
 */
#include <algorithm>

#include "AppHarness.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Registry.h"
#include "foundation/util/PoolingObject.h"
#include "foundation/util/Singleton.h"

using namespace Drevak;

namespace {

class Camera final : public Singleton<Camera> {
public:
    int id = 0;
};

/// Not a singleton: reached through the plain scene lookup.
class Marker final : public eng::Component {};

class Enemy final : public eng::Component {};

class SingletonPool : public foundation_test::AppHarness {
protected:
    void SetUp() override {
        AppHarness::SetUp();
        eng::Registry::add<Camera>("TestCamera");
        eng::Registry::add<Marker>("TestMarker");
        eng::Registry::add<Enemy>("TestEnemy");
        pool = world().create("Pool")->add<PoolingObject>();
    }
    Camera* camera(int id) {
        auto* c = world().create("Camera" + std::to_string(id))->add<Camera>();
        c->id = id;
        return c;
    }
    /// A template prototype, kept out of the scene.
    eng::SceneObject* enemyTemplate(const std::string& name, glm::vec3 at = {3, 4, 0}) {
        eng::SceneObject* t = world().createPrototype(name);
        t->add<Enemy>();
        t->setLocalPosition(at);
        return t;
    }
    PoolingObject* pool = nullptr;
};

TEST_F(SingletonPool, LastCreatedInstanceWinsAndADestroyedOneIsLookedUpAgain) {
    Camera* first = camera(1);
    EXPECT_EQ(Camera::Instance(), first);
    Camera* second = camera(2);
    EXPECT_EQ(Camera::Instance(), second);

    // The registered instance is gone, so the next request searches the scene and finds the first
    // one, which is still alive.
    world().destroyNow(&second->object());
    EXPECT_EQ(Camera::Instance(), first);

    // Destroying one that is not registered clears the slot all the same; the lookup
    // finds the live one again.
    Camera* third = camera(3);
    world().destroyNow(&first->object());
    EXPECT_EQ(Camera::Instance(), third);
}

TEST_F(SingletonPool, MissingInstanceLogsAndAnswersNull) {
    captureLog();
    EXPECT_EQ(Camera::Instance(), nullptr);
    EXPECT_EQ(Singleton<Marker>::Instance(), nullptr);
    // Both types miss once, through the same message, and a miss gives null instead of throwing.
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(), "Instance doesn't exist"), 2);

    // An inactive one is not found; the plain lookup finds a component of any type.
    eng::SceneObject* hidden = world().create("Hidden");
    hidden->add<Marker>();
    hidden->setActive(false);
    EXPECT_EQ(Singleton<Marker>::Instance(), nullptr);
    hidden->setActive(true);
    EXPECT_EQ(Singleton<Marker>::Instance(), hidden->get<Marker>());
}

TEST_F(SingletonPool, ARelaunchedAppStartsWithoutTheOldInstanceOrPoolLists) {
    camera(1);
    ASSERT_TRUE(Camera::Instance());
    eng::SceneObject* in = PoolingObject::GetObjectFree(*enemyTemplate("Zombie"));
    PoolingObject::FreeObject(in);

    relaunch();
    // The remembered pointer and the pool lists are static and would otherwise point into the
    // destroyed world.
    EXPECT_EQ(Camera::Instance(), nullptr);
    EXPECT_EQ(PoolingObject::listedCount("Zombie"), 0u);
    // The pool from SetUp went away with the old world, so the new one needs its own.
    world().create("Pool")->add<PoolingObject>();
    eng::SceneObject* fresh = PoolingObject::GetObjectFree(*enemyTemplate("Zombie"));
    EXPECT_EQ(&fresh->world(), &world());
    EXPECT_EQ(PoolingObject::listedCount("Zombie"), 1u);
}

TEST_F(SingletonPool, FreedInstanceIsParkedAndReused) {
    eng::SceneObject* templ = enemyTemplate("Zombie");
    eng::SceneObject* a = PoolingObject::GetObjectFree(*templ);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->activeInHierarchy());
    // A newly made instance stands at the scene root with the template's position, not under the
    // pool.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->localPosition(), glm::vec3(3, 4, 0));
    EXPECT_TRUE(a->get<Enemy>());

    eng::SceneObject* b = PoolingObject::GetObjectFree(*templ);
    EXPECT_NE(a, b);

    // Moved away first, so that the reset to zero by FreeObject can be seen.
    a->setPosition({9, 9, 0});
    PoolingObject::FreeObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), &pool->object());
    EXPECT_EQ(a->localPosition(), glm::vec3(0));

    eng::SceneObject* again = PoolingObject::GetObjectFree(*templ);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeInHierarchy());
    // A reused instance stays a child of the pool, unlike a new one, and its position was zeroed
    // when it was freed. A caller that needs another parent or place has to set it.
    EXPECT_EQ(again->parent(), &pool->object());
    EXPECT_EQ(PoolingObject::listedCount("Zombie"), 2u);
}

TEST_F(SingletonPool, DeadEntriesAreDroppedAndTheFreeOneAfterThemIsFound) {
    eng::SceneObject* templ = enemyTemplate("Bee");
    eng::SceneObject* a = PoolingObject::GetObjectFree(*templ);
    eng::SceneObject* b = PoolingObject::GetObjectFree(*templ);
    eng::SceneObject* c = PoolingObject::GetObjectFree(*templ);
    // Only the last of three entries is free, and the two before it are destroyed while still
    // listed. The request must pass over both, drop them and return c, which leaves one entry.
    PoolingObject::FreeObject(c);
    world().destroyNow(a);
    world().destroyNow(b);
    EXPECT_EQ(PoolingObject::GetObjectFree(*templ), c);
    EXPECT_EQ(PoolingObject::listedCount("Bee"), 1u);
}

TEST_F(SingletonPool, TemplatesSharingANameShareOneList) {
    eng::SceneObject* a = PoolingObject::GetObjectFree(*enemyTemplate("Coin", {1, 0, 0}));
    PoolingObject::FreeObject(a);
    // The second template lies at another position, yet the first one's instance comes back.
    // Templates that differ therefore need names that differ.
    EXPECT_EQ(PoolingObject::GetObjectFree(*enemyTemplate("Coin", {2, 0, 0})), a);
}

TEST_F(SingletonPool, ComponentAndTemplateRequests) {
    eng::SceneObject* proto = enemyTemplate("Pig");
    // Asking with a component gives the matching component of the instance, not the template's
    // own.
    Enemy* e = PoolingObject::GetObjectFree(*proto->get<Enemy>());
    ASSERT_TRUE(e);
    EXPECT_NE(&e->object(), proto);
    PoolingObject::FreeObject(&e->object());

    // The instance freed above comes back, so the list is found by the object's name, Pig, and not
    // by the template's path.
    eng::Template templ("templates/pig", proto);
    EXPECT_EQ(PoolingObject::GetObjectFree(templ), &e->object());
}

TEST_F(SingletonPool, AnInactiveTemplateStillGivesAnInstanceInUse) {
    eng::SceneObject* templ = world().create("Spark");
    templ->add<Enemy>();
    templ->setActive(false);
    eng::SceneObject* a = PoolingObject::GetObjectFree(*templ);
    EXPECT_TRUE(a->activeSelf());
    // Had it been handed out inactive, it would read as free and be handed out twice.
    EXPECT_NE(PoolingObject::GetObjectFree(*templ), a);
}

TEST_F(SingletonPool, FreeAllAndDestroyAll) {
    eng::SceneObject* templ = enemyTemplate("Star");
    eng::SceneObject* a = PoolingObject::GetObjectFree(*templ);
    eng::SceneObject* b = PoolingObject::GetObjectFree(*templ);
    eng::SceneObject* stranger = world().create("Stranger");
    PoolingObject::FreeObject(stranger);  // parked, but listed nowhere
    EXPECT_EQ(stranger->parent(), &pool->object());

    // Frees the listed objects that are in use without the caller naming them.
    PoolingObject::FreeAllObject();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->parent(), &pool->object());

    // The raw pointer may not be read once its object is destroyed, while the Ref turns false and
    // can still be tested.
    eng::Ref<eng::SceneObject> ra(a);
    PoolingObject::DestroyAllObjectPooling();
    EXPECT_EQ(PoolingObject::listedCount("Star"), 0u);
    // The list is empty at once, but the objects are checked only after a frame.
    frame();
    EXPECT_FALSE(ra);
    // Lying under the pool is not enough to be destroyed: the stranger is in no list, so it
    // survives.
    EXPECT_TRUE(eng::Ref<eng::SceneObject>(stranger));
}

TEST_F(SingletonPool, FreeingWithNoPoolDeactivatesInPlace) {
    world().destroyNow(&pool->object());
    eng::SceneObject* obj = world().create("Loose");
    captureLog();
    // With no pool to park it under, the object is switched off where it is, keeps its lack of a
    // parent, and something is logged.
    PoolingObject::FreeObject(obj);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), nullptr);
    EXPECT_FALSE(logLines().empty());
}

}  // namespace
