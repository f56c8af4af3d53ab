#pragma once
#include <glm/glm.hpp>

namespace Drevak {

class AICharacter;

/// Rules that several states share.
namespace state_rules {

/// The unit vector from the enemy to the hero in the plane; zero without a hero.
glm::vec2 towardPlayer(const AICharacter& ai);
/// How the model turns to the hero: at once in world space, at once locally, or halfway.
enum class Turn { World, Local, Halfway };
/// Faces the hero: `facingDirection` follows the side of `d`, and the model looks along
/// (d.x, 0, 0) (yaw 90 to the right, 270 to the left).
void facePlayer(AICharacter& ai, glm::vec2 d, Turn turn);
/// The model's yaw moves a fifth of the way toward the walking side (110 right, 250 left).
void walkTurn(AICharacter& ai);
/// The body's velocity, and setting it (nothing without a body).
glm::vec2 velocity(const AICharacter& ai);
void setVelocity(AICharacter& ai, glm::vec2 v);

}  // namespace state_rules
}  // namespace Drevak
