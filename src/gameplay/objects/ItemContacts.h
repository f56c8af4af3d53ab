#pragma once
#include <string_view>

namespace eng {
class Collider2D;
}

namespace Drevak {

/// Whether the collider's object is on the hero's layer ("Player").
bool onPlayerLayer(const eng::Collider2D& other);
/// Whether the collider's object is tagged as the hero ("Player").
bool taggedPlayer(const eng::Collider2D& other);
/// One-shot of the sound hub's clip of this name, when the hub is connected.
void playFx(std::string_view clip);

}  // namespace Drevak
