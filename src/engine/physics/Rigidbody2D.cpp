/*
 * Keeps a body's settings in the component and forwards changes to the Box2D body while one
 * exists. Enabling hands the component to the Physics2D service, and disabling or destroying it
 * takes it back out. Without a body, getters answer from the stored fields or the transform, so
 * values set early are not lost. The draw methods give a pose computed for the current transform,
 * or the transform itself when the two no longer match.
 */
#include "engine/physics/Rigidbody2D.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/PhysicsInternal.h"

namespace eng {

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    physics_ = Physics2D::of(world());
    if (physics_) physics_->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType t) {
    if (t == type_) return;
    type_ = t;
    if (t == BodyType::Static) {
        velocity_ = {0, 0};
        angularVelocity_ = 0;
    }
    if (!body_) return;
    // This comes before SetType because Box2D zeroes the velocities of a body that turns static
    // and ignores new ones given to it.
    if (driven_) {
        // A kinematic body on its way to a moved transform: keep what the game had set.
        body_->SetLinearVelocity(toB2(savedVelocity_));
        body_->SetAngularVelocity(savedAngular_);
        driven_ = false;
    }
    body_->SetType(eng::toB2(t));
    body_->SetAwake(true);
    // SetType makes Box2D recompute the mass from the fixtures, so the mass set here has to be
    // applied again.
    massDirty_ = true;
    physics_->impl().topologyDirty = true;
}

glm::vec2 Rigidbody2D::velocity() const {
    return body_ ? toGlm(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(eng::toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    // The component works in degrees and Box2D in radians, so both directions convert.
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float d) {
    angularVelocity_ = d;
    if (body_) body_->SetAngularVelocity(glm::radians(d));
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::setMass(float kg) {
    // The lower limit keeps the division by mass_ in addForce finite.
    mass_ = std::max(kg, 1e-4f);
    massDirty_ = true;
    if (physics_) physics_->impl().topologyDirty = true;
}

void Rigidbody2D::setDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (body_) body_->SetFixedRotation(f);
}

void Rigidbody2D::addForce(glm::vec2 f, ForceMode mode) {
    // Without a body, an impulse changes the stored velocity at once: 6 on a mass of 2 adds 3. A
    // force needs a step to act over, so it is saved up.
    if (!body_) {
        if (type_ != BodyType::Dynamic) return;
        if (mode == ForceMode::Impulse)
            velocity_ += f / mass_;
        else
            pendingForce_ += f;
        return;
    }
    if (type_ != BodyType::Dynamic) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(eng::toB2(f), true);
    else
        body_->ApplyForceToCenter(eng::toB2(f), true);
}

void Rigidbody2D::setSimulated(bool s) {
    simulated_ = s;
    if (body_) body_->SetEnabled(s);
}

glm::vec2 Rigidbody2D::position() const {
    return body_ ? toGlm(body_->GetPosition()) : poseOf(object()).pos;
}

void Rigidbody2D::setPosition(glm::vec2 p) {
    SceneObject& o = object();
    o.setPosition(glm::vec3(p, o.position().z));
    if (!body_) return;
    body_->SetTransform(eng::toB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // The new pose and version are recorded as already seen, so the teleport does not look like an
    // outside move. Equal previous and current positions stop the drawing from sliding over from
    // the old place.
    Pose2D pose = poseOf(o);
    lastPos_ = pose.pos;
    lastAngle_ = pose.angle;
    lastVersion_ = o.transformVersion();
    prevLocal_ = curLocal_ = glm::vec2(o.localPosition());
}

float Rigidbody2D::rotation() const {
    return glm::degrees(body_ ? body_->GetAngle() : poseOf(object()).angle);
}

glm::vec2 Rigidbody2D::drawPosition() const {
    glm::vec3 now = object().position();
    if (!interpolate || !body_ || now != drawnFrom_) return glm::vec2(now);
    return drawPos_;
}

float Rigidbody2D::drawAngle() const {
    if (!interpolate || !body_ || object().position() != drawnFrom_)
        return glm::degrees(poseOf(object()).angle);
    return glm::degrees(drawAngle_);
}

glm::mat4 Rigidbody2D::drawCorrection() const {
    glm::vec3 now = object().position();
    if (!interpolate || !body_ || now != drawnFrom_) return glm::mat4(1);
    float turn = drawAngle_ - poseOf(object()).angle;
    // Read from right to left: move the object to the origin, turn it by the difference, then
    // place it at the drawn position. With no turn, going from x = 5 to a drawn 4.8 is a shift of
    // -0.2.
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(drawPos_, now.z));
    m = glm::rotate(m, turn, glm::vec3(0, 0, 1));
    return glm::translate(m, -now);
}

void Rigidbody2D::describe(Fields& f) {
    f("bodyType", type_);
    f("gravityScale", gravityScale_);
    f("mass", mass_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("freezeRotation", freezeRotation_);
    f("freezePositionX", freezeX_);
    f("freezePositionY", freezeY_);
    f("simulated", simulated_);
    f("interpolate", interpolate);
}

}  // namespace eng
