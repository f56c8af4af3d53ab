#pragma once

namespace Drevak {

/// Registers the enemy framework, its states and kinds, and the animator behaviour
/// "ResetState".
void registerGameplayAiTypes();

}  // namespace Drevak
