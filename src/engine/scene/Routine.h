#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

struct RoutineState;

/// A routine: a C++20 coroutine run by the world. It runs to its first wait inside the
/// call that starts it. Routines may await other routines, which then run nested.
///
///     Routine Blink::run() { for (;;) { toggle(); co_await seconds(0.3f); } }
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Handle parent;
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it nested.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle h_;
};

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Frames, Until, Physics };

struct RoutineState {
    Routine root;
    Routine::Handle leaf;  ///< innermost running routine of the chain
    uint32_t id = 0;
    class Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;     ///< for Seconds (game time) and RealSeconds (unscaled time)
    double waitValue = 0;  ///< the wait as asked, made absolute by the scheduler
    bool fresh = false;
    uint64_t frames = 0;
    std::unique_ptr<std::function<bool()>> until;
    bool done = false;
    /// Inside its resume: a stop then only marks it done, and the frame is freed when the
    /// resume returns, since the code that asked for the stop is running in that frame.
    bool running = false;
};

/// Identifies a running routine so that it can be stopped.
struct RoutineId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// What a routine awaits. It is trivially destructible on purpose: this compiler destroys
/// some temporaries of a co_await expression twice, which is harmless only for such types.
struct Wait {
    WaitKind kind;
    double value = 0;
    std::function<bool()>* until = nullptr;  ///< owned; handed to the scheduler on suspension
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<Wait>);

/// Waits this many seconds of game time (stands still at time scale 0).
inline Wait seconds(double s) {
    return Wait{WaitKind::Seconds, s, {}};
}
/// Waits this many seconds of real time.
inline Wait realSeconds(double s) {
    return Wait{WaitKind::RealSeconds, s, {}};
}
/// Waits for the next frame (or n frames).
inline Wait nextFrame(int n = 1) {
    return Wait{WaitKind::Frames, double(n), {}};
}
/// Waits until the physics step after this one.
inline Wait nextPhysics() {
    return Wait{WaitKind::Physics, 0, {}};
}
/// Waits until the condition holds; checked once a frame. The condition may capture only
/// what is trivially destructible (pointers, Refs, numbers), for the reason given at Wait.
template <class F>
requires std::is_invocable_r_v<bool, F&> Wait until(F&& cond) {
    static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "capture pointers or Refs in a routine's condition, not owning values");
    return Wait{WaitKind::Until, 0, new std::function<bool()>(std::forward<F>(cond))};
}

}  // namespace eng
