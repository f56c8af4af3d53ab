#include "platform/Platform.h"

namespace plat {

void registerPlatformTypes() {}

}  // namespace plat
