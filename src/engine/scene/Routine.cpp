/*
 * Links coroutines into a chain sharing one RoutineState: awaiting a Routine makes the child the
 * leaf, finishing resumes the parent, and a Wait parks the chain for the scheduler.
 */
#include "engine/scene/Routine.h"

namespace eng {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.state) p.state->leaf = p.parent;
        return p.parent;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& cp = h_.promise();
    cp.parent = parent;
    cp.state = parent.promise().state;
    if (cp.state) cp.state->leaf = h_;
    return h_;
}

void Wait::await_suspend(Routine::Handle h) noexcept {
    RoutineState* st = h.promise().state;
    // Taken over before the early return, so the condition is freed either way.
    std::unique_ptr<std::function<bool()>> cond(until);
    if (!st) return;
    st->leaf = h;
    st->wait = kind;
    st->waitValue = value;
    st->until = std::move(cond);
    st->fresh = true;
}

}  // namespace eng
