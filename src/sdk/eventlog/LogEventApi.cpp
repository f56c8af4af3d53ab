/*
 * Builds game events as JSON, posts each one to the event-log server and keeps those that were not
 * accepted for another attempt. The log methods end in LogEvent, which posts at once; when the
 * reply is turned down, the event is appended to the retry file and to the queue in memory. An
 * accepted event starts pushMemLog, which posts the queue's head, and each accepted retry starts
 * the next, so the queue drains while the server keeps accepting. The queue in memory leads and
 * the file follows it: appendLine adds one event, rewrite replaces the whole file, and readLog
 * loads it when Instance first creates the client.
 */
#include "sdk/eventlog/LogEventApi.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/net/Web.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AppState.h"
#include "foundation/util/SdkUtil.h"
#include "platform/Platform.h"
#include "sdk/core/AppConfig.h"
#include "sdk/device/GameHelper.h"
#include "sdk/eventlog/ApiManager.h"

namespace Myapi {
namespace {

using eng::splitAll;
using orvex::sdk::PlayerPrefsBase;
using orvex::sdk::SdkUtil;

// toLine and fromLine must agree on this text. Changing it makes lines already on a device
// unreadable, and readLog skips them.
constexpr const char* kSeparator = ";s;";
constexpr const char* kFileName = "log.dat";
// Checked only when the file is read back, and only together with the age; while the app runs, the
// number of tries sets no limit.
constexpr int kMaxTriesKept = 4;
constexpr int64_t kKeepMillis = 259'200'000;  // three days

// The address is held beside the client, not only in it, so that setServer can run before the
// client exists; the constructor then picks it up.
struct EventLogState : eng::Service {
    std::string server;
    std::unique_ptr<LogEventApi> api;
};

EventLogState& state() {
    return Drevak::appState<EventLogState>();
}

// Succeeds only when the number fills the whole text: "12" passes, while "12x", " 12", an empty
// text and a value too large for T fail. On failure `out` may already have changed, as with "12x",
// which leaves 12 in it.
template <class T>
bool parseWhole(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

/// Writes all of `text` to a descriptor; false on any failure.
bool writeAll(int fd, std::string_view text) {
    // One write may take fewer bytes than it was given, so the loop goes on with the rest.
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

const char* name(MyEventLog kind) {
    switch (kind) {
        case MyEventLog::login:
            return "login";
        case MyEventLog::logLevel:
            return "logLevel";
        case MyEventLog::logResource:
            return "logResource";
        case MyEventLog::logSessionMode:
            return "logSessionMode";
        case MyEventLog::logAd:
            return "logAd";
        case MyEventLog::logDie:
            return "logDie";
    }
    // Reached only by a value outside the enumerators; the URL would then have an empty path
    // segment.
    return "";
}
const char* name(AdsTypeLog t) {
    return t == AdsTypeLog::Interstitial ? "Interstitial" : "Reward";
}
const char* name(TypeDif t) {
    // The table follows the enumerators' order. Clamping keeps a cast integer inside it, so 7
    // reads as "Hard".
    static const char* names[] = {"Easy", "Normal", "Hard"};
    return names[std::clamp(int(t), 0, 2)];
}
const char* name(LevelPassStatus s) {
    static const char* names[] = {"Play", "PlayBonus", "PlayAgain", "Skip", "Win",
                                  "Lose", "EndBonus",  "Die",       "Skin"};
    // A new status needs its name at the matching place here and a higher upper bound, or it is
    // reported as "Skin".
    return names[std::clamp(int(s), 0, 8)];
}

std::string ObjectLog::toLine() const {
    return fmt::format("{}{}{}{}{}{}{}", logId, kSeparator, tryCount, kSeparator, url, kSeparator, jsonData);
}

std::optional<ObjectLog> ObjectLog::fromLine(std::string_view line) {
    // The file is read in binary mode, so a line that ends in CRLF still carries its '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto parts = splitAll(line, kSeparator);
    if (parts.size() != 4) return std::nullopt;
    ObjectLog o;
    if (!parseWhole(parts[0], o.logId) || !parseWhole(parts[1], o.tryCount)) return std::nullopt;
    o.url = parts[2];
    o.jsonData = parts[3];
    return o;
}

bool ObjectLog::fitsOneLine() const {
    // Checked apart from the round trip below: fromLine gets its text as one line already and
    // would accept a break in the middle, but readLog would cut the entry there.
    auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (breaks(url) || breaks(jsonData)) return false;
    // The round trip catches a separator inside the URL or the body, which changes the number of
    // parts. The serial is not compared because the line does not hold it.
    auto back = fromLine(toLine());
    return back && back->url == url && back->jsonData == jsonData && back->logId == logId &&
           back->tryCount == tryCount;
}

// Only this path calls readLog, so a client constructed directly starts with an empty queue.
LogEventApi& LogEventApi::Instance() {
    auto& s = state();
    if (!s.api) {
        s.api = std::make_unique<LogEventApi>();
        s.api->readLog();
    }
    return *s.api;
}

LogEventApi::LogEventApi() {
    // Without an engine the path stays empty; readLog, appendLine and rewrite then do nothing and
    // the queue lives in memory alone.
    if (eng::Engine* e = eng::Engine::current()) file_ = e->dataDir() / kFileName;
    server_ = state().server;
}

void LogEventApi::setServer(std::string baseAddress) {
    // The address is put in front of every queued URL: it may not hold the retry file's
    // separator, a line break or a space, and only web addresses are spoken.
    bool web = baseAddress.rfind("http://", 0) == 0 || baseAddress.rfind("https://", 0) == 0;
    if (!baseAddress.empty() && (!web || baseAddress.find_first_of("; \t\r\n") != std::string::npos)) {
        eng::log::warn("event log: the server address \"{}\" is not a plain http(s) address; events stay off",
                       baseAddress);
        baseAddress.clear();
    }
    while (!baseAddress.empty() && baseAddress.back() == '/')
        baseAddress.pop_back();
    auto& s = state();
    s.server = baseAddress;
    // A client that already exists holds its own copy and must be told too. Events already queued
    // keep the address they were first posted to, since their whole URL is stored.
    if (s.api) s.api->server_ = baseAddress;
}

// AdsIdentify counts only when longer than two characters, otherwise deviceid is used. The
// platform's id is asked for only when there is no GameHelper, not when its ids are empty.
std::string LogEventApi::deviceId() const {
    if (auto* g = orvex::sdk::GameHelper::Instance())
        return g->AdsIdentify.size() > 2 ? g->AdsIdentify : g->deviceid;
    if (auto* p = plat::Platform::current()) return p->device().uniqueId();
    return {};
}

std::string LogEventApi::getbaseParam(MyEventLog kind) const {
    using orvex::sdk::AppConfig;
    auto* g = orvex::sdk::GameHelper::Instance();
    std::string country = g ? g->countryCode : std::string();
    // Whole seconds here, while logId is in milliseconds. A retry reuses the stored URL, so
    // createTime stays that of the event and not of the retry.
    int64_t seconds = SdkUtil::systemCurrentMiliseconds() / 1000;
    // Device-given values are escaped: an id or country holding '&', '#' or a space would
    // otherwise break the query or add members of its own.
    return fmt::format("{}/api/{}?gameid={}&deviceid={}&version={}&platform={}&country={}&createTime={}",
                       server_, name(kind), AppConfig::gameID, eng::Web::escape(deviceId()),
                       AppConfig::verapp, eng::Web::escape(platform), eng::Web::escape(country), seconds);
}

// Searches the text and does not parse it: the member must be written without a space after the
// colon, and it counts at whatever depth it stands.
bool LogEventApi::isAccepted(bool ok, const std::string& text) {
    if (!ok) return false;
    static constexpr std::string_view kMember = "\"status\":1";
    // The search goes on after a rejected match, so a reply with "status":10 first and "status":1
    // later is still accepted.
    for (size_t at = text.find(kMember); at != std::string::npos; at = text.find(kMember, at + 1)) {
        size_t after = at + kMember.size();
        if (after >= text.size()) return true;
        char c = text[after];
        // The number must be exactly 1: a reply of 10, 1.5 or 1e3 is another answer, and taking
        // it for success would drop an event the server never accepted.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E') return true;
    }
    return false;
}

std::string LogEventApi::jsonText(std::string_view text) {
    std::string out = "\"";
    // The bytes must be unsigned: as negative chars, UTF-8 bytes would fall below 0x20 and be
    // escaped one by one. As it is, they pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case ';':
                out += "\\u003b";
                break;
            default:
                if (c < 0x20)
                    out += fmt::format("\\u{:04x}", c);
                else
                    out += char(c);
        }
    }
    out += '"';
    return out;
}

void LogEventApi::logLogin() {
    auto* g = orvex::sdk::GameHelper::Instance();
    LogEvent(MyEventLog::login, fmt::format("{{\"country\":{}}}", jsonText(g ? g->countryCode : "")));
}

// Numbers go in bare and texts go through jsonText, which adds the quotes itself. The doubled
// braces are fmt's way to write a single one.
void LogEventApi::logResource(int lv, const std::string& flowtype, const std::string& itemtype, int itemid,
                              const std::string& currency, int amount, int valueBefore, int valueAfter,
                              const std::string& des) {
    LogEvent(MyEventLog::logResource,
             fmt::format(
                 "{{\"level\":{},\"flowType\":{},\"itemType\":{},\"itemId\":{},\"currency\":{},\"amount\":{},"
                 "\"valueBefore\":{},\"valueAfter\":{},\"dictionaryDetail\":{}}}",
                 lv, jsonText(flowtype), jsonText(itemtype), itemid, jsonText(currency), amount, valueBefore,
                 valueAfter, jsonText(des)));
}

void LogEventApi::LogAds(AdsTypeLog typeLog, const std::string& where) {
    // LogEvent makes the same check, but returning here also keeps the counter from advancing for
    // an ad that is not reported.
    if (server_.empty()) return;
    auto& prefs = PlayerPrefsBase::Instance();
    int count = prefs.getInt("gameResCountAds", 1);
    LogEvent(MyEventLog::logAd,
             fmt::format("{{\"level\":{},\"typeAd\":{},\"where\":{},\"count\":{}}}",
                         orvex::sdk::GameRes::Level(), jsonText(name(typeLog)), jsonText(where), count));
    // Advances whether or not the post succeeds; a queued ad keeps the number already in its body.
    // The first ad reports 1 and stores 2.
    prefs.setInt("gameResCountAds", count + 1);
}

void LogEventApi::logLevel(int lv, TypeDif typeDif, LevelPassStatus passLevelStatus,
                           const std::string& where) {
    using orvex::sdk::GameRes;
    // Sent as a JSON string, so 37 becomes "37", unlike the bare number in logSessionMode.
    int duration = int(GameRes::duarationPlayLv());
    LogEvent(
        MyEventLog::logLevel,
        fmt::format(
            "{{\"level\":{},\"levelDifficulty\":{},\"duration\":{},\"passLevelStatus\":{},\"where\":{}}}", lv,
            jsonText(name(typeDif)), jsonText(std::to_string(duration)), jsonText(name(passLevelStatus)),
            jsonText(where)));
    // Only a win or a loss ends the timed run; other statuses leave the times alone. The reset
    // must follow the reading of the duration above, and it happens even with no server set.
    if (passLevelStatus == LevelPassStatus::Win || passLevelStatus == LevelPassStatus::Lose) {
        GameRes::timeStartGame() = 0;
        GameRes::timeEndGame() = 0;
        GameRes::duarationPlayLv() = 0;
    }
}

void LogEventApi::logSessionMode(int lv, const std::string& mode, int64_t startTime, int64_t endTime,
                                 int duration) {
    LogEvent(MyEventLog::logSessionMode,
             fmt::format("{{\"level\":{},\"mode\":{},\"startTime\":{},\"endTime\":{},\"duration\":{}}}", lv,
                         jsonText(mode), startTime, endTime, duration));
}

void LogEventApi::LogEvent(MyEventLog kind, const std::string& jsonData) {
    if (server_.empty()) return;
    std::string url = getbaseParam(kind);
    // The callback holds a bare `this`, so the client must still exist when the answer comes. URL
    // and body are captured as copies because the queue entry is built only then.
    ApiManager::postRequest(url, jsonData, [this, url, jsonData](bool ok, const std::string& text) {
        if (isAccepted(ok, text)) {
            // An accepted post shows that the server can be reached, which makes this the moment
            // to try the queue.
            pushMemLog();
            return;
        }
        ObjectLog entry{SdkUtil::systemCurrentMiliseconds(), url, jsonData, 0, nextSerial_++};
        if (!entry.fitsOneLine()) {
            eng::log::warn("event log: an event that cannot be kept as one line was dropped");
            return;
        }
        // Must come before the push, which moves the strings out of the entry.
        appendLine(entry);
        listQueueLog.push_back(std::move(entry));
    });
}

// One retry at a time: a second trigger while the head is on its way would post the same
// event twice, and the server would count it twice. The answer of the one in flight runs
// the next retry when it is accepted.
void LogEventApi::pushMemLog() {
    if (server_.empty() || listQueueLog.empty() || retryInFlight_) return;
    ObjectLog& head = listQueueLog.front();
    // The try is counted and saved before the post, so an attempt cut short by a kill still counts
    // after a restart.
    ++head.tryCount;
    rewrite();
    // Set before the post, so that an answer arriving within the call clears it and is not
    // overwritten afterwards.
    retryInFlight_ = true;
    // The serial is captured instead of the head: an event that fails meanwhile is pushed to the
    // vector, which may move its elements.
    uint64_t serial = head.serial;
    ApiManager::postRequest(head.url, head.jsonData, [this, serial](bool ok, const std::string& text) {
        // Cleared on rejection too. The chain then stops, and the next accepted event or a direct
        // call starts it again.
        retryInFlight_ = false;
        if (!isAccepted(ok, text)) return;
        // Remove the entry that was posted, wherever it stands now.
        std::erase_if(listQueueLog, [serial](const ObjectLog& e) { return e.serial == serial; });
        rewrite();
        pushMemLog();
    });
}

void LogEventApi::readLog() {
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    listQueueLog.clear();
    int64_t now = SdkUtil::systemCurrentMiliseconds();
    std::string line;
    while (std::getline(in, line)) {
        auto entry = ObjectLog::fromLine(line);
        // A damaged line costs only itself; reading goes on with the next.
        if (!entry) continue;
        // Both limits must be passed: four tries after two days is kept, and so is three tries
        // after a week. A dropped entry's line stays in the file until the next rewrite.
        if (entry->tryCount >= kMaxTriesKept && now - entry->logId > kKeepMillis) continue;
        entry->serial = nextSerial_++;
        listQueueLog.push_back(std::move(*entry));
    }
}

void LogEventApi::appendLine(const ObjectLog& entry) {
    if (file_.empty()) return;
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, entry.toLine() + "\n") && ::fsync(fd) == 0;
    // Saved before close, which may set errno itself. A failure is only logged, and LogEvent still
    // queues the event in memory.
    int err = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) eng::log::warn("event log: cannot add to {}: {}", file_.string(), std::strerror(err));
}

void LogEventApi::rewrite() {
    if (file_.empty()) return;
    // The queue replaces the file whole or not at all: a kill halfway leaves the old file.
    std::filesystem::path tmp = file_;
    // The temporary file sits beside the real one, because rename replaces a file in one step only
    // within one file system.
    tmp += ".tmp";
    std::string text;
    for (auto& e : listQueueLog)
        text += e.toLine() + "\n";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The data is flushed before the rename; otherwise a power loss could leave the real name on a
    // file whose contents never reached storage.
    bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    // close stands before `ok` in the condition so that the descriptor is closed after a failed
    // write as well. Its own error counts only when nothing failed earlier.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmp.c_str(), file_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        eng::log::warn("event log: cannot rewrite {}: {}", file_.string(), std::strerror(err));
        // The error_code form keeps a failed removal from throwing; the old retry file is still in
        // place.
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
    }
}

}  // namespace Myapi
