/*
 * Checks a link, turns it into a web address and hands that to an opener program in a child
 * process. openUrl() goes through browserAddress() first, so a refused link spawns nothing. Each
 * start adds a pid to g_children, and reap() takes ended ones off at the next start or in
 * waitForUrlOpeners(). g_mutex guards both the opener's name and the pid list.
 */
#include "platform/OpenUrl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace plat {
namespace {

std::mutex g_mutex;
std::string g_opener = "xdg-open";
std::vector<pid_t> g_children;

constexpr std::string_view kStorePrefix = "market://details?id=";
/// Where a store link leads on the desktop: the store's web page of the package.
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    // Only `s` is lowered, so `prefix` must already be in lower case. The size test comes first
    // because std::equal reads as many characters of `s` as the prefix has.
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

void reap(bool wait) {
    // waitpid() gives 0 only for a child still running under WNOHANG, which stays listed. An ended
    // child gives its pid and an error gives -1; both drop the entry.
    std::erase_if(g_children, [wait](pid_t pid) { return waitpid(pid, nullptr, wait ? 0 : WNOHANG) != 0; });
}

}  // namespace

std::optional<std::string> browserAddress(std::string_view url) {
    // Control characters have no place in a link and could confuse the opener.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return {};
    for (std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size() && url[scheme.size()] != '/')
            return std::string(url);
    if (startsWithNoCase(url, kStorePrefix)) {
        std::string_view id = url.substr(kStorePrefix.size());
        bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '.' || c == '_';
        });
        if (valid) return std::string(kStorePage) + std::string(id);
    }
    return {};
}

bool openUrl(std::string_view url) {
    std::optional<std::string> address = browserAddress(url);
    if (!address) {
        eng::log::warn("openUrl: refused \"{}\": only http, https and store links open", url);
        return false;
    }
    std::lock_guard lock(g_mutex);
    reap(false);

    // The opener's chatter stays out of the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = g_opener;
    // The address is one argument of its own and no shell parses it, so characters such as '&' or
    // ';' reach the opener unchanged.
    char* argv[] = {program.data(), address->data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        eng::log::warn("openUrl: cannot start {}: {}", program, std::strerror(rc));
        return false;
    }
    g_children.push_back(pid);
    return true;
}

void setUrlOpener(std::string program) {
    std::lock_guard lock(g_mutex);
    g_opener = std::move(program);
}

void waitForUrlOpeners() {
    std::lock_guard lock(g_mutex);
    reap(true);
}

}  // namespace plat
