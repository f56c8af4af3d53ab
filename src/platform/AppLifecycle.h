#pragma once
#include <functional>
#include <vector>

namespace plat {

/// The app going to the background and coming back, as a phone reports it. On the
/// desktop, minimising the window or losing its focus is going to the background.
/// Input tells the world's components first (Component::onAppPause); these hooks run
/// after them, on the main thread.
class AppLifecycle {
public:
    std::vector<std::function<void()>> onPause;
    std::vector<std::function<void()>> onResume;

    /// Runs the hooks for a change; a repeat of the current state runs nothing.
    void notify(bool paused);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace plat
