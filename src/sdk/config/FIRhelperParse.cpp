// The remote configuration's keys, applied in their fixed order.
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "platform/desktop/SdkServices.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/AdsLink.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SDKManager.h"

namespace orvex::sdk {

using Json = nlohmann::ordered_json;

namespace {

/// A remote value that is not what its key needs.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Without a Firebase instance this gives an empty text, which the callers treat like a key that
// has no value, so stored settings stay as they are.
std::string remote(const char* key) {
    auto* fb = plat::Firebase::current();
    return fb ? fb->getValue(key) : std::string();
}

PlayerPrefsBase& prefs() {
    return PlayerPrefsBase::Instance();
}

// Parses without exceptions, so broken text comes back as a discarded value and is turned into a
// ConfigError that carries the key's name. The root must be an object: "[1,2]" is valid JSON but
// is refused here, because the callers look members up by name.
Json decode(const std::string& text, const char* key) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw ConfigError(std::string(key) + ": not valid JSON");
    if (!j.is_object()) throw ConfigError(std::string(key) + ": expected a JSON object");
    return j;
}

/// A JSON number (or, with `text`, numeric text) as a 32-bit integer.
int toInt(const Json& v, const std::string& what, bool text = false) {
    // The library reports non-negative integers as unsigned and negative ones as signed, so the
    // two are range-checked apart. Reading a huge unsigned value as int64_t first could turn it
    // negative and let it pass the check.
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int32_t>::max())) throw ConfigError(what + ": out of range");
            return int(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            throw ConfigError(what + ": out of range");
        return int(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The bounds are exclusive because the cast drops the fraction: 2147483647.9 still becomes
        // 2147483647, while 2147483648.0 would overflow an int. Writing the test as a negated
        // "inside" check also rejects NaN, for which both comparisons are false.
        if (!(d > -2147483649.0 && d < 2147483648.0)) throw ConfigError(what + ": out of range");
        // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
        return int(d);
    }
    if (text && v.is_string()) {
        // Numeric text follows remoteInt's rules, which cut a wide value to 32 bits, instead of
        // the range checks used above for JSON numbers.
        if (auto n = remoteInt(v.get<std::string>())) return *n;
        throw ConfigError(what + ": not a number");
    }
    throw ConfigError(what + ": expected a number");
}

// Returns a reference into obj, so the parsed document must outlive the result. A missing member
// throws, which ends the whole parserConfig pass.
const Json& required(const Json& obj, const char* member, const std::string& where) {
    auto it = obj.find(member);
    if (it == obj.end()) throw ConfigError(where + ": missing \"" + member + "\"");
    return *it;
}

std::string requiredText(const Json& obj, const char* member, const std::string& where) {
    const Json& v = required(obj, member, where);
    if (!v.is_string()) throw ConfigError(where + ": \"" + member + "\" must be text");
    return v.get<std::string>();
}

// Absence gives nullopt, but a member that is present with another type throws. A JSON null
// therefore counts as a wrong type, not as absent.
std::optional<std::string> optionalText(const Json& obj, const char* member, const std::string& where) {
    auto it = obj.find(member);
    if (it == obj.end()) return std::nullopt;
    if (!it->is_string()) throw ConfigError(where + ": \"" + member + "\" must be text");
    return it->get<std::string>();
}

// The text flag decides whether a quoted number such as "30" is accepted besides a plain 30. The
// member's name is added to the error's path.
std::optional<int> optionalInt(const Json& obj, const char* member, const std::string& where, bool text) {
    auto it = obj.find(member);
    if (it == obj.end()) return std::nullopt;
    return toInt(*it, where + "." + member, text);
}

