#pragma once
// Private to the physics .cpp files: the Box2D side of the physics service.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace eng {

inline b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 toGlm(const b2Vec2& v) {
    return {v.x, v.y};
}
inline b2BodyType toB2(BodyType t) {
    return t == BodyType::Kinematic ? b2_kinematicBody
           : t == BodyType::Static  ? b2_staticBody
                                    : b2_dynamicBody;
}
inline float wrapAngle(float a) {
    return std::remainder(a, 2.0f * float(M_PI));
}

/// An object's placement as 2D physics sees it: world x/y, the turn about z (radians), a
/// mirror when its x axis points left, and the size of its scale.
struct Pose2D {
    glm::vec2 pos{0};
    float angle = 0;
    bool mirror = false;
    glm::vec2 scale{1};

    glm::vec2 rotate(glm::vec2 v) const {
        float c = std::cos(angle), s = std::sin(angle);
        return {c * v.x - s * v.y, s * v.x + c * v.y};
    }
    /// A point of the object's own space in the world.
    glm::vec2 map(glm::vec2 p) const {
        return pos + rotate({(mirror ? -p.x : p.x) * scale.x, p.y * scale.y});
    }
    /// A world point in the object's own space.
    glm::vec2 unmap(glm::vec2 w) const {
        glm::vec2 d = w - pos;
        float c = std::cos(-angle), s = std::sin(-angle);
        glm::vec2 r{c * d.x - s * d.y, s * d.x + c * d.y};
        r /= glm::max(scale, glm::vec2(1e-6f));
        if (mirror) r.x = -r.x;
        return r;
    }
};
Pose2D poseOf(const SceneObject& obj);

/// Where a collider's shapes sit in its body: the collider's own space seen from the body.
struct ShapeFrame {
    Pose2D rel;  ///< pos/angle relative to the body; mirror and scale of the collider
    static ShapeFrame between(const Pose2D& collider, const Pose2D& body);
    void store(float out[6]) const;
    bool same(const float stored[6]) const;
};

/// Turns a collider's shapes, in its own space, into fixtures on its body.
class ShapeSink {
public:
    ShapeSink(b2Body* body, const b2FixtureDef& def, const ShapeFrame& frame, std::vector<b2Fixture*>& out)
        : body_(body), def_(def), frame_(frame), out_(out) {}
    const Pose2D& pose() const { return frame_.rel; }
    void box(glm::vec2 center, glm::vec2 size);
    /// A convex outline of 3..8 points.
    void convex(const std::vector<glm::vec2>& points);
    void circle(glm::vec2 center, float radius);
    void edge(glm::vec2 a, glm::vec2 b);
    /// A closed chain, counter-clockwise around the solid side.
    void loop(const std::vector<glm::vec2>& points);

private:
    b2Fixture* add(const b2Shape& shape);
    b2Body* body_;
    b2FixtureDef def_;
    ShapeFrame frame_;
    std::vector<b2Fixture*>& out_;
};

/// Splits a simple polygon into convex pieces Box2D accepts.
std::vector<std::vector<glm::vec2>> convexPieces(std::vector<glm::vec2> points);

/// A pair of colliders, by creation order (lower first).
using PairKey = std::pair<uint64_t, uint64_t>;
inline PairKey pairKey(const Collider2D& a, const Collider2D& b) {
    return a.order() < b.order() ? PairKey{a.order(), b.order()} : PairKey{b.order(), a.order()};
}

struct ContactData {
    Ref<Collider2D> a, b;  ///< a has the lower order
    std::vector<glm::vec2> points;
    glm::vec2 normal{0};            ///< from a toward b
    glm::vec2 relVelocity{0};       ///< a's velocity minus b's
    bool told[2] = {false, false};  ///< whether each side has heard of the pair: only they hear its end
};

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
    bool trigger;
    Phase phase;
    ContactData data;
};

struct Physics2D::Impl final : b2ContactFilter, b2ContactListener, b2DestructionListener {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* anchorBody = nullptr;  ///< the fixed world for joints without a connected body
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<TilemapCollider2D*> terrains;  ///< those of the colliders that are terrain
    std::vector<Joint2D*> joints;
    bool topologyDirty = true;
    bool shuttingDown = false;

    std::map<PairKey, ContactData> triggers, collisions;
    std::map<PairKey, glm::vec2> began;  ///< relative velocities of pairs that met this step
    std::vector<ContactEvent> events;

    // Box2D callbacks (inside the step: they only record).
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
};

inline Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

/// Whether a shape overlaps a solid cell of a tilemap collider; `distance` gets the distance
/// from `center` to the nearest such cell when asked.
bool tilemapOverlaps(const TilemapCollider2D& map, const b2Shape& shape, int child, const b2Transform& xf,
                     glm::vec2 center = {}, float* distance = nullptr);

}  // namespace eng
