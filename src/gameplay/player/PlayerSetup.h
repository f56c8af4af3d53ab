#pragma once

namespace Drevak {

/// Registers the hero's component types (hero, input, touch controls, weapons, shots,
/// camera) and the weapon asset loader. Doing it again is harmless.
void registerGameplayPlayerTypes();

}  // namespace Drevak
