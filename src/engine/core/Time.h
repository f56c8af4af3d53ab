#pragma once
#include <cstdint>
#include <memory>

namespace eng {

/// The game's clocks for the current frame. Game time stands still at time scale 0;
/// unscaled time always runs. Inside a physics step `delta` is the physics step.
struct Time {
    double time = 0;          ///< seconds of game time since launch
    float delta = 0;          ///< seconds of game time this frame (or this physics step)
    double unscaledTime = 0;  ///< seconds of real frame time since launch
    float unscaledDelta = 0;  ///< seconds of real time this frame
    double physicsTime = 0;   ///< game time of the last physics step
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inPhysics = false;

    static constexpr float physicsStep = 0.02f;  ///< seconds per physics step
    static constexpr int maxPhysicsSteps = 5;    ///< cap on catching up after a slow frame
    static constexpr float maxDelta = 0.1f;      ///< a longer stall is not fast-forwarded
};

/// Local calendar date and time, as a phone would give it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfYear = 1;  ///< 1..366
    int weekday = 4;    ///< 0 Sunday
};

/// Wall clock and local date. The engine owns one; tests replace it.
class Clock {
public:
    virtual ~Clock() = default;
    /// UTC milliseconds since 1970-01-01.
    virtual int64_t nowMillis() const;
    /// The local date for a UTC time in milliseconds.
    virtual LocalDateTime local(int64_t utcMillis) const;
    /// Seconds east of UTC at the given time.
    virtual int utcOffsetSeconds(int64_t utcMillis) const;
};

/// A clock that stands where a test puts it; `local` uses a fixed offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t millis = 1'700'000'000'000, int offsetSeconds = 0)
        : now_(millis), offset_(offsetSeconds) {}
    int64_t nowMillis() const override { return now_; }
    LocalDateTime local(int64_t utcMillis) const override;
    int utcOffsetSeconds(int64_t) const override { return offset_; }
    void set(int64_t millis) { now_ = millis; }
    void advance(int64_t millis) { now_ += millis; }

private:
    int64_t now_;
    int offset_;
};

/// Converts a UTC time plus offset into calendar fields (proleptic Gregorian).
LocalDateTime civilFromMillis(int64_t millis);

}  // namespace eng
