#pragma once

namespace Drevak {

/// Registers the level's hazards and mechanisms by name.
void registerLevelObjectTypes();

}  // namespace Drevak
