/*
 * Shared building blocks for levers, buttons, rails and shuttles. A circle test finds the hero
 * near a control, and the step functions move or turn an object by a limited amount per call
 * without passing the target. Levers and buttons combine the two, while the shuttle uses the same
 * movement between two stops. The classes hold state but do not run themselves: their owner must
 * call them every frame.
 */
#include "gameplay/objects/Mechanism.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

namespace {
constexpr float kOnStop = 1e-4f;  ///< units
}  // namespace

PlayerManager* playerInReach(eng::World& world, const eng::SceneObject* centre, float radius,
                             eng::LayerMask mask) {
    eng::Physics2D* physics = eng::Physics2D::of(world);
    if (!physics || !centre) return nullptr;
    // The mask narrows the colliders, but the hero is recognised by a `PlayerManager` on the
    // collider's object or a parent.
    for (eng::Collider2D* c : physics->overlapCircleAll(glm::vec2(centre->position()), radius, mask))
        if (PlayerManager* p = c->object().getInParent<PlayerManager>()) return p;
    return nullptr;
}

float steeringOf(const PlayerManager* player) {
    return player && player->input ? player->input->horizontal : 0;
}

glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxDelta) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    // Returning `to` itself gives an exact arrival: with steps of 3 towards 10, 9 goes to 10 and
    // not 12. The zero test also keeps the division below from a zero length.
    if (len <= maxDelta || len == 0) return to;
    return from + d / len * maxDelta;
}

void moveObjectTowards(eng::SceneObject* obj, glm::vec3 to, float maxDelta) {
    if (!obj) return;
    glm::vec3 at = obj->position();
    glm::vec3 next = moveTowards(at, to, maxDelta);
    if (next != at) obj->setPosition(next);
}

void turnTowards(eng::SceneObject* obj, glm::vec3 eulerDegrees, float maxDegrees) {
    if (!obj) return;
    glm::quat from = obj->localRotation();
    glm::quat to = glm::quat(glm::radians(eulerDegrees));
    // A quaternion and its negative are the same turn; matching the signs takes the shorter way
    // round.
    if (glm::dot(from, to) < 0) to = -to;
    // Rounding can push the dot product just above 1, where `acos` has no result, hence the `min`.
    float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
    if (angle <= maxDegrees) {
        obj->setLocalRotation(to);
        return;
    }
    // The fraction limits the turn: 3 of 90 degrees left gives 1/30. An angle of 0 has already
    // returned above for any limit of 0 or more.
    obj->setLocalRotation(glm::slerp(from, to, maxDegrees / angle));
}

void drawRail(eng::LineRenderer* rail, const eng::SceneObject* from, const eng::SceneObject* to) {
    if (!rail || !from || !to) return;
    constexpr glm::vec3 kRaise{0, 0.25f, 0};
    rail->useWorldSpace = true;
    rail->positions = {from->position() + kRaise, to->position() + kRaise};
}

void Lever::describe(eng::Fields& f) {
    f("ButtonAnchor", ButtonAnchor);
    f("Press", Press);
    f("OpenPos", OpenPos);
    f("ClosePos", ClosePos);
    f("buttonRadius", buttonRadius);
    f("layerPlayer", layerPlayer);
    f("_horizontal", _horizontal);
}

// Overwrites any angles read through `describe` with two equal, opposite turns about z.
void Lever::setAngles() {
    ClosePos = {0, 0, kThrow};
    OpenPos = {0, 0, -kThrow};
}

PlayerManager* Lever::read(eng::World& world) {
    PlayerManager* p = playerInReach(world, ButtonAnchor.get(), buttonRadius, layerPlayer);
    // Only a real push is stored, so the lever keeps its last setting when the hero stands idle or
    // leaves.
    if (p && steeringOf(p) != 0) _horizontal = steeringOf(p);
    return p;
}

void Lever::turn(bool open) {
    // The limit is per call and not scaled by time.
    turnTowards(Press.get(), open ? OpenPos : ClosePos, kTurnPerFrame);
}

void PressButton::describe(eng::Fields& f) {
    f("ButtonAnchor", ButtonAnchor);
    f("Press", Press);
    f("PressStart", PressStart);
    f("PressEnd", PressEnd);
    f("buttonRadius", buttonRadius);
    f("layerPlayer", layerPlayer);
}

// The result doubles as the pressed state: null means nobody is in reach and the plate goes back
// to `PressStart`. A missing stop leaves the plate still but does not change the result.
PlayerManager* PressButton::step(eng::World& world, float dt) {
    PlayerManager* p = playerInReach(world, ButtonAnchor.get(), buttonRadius, layerPlayer);
    eng::SceneObject* target = p ? PressEnd.get() : PressStart.get();
    if (target) moveObjectTowards(Press.get(), target->position(), kPressSpeed * dt);
    return p;
}

void Shuttle::describeStops(eng::Fields& f, std::string_view moverName) {
    f("StartAnchor", StartAnchor);
    f("EndAnchor", EndAnchor);
    f(moverName, mover);
}

void Shuttle::describeMotion(eng::Fields& f) {
    f("speed", speed);
    f("timeWait", timeWait);
    f("currentTimeWait", currentTimeWait);
    f("moveUp", moveUp);
}

void Shuttle::moveToward(bool end, float dt) {
    eng::SceneObject* stop = end ? EndAnchor.get() : StartAnchor.get();
    if (stop) moveObjectTowards(mover.get(), stop->position(), speed * dt);
}

bool Shuttle::near(bool end, float within) const {
    eng::SceneObject* stop = end ? EndAnchor.get() : StartAnchor.get();
    return stop && mover && glm::distance(mover->position(), stop->position()) <= within;
}

// Moves first and waits only once on the stop, so the wait does not run during travel. `waitDt` is
// separate from `dt`, so the owner can time the wait differently from the movement.
void Shuttle::step(float dt, float waitDt) {
    eng::SceneObject* stop = moveUp ? EndAnchor.get() : StartAnchor.get();
    if (!stop || !mover) return;
    moveToward(moveUp, dt);
    // "On the stop" with a hair of slack: a parent's matrix may round the position.
    if (glm::distance(mover->position(), stop->position()) > kOnStop) return;
    if (currentTimeWait > 0) currentTimeWait -= waitDt;
    // Tested in the same call as the countdown: a wait of 1 with `waitDt` 0.25 turns round on the
    // fourth call on the stop, and a wait of 0 on the call that arrives.
    if (currentTimeWait <= 0) {
        moveUp = !moveUp;
        currentTimeWait = timeWait;
    }
}

}  // namespace Drevak
