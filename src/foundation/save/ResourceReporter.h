#pragma once
#include <string>
#include <utility>
#include <vector>

namespace orvex::sdk {

/// The attribution event of a resource change: a gain, or a spend (also of nothing).
enum class ResourceAttribution { ResGet, ResSpend };

/// Where the game's resource changes are reported: the attribution service and the
/// event-log server. The SDK implements it over its attribution helper and event-log
/// client and installs it with GameRes::setReporter; until then changes are not reported.
class ResourceReporter {
public:
    virtual ~ResourceReporter() = default;
    /// The attribution event with its partner parameters, in order.
    virtual void LogEvent(ResourceAttribution name,
                          const std::vector<std::pair<std::string, std::string>>& params) = 0;
    /// The event-log server's resource event.
    virtual void logResource(int lv, const std::string& flowtype, const std::string& itemtype, int itemid,
                             const std::string& currency, int amount, int valueBefore, int valueAfter,
                             const std::string& des) = 0;
};

}  // namespace orvex::sdk
