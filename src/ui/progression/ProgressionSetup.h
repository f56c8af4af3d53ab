#pragma once

namespace Drevak {

/// Registers the skin shop, the mystery cards and the skin pickup, the daily reward, the
/// lucky wheel, the upgrade popup, the rate prompt and their pictures.
void registerProgressionTypes();

}  // namespace Drevak