// Reads one country object without applying anything: an absent member stays empty, so the
// receiver can tell "not sent" from a sent zero. Integers are read with numeric text allowed. One
// member of the wrong type throws, and then no record is made from this object.
AdsRegionMembers readAdsMembers(const Json& o, const std::string& where) {
    if (!o.is_object()) throw ConfigError(where + ": expected an object of ad members");
    AdsRegionMembers m;
    auto i = [&](const char* k) { return optionalInt(o, k, where, true); };
    auto t = [&](const char* k) { return optionalText(o, k, where); };
    m.fullTotalOfday = i("fullTotalOfday");
    m.fullLevelStart = i("fullLevelStart");
    m.defaultFullNumover = i("defaultFullNumover");
    m.fullLoadAdsMobStatic = i("fullLoadAdsMobStatic");
    m.fullShowPlaying = i("fullShowPlaying");
    m.fullExcluseRun = t("fullExcluseRun");
    m.fullDeltatime = i("fullDeltatime");
    m.loadMaxLow = i("loadMaxLow");
    m.giftTotalOfday = i("giftTotalOfday");
    m.giftDeltatime = i("giftDeltatime");
    m.Sdk_version_show_banner = i("Sdk_version_show_banner");
    m.interval_showfull = t("interval_showfull");
    m.bn_change_static = i("bn_change_static");
    m.step_show_banner_n = t("step_show_banner_n");
    m.step_show_native = t("step_show_native");
    m.step_show_full = t("step_show_full");
    m.step_show_gift = t("step_show_gift");
    m.cf_state_show_applovin = i("cf_state_show_applovin");
    m.lv_show_apploovin = i("lv_show_apploovin");
    m.cf_try_reload_applovin = i("cf_try_reload_applovin");
    m.cf_load_other_max_loaded = i("cf_load_other_max_loaded");
    m.cf_open_ad_typen = i("cf_open_ad_typen");
    m.cf_open_ad_showat = i("cf_open_ad_showat");
    m.cf_open_ad_show_firstopen = i("cf_open_ad_show_firstopen");
    m.cf_open_ad_deltime = i("cf_open_ad_deltime");
    m.cf_open_ad_level_show = i("cf_open_ad_level_show");
    m.cf_open_ad_wait_first = i("cf_open_ad_wait_first");
    m.cf_lv_static_ads = i("cf_lv_static_ads");
    return m;
}

/// Stores an integer key when its remote text is not empty; returns whether it did.
bool storeInt(const char* key, const char* storeKey = nullptr) {
    // Text made of blanks is not empty, so it passes this test and then fails in remoteInt, which
    // throws instead of being treated as unset.
    std::string text = remote(key);
    if (text.empty()) return false;
    auto n = remoteInt(text);
    if (!n) throw ConfigError(std::string(key) + ": not a whole number");
    // The value goes under storeKey when one is given, since a remote key and its stored key can
    // have different names.
    prefs().setInt(storeKey ? storeKey : key, *n);
    return true;
}

}  // namespace

// Accepts one whole decimal number with optional blanks around it and an optional leading plus
// sign. " 42 " gives 42; "", "12a" and "4.0" give nullopt. A value that does not fit 64 bits also
// gives nullopt, while one that fits 64 but not 32 bits wraps: 4294967297 becomes 1.
std::optional<int> remoteInt(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n"), e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    std::string_view s(text.data() + b, e - b + 1);
    // std::from_chars does not accept a leading plus sign, so it is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Checking the end pointer as well as the error code is what rejects trailing characters: for
    // "12a" the conversion succeeds but stops at the "a".
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return int32_t(uint32_t(uint64_t(v)));  // truncated to 32 bits, as the platform reads it
}

// Applies the keys one after another, skipping those with empty text. The first exception ends the
// pass: later keys are not read and CBGetconfig is not raised, but values stored by earlier keys
// remain, as nothing is rolled back.
void FIRhelper::parserConfig() {
    eng::log::debug("orvkit: parserConfig0");
    try {
        // These two carry results from the region key to the floor key: whether any ad key was
        // sent, and whether a "default" record exists to copy from.
        bool hadAds = false, baseExists = false;
        if (std::string t = remote("ads_region_android"); !t.empty()) parserAdsRegion(t, hadAds, baseExists);
        if (std::string t = remote("admob_floor_cpm_android"); !t.empty())
            parserFloors(t, baseExists, hadAds);
        // The country's record is picked once, after both ad keys, so that the floors are already
        // in the records when the choice is made.
        if (hadAds)
            if (AdsLink* ads = AdsLink::current()) ads->configWithRegion();
        if (std::string t = remote("cf_game_promo_android"); !t.empty()) parserPromo(t);
        if (std::string t = remote("cf_game_update_android"); !t.empty()) parserUpdateGame(t);
        if (std::string t = remote("cf_my_open_ads_android"); !t.empty()) parserOpenAds(t);
        if (std::string t = remote("cf_more_game_android"); !t.empty()) parserMoreGame(t);
        parserCfGame();
        FIRParserOtherConfig::parserInGameConfig();
    } catch (const std::exception& e) {
        eng::log::warn("orvkit: ex={}", e.what());
        return;
    }
    // Listeners are told after every key has been handled, so what they read from the preferences
    // belongs to one finished pass.
    CBGetconfig().raise();
    eng::log::debug("orvkit: parserConfig1");
}

