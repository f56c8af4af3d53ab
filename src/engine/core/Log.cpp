/*
 * Writes log lines to stderr, and first to a sink when one is set, with a mutex keeping lines
 * whole. The level is checked by the callers, not in `write`.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng::log {
namespace {
LogLevel initialLevel() {
    // Read once, at static initialization; an unknown value counts as Warning.
    const char* env = std::getenv("BM_LOG");
    if (!env) return LogLevel::Warning;
    std::string_view v(env);
    if (v == "debug") return LogLevel::Debug;
    if (v == "info") return LogLevel::Info;
    if (v == "error") return LogLevel::Error;
    if (v == "off") return LogLevel::Off;
    return LogLevel::Warning;
}
std::atomic<LogLevel> g_level{initialLevel()};
std::atomic<void (*)(LogLevel, std::string_view)> g_sink{nullptr};
std::mutex g_mutex;
}  // namespace

void setLevel(LogLevel l) {
    g_level = l;
}
LogLevel level() {
    return g_level.load(std::memory_order_relaxed);
}
void setSink(void (*sink)(LogLevel, std::string_view)) {
    g_sink = sink;
}

void write(LogLevel l, std::string_view text) {
    // Indexed by LogLevel's numeric value, so the order must match the enum.
    static const char* names[] = {"debug", "info", "warning", "error", ""};
    std::lock_guard lock(g_mutex);
    // Runs with the mutex held: a sink that logs would deadlock.
    if (auto sink = g_sink.load()) sink(l, text);
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(l)], static_cast<int>(text.size()),
                 text.data());
}

}  // namespace eng::log
