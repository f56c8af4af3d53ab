#pragma once

namespace plat {

/// Registers the platform layer's component types.
void registerPlatformTypes();

}  // namespace plat