// Rebuilds the per-country records from scratch. A name may list several codes, so "US,CA" adds
// two records with the same members. The order of the document matters: records before "default"
// are formed from the stored ad keys, and those after it start as copies of "default".
void FIRhelper::parserAdsRegion(const std::string& text, bool& hadAds, bool& baseExists) {
    hadAds = true;
    Json j = decode(text, "ads_region_android");
    AdsLink* ads = AdsLink::current();
    // Clearing comes after decode, so text that is not a JSON object leaves the existing records
    // in place.
    if (ads) ads->clearRegionConfigs();
    std::set<std::string> added;
    for (auto& [name, value] : j.items()) {
        for (const std::string& code : splitText(name, ',')) {
            eng::log::debug("orvkit: parserConfig ads country={}", code);
            AdsRegionMembers members = readAdsMembers(value, "ads_region_android." + name);
            // The local set finds a repeated country even when no link is installed, so the same
            // text is refused with or without advertising.
            if (!added.insert(code).second || (ads && !ads->addRegionConfig(code, baseExists, members)))
                throw ConfigError("ads_region_android: a second record for the country \"" + code + "\"");
            // Set after the record was added, so "default" itself is formed with the flag still
            // false and does not try to copy itself.
            if (!baseExists && code == "default") baseExists = true;
        }
    }
}

// Adds floor texts to the records left by parserAdsRegion. When that key was empty, baseExists is
// still false, so a record missing here is formed from the stored ad keys.
void FIRhelper::parserFloors(const std::string& text, bool baseExists, bool& hadAds) {
    hadAds = true;
    Json j = decode(text, "admob_floor_cpm_android");
    AdsLink* ads = AdsLink::current();
    for (auto& [name, value] : j.items()) {
        std::string where = "admob_floor_cpm_android." + name;
        if (!value.is_object()) throw ConfigError(where + ": expected an object");
        // Read once per object, before the loop over its codes, so a wrong type throws before any
        // country of that object is changed.
        auto banner = optionalText(value, "cf_banner", where);
        auto full = optionalText(value, "cf_full", where);
        for (const std::string& code : splitText(name, ',')) {
            eng::log::debug("orvkit: parserConfig ecpm floor country={}", code);
            if (ads) ads->setRegionFloors(code, baseExists, banner, full);
        }
    }
}

// Reads and checks every member before the first write, so a bad one leaves the previously stored
// update settings whole. Status and version are required; absent optional members overwrite old
// values with defaults, the game id falling back to this app's own id.
void FIRhelper::parserUpdateGame(const std::string& text) {
    Json j = decode(text, "cf_game_update_android");
    const std::string where = "cf_game_update_android";
    int status = toInt(required(j, "status", where), where + ".status");
    int version = toInt(required(j, "version", where), where + ".version");
    // Numeric text is not allowed here: 3 is accepted, but "3" in quotes throws.
    int day = optionalInt(j, "day", where, false).value_or(0);
    std::string gameid = optionalText(j, "gameid", where).value_or(AppConfig::appid);
    std::string link = optionalText(j, "link", where).value_or("");
    std::string title = optionalText(j, "title", where).value_or("");
    std::string des = optionalText(j, "des", where).value_or("");
    auto& p = prefs();
    p.setInt("update_status", status);
    p.setInt("update_ver", version);
    p.setInt("update_day_cf", day);
    p.setString("update_gameid", gameid);
    p.setString("update_link", link);
    p.setString("update_title", title);
    p.setString("update_des", des);
    checkUpdate();
}

// Takes over a campaign only when its id is above the stored one. With 5 stored, an id of 5 or 4
// is ignored and 6 is applied. Members are checked before that comparison, so a malformed record
// throws even when its id is old.
void FIRhelper::parserOpenAds(const std::string& text) {
    const std::string where = "cf_my_open_ads_android";
    Json j = decode(text, where.c_str());
    HouseOpenAdRecord r;
    r.idOb = toInt(required(j, "id", where), where + ".id");
    r.status = toInt(required(j, "status", where), where + ".status");
    r.countShow = toInt(required(j, "countShow", where), where + ".countShow");
    r.playOnClient = toInt(required(j, "playOnClient", where), where + ".playOnClient");
    r.isStatic = toInt(required(j, "isStatic", where), where + ".isStatic");
    r.linkAds = requiredText(j, "linkAds", where);
    r.btNo = optionalText(j, "buttonNo", where).value_or("");
    r.posBtNo = optionalText(j, "posNo", where).value_or("");
    int stored = prefs().getInt("my_open_ads_id_mem", 0);
    eng::log::debug("orvkit: parserOpenAds idcf={}, idmem={}", r.idOb, stored);
    if (r.idOb <= stored) return;
    prefs().setInt("my_open_ads_id_mem", r.idOb);
    // A new campaign starts again with its full show count, replacing what was left of the
    // previous one.
    prefs().setInt("my_open_ads_show_count_mem", r.countShow);
    if (AdsLink* ads = AdsLink::current()) ads->setHouseOpenAd(r);
}

