#pragma once

namespace Drevak {

/// Names the HUD, menu and level-end popup components for scenes and templates.
void registerGameUiTypes();

}  // namespace Drevak
