#pragma once

namespace Drevak {

/// Registers the component types of keys, cages, the rescued allies and the helper bot, so
/// that templates and maps can name them.
void registerGameplayAlliesTypes();

}  // namespace Drevak