// Replaces the list of promoted games when the id is above the stored one. The list is first built
// in a local vector, so a bad entry throws before the manager's list or the preferences are
// touched.
void FIRhelper::parserMoreGame(const std::string& text) {
    const std::string where = "cf_more_game_android";
    Json j = decode(text, where.c_str());
    int id = toInt(required(j, "id", where), where + ".id");
    auto btMore = optionalText(j, "btMore", where);
    std::vector<MoreGameOb> games;
    auto gamesIt = j.find("games");
    if (gamesIt != j.end()) {
        if (!gamesIt->is_array()) throw ConfigError(where + ".games: expected a list");
        for (auto& g : *gamesIt) {
            if (!g.is_object()) throw ConfigError(where + ".games: expected objects");
            MoreGameOb m;
            m.gameName = requiredText(g, "name", where);
            m.icon = requiredText(g, "icon", where);
            m.gameId = requiredText(g, "gameId", where);
            m.playAbleAds = requiredText(g, "playAbleAds", where);
            m.isStatic = toInt(required(g, "isStatic", where), where + ".isStatic");
            m.linkStore = requiredText(g, "linkStore", where);
            games.push_back(std::move(m));
        }
    }
    int stored = prefs().getInt("my_more_game_id_mem", 0);
    eng::log::debug("orvkit: parserMoregame idcf={}, idmem={}", id, stored);
    if (id <= stored) return;
    SDKManager* sdk = SDKManager::Instance();
    if (sdk) sdk->listMoreGame.clear();
    if (btMore) prefs().setString("my_more_game_btmore_mem", *btMore);
    if (gamesIt != j.end()) {
        if (sdk) {
            sdk->listMoreGame = games;
            sdk->saveMoreGame();
            sdk->downMoreGame();
        } else {
            // Without a manager the list is written straight to the preferences, in the same
            // ";"-joined form that SDKManager::saveMoreGame uses, so that loadMoreGame can read it
            // at the next start.
            std::string all;
            for (auto& g : games)
                all += (all.empty() ? "" : ";") + g.toText();
            prefs().setString("my_more_game_data_mem", all);
        }
    }
    // Stored last, so that an exception on the way leaves the old id and the same configuration is
    // applied again on the next pass.
    prefs().setInt("my_more_game_id_mem", id);
}

void FIRhelper::parserCfGame() {
    // The stored value, 2 when unset, must still be above zero for the remote one to replace it.
    // Once it is zero or less, this key no longer changes it.
    if (std::string t = remote("level_show_request_IDFA_iOS");
        !t.empty() && prefs().getInt("lv_show_request_idfa", 2) > 0)
        storeInt("level_show_request_IDFA_iOS", "lv_show_request_idfa");
    storeInt("cf_ver_os_show_idfa");
    storeInt("cf_ver_game_show_idfa");
    // The value must be stored first, because changeFrameRate reads it back from the preferences.
    if (storeInt("cf_PFS_And_High"))
        if (auto* sdk = SDKManager::Instance()) sdk->changeFrameRate();
    storeInt("cf_count_open_checkcon");
    storeInt("cf_lv_checkcon");
    if (storeInt("cf_status_rv"))
        eng::log::debug("orvkit: firhelper cf_status_rv={}", prefs().getInt("cf_status_rv", 0));
    if (storeInt("cf_ver_pass_review"))
        eng::log::debug("orvkit: firhelper ver={}", prefs().getInt("cf_ver_pass_review", 0));
    storeInt("cf_admix_CMP");
    storeInt("cf_admix_enable");
    storeInt("cf_admix_alshow");
    if (std::string t = remote("admix_df_v1_android"); !t.empty()) parserAdmix(t);
}

// Flattens the "6x5" list into one text: entries are joined by "#", and a link follows its image
// after ";". Images "a" and "b" with links "x" and "abcdef" give "a#b;abcdef", since a link of
// five characters or fewer is left out.
void FIRhelper::parserAdmix(const std::string& text) {
    const std::string where = "admix_df_v1_android";
    Json j = decode(text, where.c_str());
    auto it = j.find("6x5");
    if (it != j.end()) {
        if (!it->is_array()) throw ConfigError(where + ".6x5: expected a list");
        std::string all;
        // A flag rather than a test for empty text, so that the separator is still written after a
        // first entry whose image text is empty.
        bool first = true;
        for (auto& e : *it) {
            if (!e.is_object()) throw ConfigError(where + ".6x5: expected objects");
            std::string img = requiredText(e, "img", where), link = requiredText(e, "link", where);
            if (!first) all += "#";
            first = false;
            all += img;
            if (link.size() > 5) all += ";" + link;
        }
        eng::log::debug("orvkit: admix get cf5={}", all);
        prefs().setString("admix_v1_6x5", all);
    }
    // Runs even when "6x5" is absent; any new text is already stored by then.
    if (AdsLink* ads = AdsLink::current()) ads->configDefaultBillboards();
}

void FIRParserOtherConfig::parserInGameConfig() {
    storeInt("cf_game_mode");
    storeInt("cf_type_game_lose");
}

}  // namespace orvex::sdk
