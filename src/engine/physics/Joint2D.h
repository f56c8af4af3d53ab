#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

class b2Body;
class b2Joint;

namespace eng {

class Physics2D;
class Rigidbody2D;

/// Links the Rigidbody2D on its object to another body, or to a fixed point of the world when
/// `connectedBody` is empty. Anchors are in the local units of each object; with
/// `autoConfigureConnectedAnchor` the connected anchor is where the own anchor is when the joint
/// is made.
class Joint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody() const { return connected_; }
    void setConnectedBody(Rigidbody2D* body);
    glm::vec2 anchor() const { return anchor_; }
    void setAnchor(glm::vec2 a);
    glm::vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(glm::vec2 a);
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  ///< whether the two linked bodies still collide

    bool inSimulation() const { return joint_ != nullptr; }
    /// Remakes the joint at the next physics step.
    void rebuild();
    void describe(Fields& f) override;

protected:
    friend class Physics2D;
    void onEnable() override;
    void onDisable() override;
    /// Makes the Box2D joint between two bodies; anchors are world points.
    virtual b2Joint* create(Physics2D& physics, b2Body* own, b2Body* other, glm::vec2 worldA,
                            glm::vec2 worldB) = 0;

    Ref<Rigidbody2D> connected_;
    glm::vec2 anchor_{0}, connectedAnchor_{0};
    Physics2D* physics_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool dirty_ = true;
};

/// Lets both bodies turn freely about the shared anchor, optionally within limits.
class HingeJoint2D final : public Joint2D {
public:
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;  ///< degrees
    float angle() const;                   ///< degrees, the connected body relative to this one
    void describe(Fields& f) override;

protected:
    b2Joint* create(Physics2D& physics, b2Body* own, b2Body* other, glm::vec2 worldA,
                    glm::vec2 worldB) override;
};

/// Keeps the anchors `distance` apart (at most that far with `maxDistanceOnly`). The connected
/// anchor is authored (the connected body's centre by default), not configured from ours.
class DistanceJoint2D final : public Joint2D {
public:
    DistanceJoint2D() { autoConfigureConnectedAnchor = false; }
    bool autoConfigureDistance = true;  ///< measure the distance when the joint is made
    float distance() const { return distance_; }
    void setDistance(float d);
    bool maxDistanceOnly = false;
    void describe(Fields& f) override;

protected:
    b2Joint* create(Physics2D& physics, b2Body* own, b2Body* other, glm::vec2 worldA,
                    glm::vec2 worldB) override;

private:
    float distance_ = 1;
};

}  // namespace eng
