/*
 * Gives the enemy states their shared direction, turning and velocity helpers. A missing hero or
 * body yields a zero vector or no effect, so callers need not check for either.
 */
#include "gameplay/ai/StateRules.h"

#include <glm/gtc/quaternion.hpp>

#include "gameplay/ai/AICharacter.h"
#include "gameplay/ai/EnemyAnimationHandle.h"

namespace Drevak::state_rules {
namespace {
constexpr float kYawRight = 90, kYawLeft = 270;
constexpr float kWalkYawRight = 110, kWalkYawLeft = 250;
constexpr float kWalkTurnFactor = 0.2f;
constexpr float kHalfway = 0.5f;

glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
}  // namespace

glm::vec2 towardPlayer(const AICharacter& ai) {
    glm::vec3 p;
    if (!ai.PlayerPosition(p)) return {0, 0};
    glm::vec2 d = glm::vec2(p - ai.object().position());
    // Normalizing a zero vector would divide by zero, so standing exactly on the hero also gives
    // zero.
    return glm::length(d) > 0 ? glm::normalize(d) : glm::vec2(0);
}

void facePlayer(AICharacter& ai, glm::vec2 d, Turn turn) {
    if (d.x == 0) return;
    // Set before the model check, so the logical facing changes even when there is no model to
    // turn.
    ai.SetFacingDirection(d.x > 0 ? 1 : -1);
    eng::SceneObject* model = ai.character ? &ai.character->object() : nullptr;
    if (!model) return;
    glm::quat look = yaw(d.x > 0 ? kYawRight : kYawLeft);
    switch (turn) {
        case Turn::World:
            model->setRotation(look);
            break;
        case Turn::Local:
            model->setLocalRotation(look);
            break;
        case Turn::Halfway:
            // Each call halves the angle that remains, say 40 degrees to 20 to 10, so the speed of
            // the turn depends on how often it is called.
            model->setLocalRotation(glm::slerp(model->localRotation(), look, kHalfway));
            break;
    }
}

void walkTurn(AICharacter& ai) {
    int f = ai.facingDirection();
    if (f == 0 || !ai.character) return;
    eng::SceneObject& model = ai.character->object();
    glm::quat target = yaw(f > 0 ? kWalkYawRight : kWalkYawLeft);
    // From 110 toward 250 the first call turns 28 of the 140 degrees, and later calls turn less.
    model.setLocalRotation(glm::slerp(model.localRotation(), target, kWalkTurnFactor));
}

glm::vec2 velocity(const AICharacter& ai) {
    return ai.rigidBody2D ? ai.rigidBody2D->velocity() : glm::vec2(0);
}

void setVelocity(AICharacter& ai, glm::vec2 v) {
    if (ai.rigidBody2D) ai.rigidBody2D->setVelocity(v);
}

}  // namespace Drevak::state_rules
