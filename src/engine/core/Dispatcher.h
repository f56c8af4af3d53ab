#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

/// A queue of actions run on the main loop. Other threads post copies of their values
/// here; the main thread drains it once per frame, in the order posted.
class Dispatcher {
public:
    void post(std::function<void()> action);
    /// Runs every action posted before the call; actions posted meanwhile wait a frame.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace eng
