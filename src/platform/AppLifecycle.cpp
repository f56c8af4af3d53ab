#include "platform/AppLifecycle.h"

namespace plat {

void AppLifecycle::notify(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    auto& hooks = paused ? onPause : onResume;
    // By index: a hook may subscribe another.
    for (size_t i = 0, n = hooks.size(); i < n; ++i)
        hooks[i]();
}

}  // namespace plat
