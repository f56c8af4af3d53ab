#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "gameplay/player/DamageTypes.h"

namespace eng {
class Collider2D;
class Fields;
}  // namespace eng

namespace Drevak {

/// Whether the collider's object is on the hero's layer ("Player").
bool onPlayerLayer(const eng::Collider2D& other);
/// Whether the collider's object is tagged as the hero ("Player").
bool taggedPlayer(const eng::Collider2D& other);
/// One-shot of the sound hub's clip of this name, when the hub is connected.
void playFx(std::string_view clip);
/// The same for a machine that runs on its own: heard only while it is in the camera's
/// view (or near its edge), so that the traps of a whole map do not chatter at once.
void playFxInView(std::string_view clip, glm::vec3 at);
/// Declares a hit record as a designer field of this name: `damage`, `hitDirection`,
/// `isKnockBack`, `stunTime` and `stunForce` (the callback is code's own).
void describeDamage(eng::Fields& f, std::string_view name, DamageInfo& info);

}  // namespace Drevak
