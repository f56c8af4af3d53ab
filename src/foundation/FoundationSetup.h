#pragma once

namespace Drevak {

/// Registers the foundation's component types, so that scenes and templates can name them.
void registerFoundationTypes();

}  // namespace Drevak
