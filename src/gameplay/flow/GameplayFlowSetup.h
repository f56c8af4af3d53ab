#pragma once

namespace Drevak {

/// Registers the component types of the level controller, the game flow, level loading and
/// the level objects (pick-ups, checkpoints, chest, star, coins, win door), so that the
/// scene, templates and maps can name them.
void registerGameplayFlowTypes();

}  // namespace Drevak
