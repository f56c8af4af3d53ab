/*
 * Reads the system clock and turns UTC milliseconds into calendar fields. Both clocks add their
 * offset before converting, so the conversion itself knows nothing of time zones. They differ in
 * where that offset comes from.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

namespace eng {

int64_t Clock::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Clock::utcOffsetSeconds(int64_t utcMillis) const {
    std::time_t t = static_cast<std::time_t>(utcMillis / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

LocalDateTime Clock::local(int64_t utcMillis) const {
    return civilFromMillis(utcMillis + int64_t(utcOffsetSeconds(utcMillis)) * 1000);
}

LocalDateTime ManualClock::local(int64_t utcMillis) const {
    return civilFromMillis(utcMillis + int64_t(offset_) * 1000);
}

LocalDateTime civilFromMillis(int64_t millis) {
    // Rounds down before 1970 too: -1 ms is second -1 of day -1, which reads 23:59:59.
    int64_t secs = millis >= 0 ? millis / 1000 : (millis - 999) / 1000;
    int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    int64_t rem = secs - days * 86400;
    LocalDateTime d;
    d.hour = int(rem / 3600);
    d.minute = int(rem % 3600 / 60);
    d.second = int(rem % 60);
    // Adding 11 keeps the sum positive: day 0 gives 4, day -1 gives 10 % 7 = 3.
    d.weekday = int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // Days to civil date, after Howard Hinnant's algorithm.
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so a leap day ends the year; January (10) and February (11) belong
    // to the next calendar year.
    int64_t mp = (5 * doy + 2) / 153;
    d.day = int(doy - (153 * mp + 2) / 5 + 1);
    d.month = int(mp < 10 ? mp + 3 : mp - 9);
    d.year = int(y + (d.month <= 2));
    static const int cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    d.dayOfYear = cumulative[d.month - 1] + d.day + (leap && d.month > 2 ? 1 : 0);
    return d;
}

}  // namespace eng
