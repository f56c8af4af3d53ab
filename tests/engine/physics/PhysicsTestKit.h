/*
 * Gives each physics test its own world and physics, with helpers that build objects, colliders,
 * bodies and tile terrain. A listener component turns contact callbacks into text lines in one log
 * owned by the fixture. A test builds its scene, advances it with steps and compares the log with
 * the lines it expects.
 */
#pragma once
// A world with physics, and short ways to put bodies and shapes in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/World.h"

namespace physics_test {

using namespace eng;

/// Writes every contact step it receives as "<object> <step> <other>".
class ContactLog final : public Component {
public:
    // Not owned. While it is null the callbacks write no lines, though collisions still fills up.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision2D> collisions;
    void onTriggerEnter(Collider2D& o) override { put("trigger-enter", o); }
    void onTriggerStay(Collider2D& o) override { put("trigger-stay", o); }
    void onTriggerExit(Collider2D& o) override { put("trigger-exit", o); }
    void onCollisionEnter(const Collision2D& c) override {
        put("enter", *c.collider);
        // Only enter contacts are kept whole, for a look at their details after the step; a stay
        // or exit leaves just its log line.
        collisions.push_back(c);
    }
    void onCollisionStay(const Collision2D& c) override { put("stay", *c.collider); }
    void onCollisionExit(const Collision2D& c) override { put("exit", *c.collider); }

private:
    void put(const char* what, Collider2D& o) {
        if (log) log->push_back(name() + " " + what + " " + o.name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Layer names are static state shared by the tests of a process. Without the resets, a name
    // that one test sets would carry over into the next.
    void SetUp() override { Layers::reset(); }
    void TearDown() override { Layers::reset(); }

    World world;
    // Built from world, so it must stay declared after it; destruction runs the other way round
    // and ends physics first.
    Physics2D physics{world};
    std::vector<std::string> log;

    /// Runs frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(Time::physicsStep);
    }
    SceneObject* object(const std::string& name, glm::vec2 pos, SceneObject* parent = nullptr) {
        SceneObject* o = world.create(name, parent);
        o->setPosition(glm::vec3(pos, 0));
        return o;
    }
    BoxCollider2D* box(SceneObject* o, glm::vec2 size, bool trigger = false) {
        auto* c = o->add<BoxCollider2D>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    Rigidbody2D* body(SceneObject* o, BodyType type = BodyType::Dynamic) {
        auto* rb = o->add<Rigidbody2D>();
        rb->setBodyType(type);
        return rb;
    }
    ContactLog* listen(SceneObject* o) {
        auto* l = o->add<ContactLog>();
        // Listeners share the fixture's log, so its lines stand in the order of the callbacks
        // across all the objects listened to.
        l->log = &log;
        return l;
    }
    /// A tilemap whose solid cells are the '#' of the rows, written top row first.
    SceneObject* terrain(const std::string& name, glm::vec2 pos, const std::vector<std::string>& rows) {
        SceneObject* o = object(name, pos);
        auto* map = o->add<Tilemap>();
        // Needs at least one row, and no row shorter than the first, which sets the width.
        map->height = int(rows.size());
        map->width = int(rows.front().size());
        map->cells.assign(size_t(map->width * map->height), 0);
        // Row 0 of the cells is the bottom one, so the text is read from its last row up: ".#"
        // over "##" becomes the cells 1 1 0 1.
        for (int y = 0; y < map->height; ++y)
            for (int x = 0; x < map->width; ++x)
                map->cells[size_t(y * map->width + x)] = rows[size_t(map->height - 1 - y)][size_t(x)] == '#';
        o->add<TilemapCollider2D>();
        return o;
    }
    size_t count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
};

}  // namespace physics_test
