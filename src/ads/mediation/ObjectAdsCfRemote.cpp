/*
 * Copies the members of one parsed JSON object onto an ad configuration record, checking and
 * converting each value on the way. Small lambdas look a member up by name and skip it when
 * absent, so a partial object changes only what it names. Step and list texts go on to the
 * record's own parsers. A bad value throws AdsConfigError in mid-sequence, and the fields set
 * before it keep their new values.
 */
#include "ads/mediation/ObjectAdsCfRemote.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "ads/mediation/AdsTime.h"
#include "ads/mediation/ObjectAdsCf.h"

namespace orvex::sdk {
namespace {

using Json = nlohmann::ordered_json;

/// A number (or numeric text) as the 64-bit whole number it stands for.
int64_t toInt64(const Json& v, const std::string& name) {
    if (v.is_number_integer()) {
        // The library counts unsigned values as integers too, so 9223372036854775808 reaches this
        // branch and would turn negative in the signed read below.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            throw AdsConfigError("ads config: " + name + " is out of range");
        return v.get<int64_t>();
    }
    if (v.is_number_float()) {
        // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
        double d = std::nearbyint(v.get<double>());  // nearest, ties to even
        // The bound lies just under 2^63, about 9.22e18, so the cast below is defined; NaN and
        // infinities fail the finite test.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
            throw AdsConfigError("ads config: " + name + " is out of range");
        return int64_t(d);
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        // Text passes through the 32-bit parser, so "3000000000" is refused here although the bare
        // number 3000000000 is accepted.
        int i;
        if (parseDecimalInt(v.get_ref<const std::string&>(), i)) return i;
        throw AdsConfigError("ads config: " + name + " is not a number");
    }
    throw AdsConfigError("ads config: " + name + " is not a number");
}

int32_t toInt32(const Json& v, const std::string& name) {
    int64_t i = toInt64(v, name);
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        throw AdsConfigError("ads config: " + name + " is out of range");
    return int32_t(i);
}

// The reference points into the JSON value, so it must not outlive the document.
const std::string& toText(const Json& v, const std::string& name) {
    if (!v.is_string()) throw AdsConfigError("ads config: " + name + " is not text");
    return v.get_ref<const std::string&>();
}

}  // namespace

void applyRemoteMembers(ObjectAdsCf& cf, const Json& m) {
    if (!m.is_object()) throw AdsConfigError("ads config: a country entry is not an object");
    auto integer = [&](const char* name, int& field) {
        if (auto it = m.find(name); it != m.end()) field = toInt32(*it, name);
    };
    // Seconds remotely, milliseconds here; a huge value saturates instead of wrapping.
    auto seconds = [&](const char* name, int& field) {
        // The 64-bit read lets large values reach the saturating conversion: 2147484 s is
        // 2147484000 ms, already past the int maximum of 2147483647.
        if (auto it = m.find(name); it != m.end()) field = secondsToMillis32(toInt64(*it, name));
    };
    // The result tells the caller whether to run a parser. A present but empty text returns true
    // and empties the field, while the parser then leaves its lists alone.
    auto text = [&](const char* name, std::string& field) -> bool {
        auto it = m.find(name);
        if (it == m.end()) return false;
        field = toText(*it, name);
        return true;
    };

    integer("fullTotalOfday", cf.fullTotalOfday);
    integer("fullLevelStart", cf.fullLevelStart);
    integer("defaultFullNumover", cf.fullDefaultNumover);
    integer("fullLoadAdsMobStatic", cf.fullLoadAdsMobStatic);
    integer("fullShowPlaying", cf.fullShowPlaying);
    if (text("fullExcluseRun", cf.excluseFullrunning)) cf.parSerExcluseFull(cf.excluseFullrunning);
    seconds("fullDeltatime", cf.fullDeltatime);
    integer("loadMaxLow", cf.isLoadMaxLow);
    integer("giftTotalOfday", cf.giftTotalOfday);
    seconds("giftDeltatime", cf.giftDeltatime);
    integer("Sdk_version_show_banner", cf.verShowBanner);
    if (text("interval_showfull", cf.intervalnumoverfull))
        cf.parserIntervalnumoverfull(cf.intervalnumoverfull);
    integer("bn_change_static", cf.isChangeBNStatic);
    if (text("step_show_banner_n", cf.stepShowBanner)) cf.parSerStepBN(cf.stepShowBanner);
    // The record has no text field for the native steps, so the JSON text goes straight to the
    // parser.
    if (auto it = m.find("step_show_native"); it != m.end())
        cf.parSerStepNative(toText(*it, "step_show_native"));
    if (text("step_show_full", cf.stepShowFull)) cf.parSerStepFull(cf.stepShowFull);
    if (text("step_show_gift", cf.stepShowGift)) cf.parSerStepGift(cf.stepShowGift);
    integer("cf_state_show_applovin", cf.stateShowAppLlovin);
    integer("lv_show_apploovin", cf.levelShowAppLovin);
    integer("cf_try_reload_applovin", cf.tryloadApplovin);
    integer("cf_load_other_max_loaded", cf.loadOtherWhenLoadedApplovinButNotReady);
    integer("cf_open_ad_typen", cf.OpenAdShowtype);
    integer("cf_open_ad_showat", cf.OpenAdShowat);
    integer("cf_open_ad_show_firstopen", cf.OpenAdIsShowFirstOpen);
    // This field is held in seconds, so it takes the plain integer path, unlike fullDeltatime.
    integer("cf_open_ad_deltime", cf.OpenAdDelTimeOpen);
    integer("cf_open_ad_level_show", cf.OpenadLvshow);
    integer("cf_open_ad_wait_first", cf.OpenAdTimeWaitShowFirst);
    integer("cf_lv_static_ads", cf.cfLvStaticAds);
}

void applyRemoteFloor(ObjectAdsCf& cf, const Json& m) {
    if (!m.is_object()) throw AdsConfigError("ads config: a floor entry is not an object");
    if (auto it = m.find("cf_banner"); it != m.end()) cf.stepFloorECPMBanner = toText(*it, "cf_banner");
    if (auto it = m.find("cf_full"); it != m.end()) cf.stepFloorECPMFull = toText(*it, "cf_full");
}

}  // namespace orvex::sdk
