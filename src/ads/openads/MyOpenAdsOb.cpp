/*
 * Writes a campaign as one line of comma-separated key:value items and reads it back. Text values
 * are escaped so that their commas do not split items, and a closing marker item tells fromString
 * to undo this; text without the marker is taken verbatim. getPos stands apart and reads four
 * floats from a text of its own.
 */
#include "ads/openads/MyOpenAdsOb.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "ads/mediation/ObjectAdsCf.h"
#include "engine/core/Split.h"

namespace orvex::sdk {
namespace {
using eng::splitAll;

// The percent sign is escaped as well, or a literal "%2C" would come back as a comma. "a,b%"
// becomes "a%2Cb%25".
std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '%')
            out += "%25";
        else if (c == ',')
            out += "%2C";
        else
            out += c;
    }
    return out;
}

std::string unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // One pass from left to right decodes nothing twice: "%252C" gives "%2C", not a comma.
        // Other percent signs stay as they are.
        if (s[i] == '%' && s.substr(i, 3) == "%2C") {
            out += ',';
            i += 2;
        } else if (s[i] == '%' && s.substr(i, 3) == "%25") {
            out += '%';
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// Text that does not parse leaves the field at its earlier value.
void readInt(std::string_view s, int& out) {
    int v = 0;
    if (parseDecimalInt(s, v)) out = v;
}

constexpr std::string_view kMarker = "v:2";

}  // namespace

std::string MyOpenAdsOb::ToString() const {
    std::string s = fmt::format("id:{},sta:{},cou:{},play:{},stic:{},link:{}", idOb, status, countShow,
                                playOnClient, isStatic, escape(linkAds));
    if (!btNo.empty()) s += ",btn:" + escape(btNo);
    if (!posBtNo.empty()) s += ",pno:" + escape(posBtNo);
    if (!linkStore.empty()) s += ",lsto:" + escape(linkStore);
    s += ",";
    s += kMarker;
    return s;
}

bool MyOpenAdsOb::fromString(std::string_view data) {
    if (data.size() <= 10) return false;
    auto items = splitAll(data, ',');
    // Six items are the minimum, matching the six that ToString writes unconditionally before the
    // optional ones and the marker.
    if (items.size() <= 5) return false;
    bool escaped = false;
    // The marker is written last, so it must be searched for before any value is decoded.
    for (auto item : items)
        if (item == kMarker) escaped = true;
    auto text = [escaped](std::string_view v) { return escaped ? unescape(v) : std::string(v); };
    for (auto item : items) {
        // Only the key prefix is cut off, so a value may itself contain colons.
        if (startsWith(item, "id:"))
            readInt(item.substr(3), idOb);
        else if (startsWith(item, "sta:"))
            readInt(item.substr(4), status);
        else if (startsWith(item, "cou:"))
            readInt(item.substr(4), countShow);
        else if (startsWith(item, "play:"))
            readInt(item.substr(5), playOnClient);
        else if (startsWith(item, "stic:"))
            readInt(item.substr(5), isStatic);
        else if (startsWith(item, "link:"))
            linkAds = text(item.substr(5));
        else if (startsWith(item, "btn:"))
            btNo = text(item.substr(4));
        else if (startsWith(item, "pno:"))
            posBtNo = text(item.substr(4));
        else if (startsWith(item, "lsto:"))
            linkStore = text(item.substr(5));
    }
    // True means there were enough items, not that each was understood; unknown keys and bad
    // numbers are passed over.
    return true;
}

std::optional<std::array<float, 4>> MyOpenAdsOb::getPos(std::string_view data) {
    // The shortest text of four numbers, such as "0,0,1,1", has 7 characters.
    if (data.size() <= 6) return std::nullopt;
    auto items = splitAll(data, ',');
    if (items.size() != 4) return std::nullopt;
    std::array<float, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        std::string_view v = items[i];
        // from_chars does not skip leading blanks, so " 0.5" would fail without the trim.
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out[i]);
        // The whole item must be consumed, so "0.5x" rejects all four values.
        if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    }
    return out;
}

}  // namespace orvex::sdk
