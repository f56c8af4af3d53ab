/*
 * Registers joints with the physics service while they are enabled and builds their Box2D
 * counterparts on request. Setters only mark a joint dirty; Physics2D::finishTopology later
 * destroys the old Box2D joint, works out both anchors in world space and calls create().
 */
#include "engine/physics/Joint2D.h"

#include "engine/physics/PhysicsInternal.h"

namespace eng {

void Joint2D::onEnable() {
    physics_ = Physics2D::of(world());
    if (physics_) physics_->addJoint(*this);
}

void Joint2D::onDisable() {
    if (physics_) physics_->removeJoint(*this);
}

void Joint2D::rebuild() {
    dirty_ = true;
    if (physics_) physics_->impl().topologyDirty = true;
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    rebuild();
}
void Joint2D::setAnchor(glm::vec2 a) {
    anchor_ = a;
    rebuild();
}
void Joint2D::setConnectedAnchor(glm::vec2 a) {
    connectedAnchor_ = a;
    // Left on, the next build would overwrite the anchor just given.
    autoConfigureConnectedAnchor = false;
    rebuild();
}

void Joint2D::describe(Fields& f) {
    f("connectedBody", connected_);
    f("anchor", anchor_);
    f("connectedAnchor", connectedAnchor_);
    f("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    f("enableCollision", enableCollision);
}

b2Joint* HingeJoint2D::create(Physics2D& physics, b2Body* own, b2Body* other, glm::vec2 a, glm::vec2 b) {
    b2RevoluteJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(toB2(a));
    def.localAnchorB = other->GetLocalPoint(toB2(b));
    // The relative angle at this moment becomes zero, so limits and angle() count from the pose in
    // which the joint was made. Bodies at 10 and 40 degrees store 30 and read 0; a rebuild starts
    // counting afresh.
    def.referenceAngle = other->GetAngle() - own->GetAngle();
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    def.lowerAngle = glm::radians(lowerAngle);
    def.upperAngle = glm::radians(upperAngle);
    // Cast to Joint2D first, because SayGoodbye turns the number back into exactly that type.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return physics.impl().world.CreateJoint(&def);
}

float HingeJoint2D::angle() const {
    // Zero while no Box2D joint exists.
    return joint_ ? glm::degrees(static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle()) : 0.f;
}

void HingeJoint2D::describe(Fields& f) {
    Joint2D::describe(f);
    f("useLimits", useLimits);
    f("lowerAngle", lowerAngle);
    f("upperAngle", upperAngle);
}

void DistanceJoint2D::setDistance(float d) {
    distance_ = d;
    autoConfigureDistance = false;
    rebuild();
}

b2Joint* DistanceJoint2D::create(Physics2D& physics, b2Body* own, b2Body* other, glm::vec2 a, glm::vec2 b) {
    // Measured at each build, so a rebuild takes the distance of that moment.
    if (autoConfigureDistance) distance_ = glm::distance(a, b);
    b2DistanceJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(toB2(a));
    def.localAnchorB = other->GetLocalPoint(toB2(b));
    // Coinciding anchors still get a small positive length.
    def.length = std::max(distance_, b2_linearSlop);
    def.maxLength = def.length;
    // A distance of 3 allows 0 to 3 with maxDistanceOnly, and exactly 3 without it.
    def.minLength = maxDistanceOnly ? 0.f : def.length;
    def.collideConnected = enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
    return physics.impl().world.CreateJoint(&def);
}

void DistanceJoint2D::describe(Fields& f) {
    Joint2D::describe(f);
    f("autoConfigureDistance", autoConfigureDistance);
    f("distance", distance_);
    f("maxDistanceOnly", maxDistanceOnly);
}

}  // namespace eng
