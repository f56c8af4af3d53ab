#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/config/AttributionTypes.h"

namespace Myapi {

using orvex::sdk::AdsTypeLog;

/// Event kinds; the name is the URL path segment.
enum class MyEventLog { login = 0, logLevel = 1, logResource = 3, logSessionMode = 4, logAd = 5, logDie = 6 };
enum class TypeDif { Easy = 0, Normal = 1, Hard = 2 };
enum class LevelPassStatus { Play = 0, PlayBonus, PlayAgain, Skip, Win, Lose, EndBonus, Die, Skin };

const char* name(MyEventLog kind);
const char* name(AdsTypeLog t);
const char* name(TypeDif t);
const char* name(LevelPassStatus s);

/// One event waiting to be posted again.
struct ObjectLog {
    int64_t logId = 0;  ///< epoch milliseconds of the first failure
    std::string url;    ///< the whole URL of the first attempt, query included
    std::string jsonData;
    int tryCount = 0;
    uint64_t serial = 0;  ///< this run's identity of the entry (two may share a logId)

    /// The retry file's line, "{logId};s;{tryCount};s;{url};s;{jsonData}" (no line break).
    std::string toLine() const;
    /// Reads a line back: exactly four parts, the first two integers.
    static std::optional<ObjectLog> fromLine(std::string_view line);
    /// Whether the entry can be written as one line that reads back as itself.
    bool fitsOneLine() const;
};

/// The event-log server's client: builds each event's URL and JSON body, posts it, and
/// keeps the events whose post failed in a retry queue mirrored in "log.dat" in the data
/// folder. Queued events are posted again one at a time, head first.
///
/// With no server address set it posts and queues nothing.
class LogEventApi {
public:
    static LogEventApi& Instance();

    std::string platform = "ANDROID";
    std::vector<ObjectLog> listQueueLog;

    void logLogin();
    void logResource(int lv, const std::string& flowtype, const std::string& itemtype, int itemid,
                     const std::string& currency, int amount, int valueBefore, int valueAfter,
                     const std::string& des);
    void LogAds(AdsTypeLog typeLog, const std::string& where);
    void logLevel(int lv, TypeDif typeDif, LevelPassStatus passLevelStatus, const std::string& where);
    void logSessionMode(int lv, const std::string& mode, int64_t startTime, int64_t endTime, int duration);
    /// Posts the head of the retry queue again (unless a retry is already in flight).
    void pushMemLog();

    /// The URL of a new event of this kind, made now.
    std::string getbaseParam(MyEventLog kind) const;
    /// Whether a reply counts as accepted: it holds "status":1 with the number exactly 1.
    static bool isAccepted(bool ok, const std::string& text);
    /// Text as a JSON string, quotes included; ";" is written as an escape so that no
    /// body can hold the retry file's separator.
    static std::string jsonText(std::string_view text);

    const std::filesystem::path& file() const { return file_; }
    bool retryInFlight() const { return retryInFlight_; }
    /// The server's base address; empty: none.
    const std::string& server() const { return server_; }

    /// The server's base address for the running app (device.json's "eventLogServer").
    static void setServer(std::string baseAddress);

    LogEventApi();

private:
    void LogEvent(MyEventLog kind, const std::string& jsonData);
    void readLog();
    void appendLine(const ObjectLog& entry);
    void rewrite();
    std::string deviceId() const;

    std::filesystem::path file_;
    std::string server_;
    bool retryInFlight_ = false;
    uint64_t nextSerial_ = 1;
};

}  // namespace Myapi
