/*
 * Holds one country's ad settings and moves them between the preference store, memory and other
 * records. The banner, full and gift steps exist twice: as raw text, which is what gets saved and
 * copied, and as id lists, which the parse methods build from that text. Loading and copying
 * therefore set the raw field first and parse it afterwards. isChangeBNStatic has to be set before
 * any banner text is parsed, because it can change the result. The store methods need a running
 * engine.
 */
#include "ads/mediation/ObjectAdsCf.h"

#include <fmt/format.h>
#include <charconv>

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsHost.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"

namespace orvex::sdk {
namespace {
using eng::splitAll;

// A step text has a "cir:" list and a "re:" list joined by '#'. These texts serve both as the
// store's defaults and as the replacement when parsing leaves both lists empty.
constexpr std::string_view kDefaultStepBanner = "cir:6#re:0";
constexpr std::string_view kDefaultStepFull = "cir:6#re:0,10";
constexpr std::string_view kDefaultStepGift = "cir:6#re:0";
constexpr int kLowMemoryMB = 1500;  ///< below this, banners go AdMob only

// Requires a current engine, as the pointer is used without a test.
eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// Reads the whole text as one decimal number, allowing blanks around it: " +12 " gives 12, while
// "12a", a blank text and a number too large for int give false. On failure `out` keeps its value.
bool parseDecimalInt(std::string_view text, int& out) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end test rejects trailing characters, which from_chars itself would leave unread without
    // an error.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

// Skips items that are not numbers and keeps order and duplicates: "6,x,0,6" gives 6, 0, 6. A text
// with no number gives an empty list.
std::vector<int> parseIdList(std::string_view text) {
    std::vector<int> ids;
    for (std::string_view item : splitAll(text, ',')) {
        int id;
        if (!item.empty() && parseDecimalInt(item, id)) ids.push_back(id);
    }
    return ids;
}

// Replaces a list only when its section is present: "cir:6#re:0,10" gives circle {6} and fallback
// {0, 10}, while "cir:3" alone sets circle to {3} and leaves fallback as it was. Sections with
// another prefix are ignored.
void parseStepString(std::string_view text, std::vector<int>& circle, std::vector<int>& fallback) {
    for (std::string_view section : splitAll(text, '#')) {
        if (section.starts_with("cir:"))
            circle = parseIdList(section.substr(4));
        else if (section.starts_with("re:"))
            fallback = parseIdList(section.substr(3));
    }
}

// Reads "start,end,num". With a wrong item count or a bad number it returns early, and the members
// keep their declared defaults.
IntervalLevelShowfull::IntervalLevelShowfull(std::string_view data) {
    std::vector<std::string_view> items = splitAll(data, ',');
    if (items.size() != 3) return;
    int start, end, num;
    if (!parseDecimalInt(items[0], start) || !parseDecimalInt(items[1], end) ||
        !parseDecimalInt(items[2], num))
        return;
    startlevel = start;
    endLevel = end;
    // -1 marks a range to be dropped by parserIntervalnumoverfull: "1,10,3" keeps 3, but "5,5,3"
    // gets -1 because start is not below end.
    deltal4Show = start < end ? num : -1;
}

ObjectAdsCf::ObjectAdsCf(std::string code) : countrycode(std::move(code)) {}

// ---- parsers ----------------------------------------------------------------------

void ObjectAdsCf::parSerStepBN(std::string_view text) {
    // Without the default, a text that holds no ids is not replaced by the built-in steps.
    parseStepBanner(text, false);
}
void ObjectAdsCf::parSerStepFull(std::string_view text) {
    parseStepFull(text, false);
}
void ObjectAdsCf::parSerStepGift(std::string_view text) {
    parseStepGift(text, false);
}

// Parses the banner steps and, when asked, falls back to the built-in text if both lists end up
// empty. The inner call passes false, so the recursion goes one level deep at most. The built-in
// text passes through the same low-memory switch.
void ObjectAdsCf::parseStepBanner(std::string_view text, bool withDefault) {
    if (!text.empty()) {
        std::string_view parsed = text;
        // Only the local view is swapped. stepShowBanner keeps the configured text, so the switch
        // to "cir:0" is never saved or copied as a setting. Without an AdsHelper the memory check
        // is not made.
        if (AdsHelper::Instance && changeTypeBanner()) parsed = "cir:0";
        eng::log::debug("orvkit: isChangeBNStatic={}, parSerStepBN={}", isChangeBNStatic, parsed);
        parseStepString(parsed, bnStepShowCircle, bnStepShowRe);
    }
    if (withDefault && bnStepShowCircle.empty() && bnStepShowRe.empty())
        parseStepBanner(kDefaultStepBanner, false);
}

void ObjectAdsCf::parseStepFull(std::string_view text, bool withDefault) {
    if (!text.empty()) {
        eng::log::debug("orvkit: parSerStepFull={}", text);
        parseStepString(text, fullStepShowCircle, fullStepShowRe);
    }
    // One filled list is enough to keep the default out: "cir:3" on empty lists leaves circle {3}
    // and an empty fallback. If both are empty, the default gives {6} and {0, 10}.
    if (withDefault && fullStepShowCircle.empty() && fullStepShowRe.empty())
        parseStepFull(kDefaultStepFull, false);
}

void ObjectAdsCf::parseStepGift(std::string_view text, bool withDefault) {
    if (!text.empty()) parseStepString(text, giftStepShowCircle, giftStepShowRe);
    if (withDefault && giftStepShowCircle.empty() && giftStepShowRe.empty())
        parseStepGift(kDefaultStepGift, false);
}

void ObjectAdsCf::parSerStepNative(std::string_view text) {
    // An empty text keeps the list already held; it does not clear it.
    if (text.empty()) return;
    nativeStepShow = parseIdList(text);
}

void ObjectAdsCf::parSerExcluseFull(std::string_view text) {
    // Here too an empty text means no change, unlike parserIntervalnumoverfull, which clears
    // first.
    if (text.empty()) return;
    eng::log::debug("orvkit: parSerExcluseFull={}", text);
    fullExcluseShowRunning = parseIdList(text);
}

// Rebuilds the list from entries separated by ';'. An empty text leaves no ranges, and entries
// with a negative number are dropped: "1,10,3;5,5,3" keeps only the first.
void ObjectAdsCf::parserIntervalnumoverfull(std::string_view text) {
    listIntervalShow.clear();
    if (text.empty()) return;
    for (std::string_view entry : splitAll(text, ';')) {
        IntervalLevelShowfull iv(entry);
        if (iv.deltal4Show >= 0) listIntervalShow.push_back(iv);
    }
}

// Writes the form that parserIntervalnumoverfull reads, such as "1,10,3;11,20,2", so a saved list
// loads back unchanged.
std::string ObjectAdsCf::listIntervaltoString() const {
    std::string out;
    for (size_t i = 0; i < listIntervalShow.size(); ++i) {
        if (i) out += ';';
        const auto& iv = listIntervalShow[i];
        out += fmt::format("{},{},{}", iv.startlevel, iv.endLevel, iv.deltal4Show);
    }
    return out;
}

// Decides whether banner steps are replaced by "cir:0". A setting of 0 turns the rule off before
// the host is asked. Otherwise memory decides: 1499 MB gives true, 1500 gives false. Graphics
// memory has no say.
bool ObjectAdsCf::changeTypeBanner() const {
    if (isChangeBNStatic == 0) return false;
    AdsHost& host = AdsHost::current();
    int memory = host.systemMemorySizeMB();
    eng::log::debug("orvkit: systemMemorySize={}", memory);
    eng::log::debug("orvkit: graphicsMemorySize={}", host.graphicsMemorySizeMB());
    if (memory >= kLowMemoryMB) return false;
    eng::log::debug("orvkit: Android changeTypeBanner to static banner");
    return true;
}

// ---- store ------------------------------------------------------------------------

void ObjectAdsCf::loadFromPlayerPrefs() {
    // Each key has its own default for a first run. The raw texts are stored in the fields before
    // parsing, because saveAllConfig and coppyFromOther work from them.
    auto& p = prefs();
    // Must come before the banner parse below, which reads it through changeTypeBanner.
    isChangeBNStatic = p.getInt("cf_change_bn_sta", 1);
    stepShowBanner = p.getString("cf_step_banner", kDefaultStepBanner);
    parseStepBanner(stepShowBanner, true);
    // The native steps have no raw field; only the parsed list is kept.
    parSerStepNative(p.getString("cf_step_native", "0,10"));
    fullTotalOfday = p.getInt("cf_fullTotalOfday", 200);
    fullLevelStart = p.getInt("cf_fullLevelStart", 1);
    fullDefaultNumover = p.getInt("cf_fulldefaultnumover", 1);
    intervalnumoverfull = p.getString("cf_fullNumover", "");
    parserIntervalnumoverfull(intervalnumoverfull);
    fullDeltatime = p.getInt("cf_fullDeltatime", 30000);
    typeLoadStart = p.getInt("cf_type_full_start", 1);
    fullShowPlaying = p.getInt("cf_fullShowPlaying", 0);
    isLoadMaxLow = p.getInt("cf_load_maxlow", 0);
    fullLoadAdsMobStatic = p.getInt("cf_fullLoadAdsMobStatic", 1);
    stepShowFull = p.getString("cf_step_full", kDefaultStepFull);
    // Passing true guards against a stored text that is empty or has no usable ids, for which the
    // getString default does not help.
    parseStepFull(stepShowFull, true);
    excluseFullrunning = p.getString("cf_full_excluse_run", "");
    parSerExcluseFull(excluseFullrunning);
    giftTotalOfday = p.getInt("cf_giftTotalOfday", 200);
    giftDeltatime = p.getInt("cf_giftDeltatime", 5000);
    stepShowGift = p.getString("cf_step_gift", kDefaultStepGift);
    parseStepGift(stepShowGift, true);
    OpenAdShowtype = p.getInt("cf_open_ad_type", 4);
    OpenAdShowat = p.getInt("cf_open_ad_showat", 2);
    OpenAdIsShowFirstOpen = p.getInt("cf_open_ad_show_firstopen", 0);
    OpenAdDelTimeOpen = p.getInt("cf_open_ad_deltime", 30);
    OpenadLvshow = p.getInt("cf_open_ad_level_show", 3);
    OpenAdTimeWaitShowFirst = p.getInt("cf_open_ad_wait_first", 60);
    cfLvStaticAds = p.getInt("cf_lv_static_ads", 0);
    stateShowAppLlovin = p.getInt("cf_state_show_applovin", 0);
    levelShowAppLovin = p.getInt("lv_show_apploovin", 10);
    tryloadApplovin = p.getInt("cf_try_reload_applovin", 1);
    loadOtherWhenLoadedApplovinButNotReady = p.getInt("cf_load_other_max_loaded", 0);
    stepFloorECPMBanner = p.getString("conf_banner_floor_ecpm", "");
    stepFloorECPMFull = p.getString("conf_full_floor_ecpm", "");
}

// Writes under the key names that loadFromPlayerPrefs reads, so a key must be changed in both
// places. The step settings go out as raw text, not as the parsed lists.
void ObjectAdsCf::saveAllConfig() const {
    auto& p = prefs();
    p.setInt("cf_open_ad_type", OpenAdShowtype);
    p.setInt("cf_open_ad_showat", OpenAdShowat);
    p.setInt("cf_open_ad_show_firstopen", OpenAdIsShowFirstOpen);
    p.setInt("cf_open_ad_deltime", OpenAdDelTimeOpen);
    p.setInt("cf_open_ad_level_show", OpenadLvshow);
    p.setInt("cf_open_ad_wait_first", OpenAdTimeWaitShowFirst);
    p.setInt("cf_lv_static_ads", cfLvStaticAds);
    p.setInt("android_build_ver_show_bn", verShowBanner);
    p.setInt("cf_state_show_applovin", stateShowAppLlovin);
    p.setInt("lv_show_apploovin", levelShowAppLovin);
    p.setInt("cf_try_reload_applovin", tryloadApplovin);
    p.setInt("cf_load_other_max_loaded", loadOtherWhenLoadedApplovinButNotReady);
    p.setString("conf_banner_floor_ecpm", stepFloorECPMBanner);
    p.setString("conf_full_floor_ecpm", stepFloorECPMFull);

    p.setInt("cf_change_bn_sta", isChangeBNStatic);
    p.setString("cf_step_banner", stepShowBanner);

    p.setInt("cf_fullTotalOfday", fullTotalOfday);
    p.setInt("cf_fullLevelStart", fullLevelStart);
    p.setInt("cf_fulldefaultnumover", fullDefaultNumover);
    p.setInt("cf_fullShowPlaying", fullShowPlaying);
    p.setInt("cf_fullLoadAdsMobStatic", fullLoadAdsMobStatic);
    // Written from the parsed ranges rather than from intervalnumoverfull, so entries the parser
    // dropped are not stored.
    p.setString("cf_fullNumover", listIntervaltoString());
    p.setInt("cf_fullDeltatime", fullDeltatime);
    p.setInt("cf_type_full_start", typeLoadStart);
    p.setInt("cf_load_maxlow", isLoadMaxLow);
    p.setString("cf_step_full", stepShowFull);
    p.setString("cf_full_excluse_run", excluseFullrunning);

    p.setInt("cf_giftTotalOfday", giftTotalOfday);
    p.setInt("cf_giftDeltatime", giftDeltatime);
    p.setString("cf_step_gift", stepShowGift);
}

// Takes over the other record's settings but keeps its own countrycode. Texts are copied and
// parsed again here instead of copying the lists. A null record changes nothing.
void ObjectAdsCf::coppyFromOther(const ObjectAdsCf* other) {
    if (!other) return;
    eng::log::debug("orvkit: object ads coppy {} to {}", other->countrycode, countrycode);
    // Copied first because parseStepBanner below consults this record's flag, not the other's.
    isChangeBNStatic = other->isChangeBNStatic;
    stepShowBanner = other->stepShowBanner;
    parseStepBanner(stepShowBanner, true);
    // The native list comes from the store, not from the other record.
    parSerStepNative(prefs().getString("cf_step_native", "0,10"));
    fullTotalOfday = other->fullTotalOfday;
    fullLevelStart = other->fullLevelStart;
    fullDefaultNumover = other->fullDefaultNumover;
    intervalnumoverfull = other->intervalnumoverfull;
    fullShowPlaying = other->fullShowPlaying;
    fullLoadAdsMobStatic = other->fullLoadAdsMobStatic;
    // Needs the text assigned above; the call clears this record's old ranges before adding the
    // new ones.
    parserIntervalnumoverfull(intervalnumoverfull);
    fullDeltatime = other->fullDeltatime;
    typeLoadStart = other->typeLoadStart;
    stepShowFull = other->stepShowFull;
    isLoadMaxLow = other->isLoadMaxLow;
    parseStepFull(stepShowFull, true);
    excluseFullrunning = other->excluseFullrunning;
    parSerExcluseFull(excluseFullrunning);
    giftTotalOfday = other->giftTotalOfday;
    giftDeltatime = other->giftDeltatime;
    stepShowGift = other->stepShowGift;
    parseStepGift(stepShowGift, true);
    OpenAdShowtype = other->OpenAdShowtype;
    OpenAdShowat = other->OpenAdShowat;
    OpenAdIsShowFirstOpen = other->OpenAdIsShowFirstOpen;
    OpenAdDelTimeOpen = other->OpenAdDelTimeOpen;
    OpenadLvshow = other->OpenadLvshow;
    OpenAdTimeWaitShowFirst = other->OpenAdTimeWaitShowFirst;
    cfLvStaticAds = other->cfLvStaticAds;
    stateShowAppLlovin = other->stateShowAppLlovin;
    levelShowAppLovin = other->levelShowAppLovin;
    tryloadApplovin = other->tryloadApplovin;
    loadOtherWhenLoadedApplovinButNotReady = other->loadOtherWhenLoadedApplovinButNotReady;
    stepFloorECPMBanner = other->stepFloorECPMBanner;
    stepFloorECPMFull = other->stepFloorECPMFull;
}

}  // namespace orvex::sdk
