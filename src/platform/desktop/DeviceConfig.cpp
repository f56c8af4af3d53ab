/*
 * Turns JSON text into a DeviceConfig, all or nothing. parse hands each member to readField, and
 * the first one refused discards what was read so far and returns the defaults with a message.
 * load puts file reading in front of this and treats a file it cannot open as no error.
 */
#include "platform/DeviceConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plat {
namespace {

using Json = nlohmann::json;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

/// Reads one member into the config, or says what is wrong with it.
std::string readField(DeviceConfig& c, const std::string& key, const Json& v) {
    // These helpers return an empty string on success and write to out only after the value has
    // passed, so a refused value leaves the field as it was.
    auto flag = [&](bool& out) -> std::string {
        if (!v.is_boolean()) return "expected true or false";
        out = v.get<bool>();
        return {};
    };
    auto text = [&](std::string& out) -> std::string {
        if (!v.is_string()) return "expected a string";
        out = v.get<std::string>();
        return {};
    };
    auto code = [&](std::string& out) -> std::string {
        if (!v.is_string()) return "expected a two-letter code";
        std::string s = lower(v.get<std::string>());
        // Checked after lowering, so "BR" is stored as "br". "bra" is refused, and the message
        // quotes the text as it was written.
        if (s.size() != 2 || !std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }))
            return fmt::format("expected a two-letter code, not \"{}\"", v.get<std::string>());
        out = s;
        return {};
    };
    if (key == "touch") return flag(c.touch);
    if (key == "testKeys") return flag(c.testKeys);
    if (key == "internet") return flag(c.internet);
    if (key == "country") return code(c.country);
    if (key == "language") return code(c.language);
    if (key == "remoteConfig") return text(c.remoteConfig);
    if (key == "eventLogServer") return text(c.eventLogServer);
    if (key == "ads") {
        std::string s;
        if (auto e = text(s); !e.empty()) return e;
        if (s == "fill")
            c.ads = AdsMode::Fill;
        else if (s == "none")
            c.ads = AdsMode::None;
        else if (s == "failShow")
            c.ads = AdsMode::FailShow;
        else
            return fmt::format("expected \"fill\", \"none\" or \"failShow\", not \"{}\"", s);
        return {};
    }
    // An unknown name is an error, not skipped, so a misspelt field gets reported. Names are
    // case-sensitive: "Touch" ends up here.
    return "unknown field";
}

}  // namespace

DeviceConfig DeviceConfig::parse(std::string_view text, std::string_view file, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        // A fresh object, so members read before the failure do not leak into the result.
        return DeviceConfig{};
    };
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return fail(fmt::format("{}: not valid JSON at byte {}; using the defaults", file, e.byte));
    }
    if (!j.is_object()) return fail(fmt::format("{}: expected one JSON object; using the defaults", file));
    DeviceConfig c;
    // nlohmann::json keeps members sorted by key, so with both "touch" and "ads" wrong the message
    // names "ads", whatever their order in the text.
    for (auto& [key, value] : j.items()) {
        std::string e = readField(c, key, value);
        if (!e.empty()) return fail(fmt::format("{}: field \"{}\": {}; using the defaults", file, key, e));
    }
    // Reached only when every member was accepted; an empty object counts as present too.
    c.present = true;
    if (error) error->clear();
    return c;
}

DeviceConfig DeviceConfig::load(const std::filesystem::path& file, std::string* error) {
    if (error) error->clear();
    std::ifstream in(file, std::ios::binary);
    // The error stays empty here, so callers tell a missing file from a good one by present.
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file.string(), error);
}

}  // namespace plat
