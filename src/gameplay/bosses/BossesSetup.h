#pragma once

namespace Drevak {

/// Registers the bosses, their arena and its props. Doing it again is harmless.
void registerGameplayBossTypes();

}  // namespace Drevak
