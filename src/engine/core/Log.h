#pragma once
#include <fmt/format.h>

#include <string_view>

namespace eng {

/// Log levels. Debug lines are off by default and then cost only a comparison.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

namespace log {

void setLevel(LogLevel level);
LogLevel level();
void write(LogLevel level, std::string_view text);
/// Sink for tests: every line at or above the level also goes here (empty to reset).
void setSink(void (*sink)(LogLevel, std::string_view));

template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) {
    if (level() <= LogLevel::Debug) write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    if (level() <= LogLevel::Info) write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) {
    if (level() <= LogLevel::Warning) write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    if (level() <= LogLevel::Error) write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace log
}  // namespace eng
