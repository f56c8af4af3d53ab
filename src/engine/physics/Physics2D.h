#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Joint2D;

/// A contact between two solid colliders, seen from one of them.
struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other collider
    Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body, if any
    Collider2D* otherCollider = nullptr;  ///< this side's collider
    std::vector<glm::vec2> points;        ///< world contact points (none on exit)
    glm::vec2 normal{0};                  ///< unit, pointing from the other collider toward this one
    /// This side's velocity minus the other's, as it was when they met (units per second).
    glm::vec2 relativeVelocity{0};
};

/// What a ray or shape cast hit. Converts to false when it hit nothing. The pointers are
/// valid until the scene changes: keep a Ref to hold on to a collider.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    glm::vec2 point{0};   ///< world point of the hit (the origin when starting inside)
    glm::vec2 normal{0};  ///< surface normal; against the direction when starting inside
    float distance = 0;   ///< units along the direction
    float fraction = 0;   ///< distance over the cast's length
    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D physics of one world: steps Box2D at the world's physics rate, keeps bodies and
/// transforms in step, reports contacts and answers queries.
///
/// Contacts are gathered during a step and delivered after it, to every enabled component of
/// both objects and of the objects holding their bodies. Triggers come from an overlap pass of
/// our own, so they report enter, stay (every step) and exit for any pair of bodies, static and
/// kinematic included. Solid contacts whose normal is more horizontal than vertical have no
/// friction, so that characters slide down walls instead of hanging on them.
///
/// Queries see triggers (`queriesHitTriggers`) and report a collider that a cast starts inside
/// at distance 0 (`queriesStartInColliders`). Results come nearest first, ties in creation
/// order of the colliders.
class Physics2D final : public Service, public FrameHooks {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Casts of unbounded length stop here (world units).
    static constexpr float kMaxCastDistance = 10000;

    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;

    /// The physics of a world, or null.
    static Physics2D* of(const World& world);
    /// The physics of the running world, or null.
    static Physics2D* current();

    World& world() const { return world_; }
    glm::vec2 gravity() const;  ///< units per second squared; (0, -9.81) by default
    void setGravity(glm::vec2 g);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    // Queries. Angles are degrees; directions need not be unit length.
    RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                         LayerMask mask = LayerMask::all());
    std::vector<RaycastHit2D> raycastAll(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                                         LayerMask mask = LayerMask::all());
    Collider2D* overlapPoint(glm::vec2 point, LayerMask mask = LayerMask::all());
    std::vector<Collider2D*> overlapPointAll(glm::vec2 point, LayerMask mask = LayerMask::all());
    Collider2D* overlapCircle(glm::vec2 center, float radius, LayerMask mask = LayerMask::all());
    std::vector<Collider2D*> overlapCircleAll(glm::vec2 center, float radius,
                                              LayerMask mask = LayerMask::all());
    Collider2D* overlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask = LayerMask::all());
    std::vector<Collider2D*> overlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                           LayerMask mask = LayerMask::all());
    RaycastHit2D boxCast(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction,
                         float distance = kInfinity, LayerMask mask = LayerMask::all());
    std::vector<RaycastHit2D> boxCastAll(glm::vec2 origin, glm::vec2 size, float angle, glm::vec2 direction,
                                         float distance = kInfinity, LayerMask mask = LayerMask::all());
    RaycastHit2D circleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance = kInfinity,
                            LayerMask mask = LayerMask::all());
    std::vector<RaycastHit2D> circleCastAll(glm::vec2 origin, float radius, glm::vec2 direction,
                                            float distance = kInfinity, LayerMask mask = LayerMask::all());

    /// Brings bodies and shapes up to date with the transforms now, instead of at the next
    /// step. Queries only build new shapes; call this after moving objects in a frame step
    /// when a query in the same frame must see the new places.
    void syncTransforms();

    // FrameHooks.
    void beforePhysicsStep() override;
    void physicsStep(float dt) override;
    void afterPhysicsStep() override;
    void afterPhysics() override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class TilemapCollider2D;

    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addJoint(Joint2D& j);
    void removeJoint(Joint2D& j);

    void syncTopology();
    void createBodies();
    void finishTopology();
    void syncBodies(float dt);
    void syncColliders();
    void buildCollider(Collider2D& c);
    void destroyFixtures(Collider2D& c);
    void writeBack();
    void gatherContacts();
    void triggerPass();
    void dispatch();

    World& world_;
    std::unique_ptr<Impl> impl_;
    float stepDt_ = 0.02f;
};

}  // namespace eng
