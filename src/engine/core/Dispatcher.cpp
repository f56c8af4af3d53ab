/*
 * Passes actions between threads through one mutex-guarded queue.
 */
#include "engine/core/Dispatcher.h"

namespace eng {

void Dispatcher::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void Dispatcher::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets actions run unlocked, so they may post without deadlocking.
        batch.swap(queue_);
    }
    for (auto& a : batch)
        a();
}

size_t Dispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace eng
