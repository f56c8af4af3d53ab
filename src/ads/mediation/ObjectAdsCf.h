#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvex::sdk {

/// One entry of the numover gate: levels `startlevel` to `endLevel` (both included) need
/// `deltal4Show` counted interstitial requests per shown interstitial.
struct IntervalLevelShowfull {
    int startlevel = 0, endLevel = 0;
    int deltal4Show = -1;  ///< -1: the entry did not parse

    IntervalLevelShowfull() = default;
    /// Parses "start,end,num" with start strictly below end; anything else keeps -1.
    explicit IntervalLevelShowfull(std::string_view data);
};

/// Parses a whole decimal int (optional sign, surrounding blanks allowed); false when the
/// text is not one or does not fit 32 bits.
bool parseDecimalInt(std::string_view text, int& out);

/// The ad configuration of one country (or "default"): open-ad settings, the waterfall of
/// each format as a step string and its parsed lists of network ids, caps and gaps, the
/// numover intervals, the networks kept off screen during play, the demand policy of the
/// mediating network and the floor strings. The record in force is kept in the preference
/// store so that the next launch starts from it before any remote value arrives.
class ObjectAdsCf {
public:
    explicit ObjectAdsCf(std::string code);

    std::string countrycode;
    int OpenAdShowtype = 4;
    int OpenAdShowat = 0;  ///< launch count from which app-open ads may show; -1 not configured
    int OpenAdIsShowFirstOpen = 0;
    int OpenAdDelTimeOpen = 0;  ///< seconds
    int OpenadLvshow = 0;
    int OpenAdTimeWaitShowFirst = 0;  ///< seconds
    int cfLvStaticAds = 0;
    int isChangeBNStatic = 0;
    int verShowBanner = 0;
    std::string stepShowBanner;
    std::string stepFloorECPMBanner;
    std::vector<int> bnStepShowCircle, bnStepShowRe;
    std::vector<int> nativeStepShow;
    int fullTotalOfday = 0;
    int fullLevelStart = 0;
    int fullDeltatime = 0;  ///< milliseconds
    int fullShowPlaying = 0;
    int fullLoadAdsMobStatic = 0;
    int fullDefaultNumover = 2;
    std::string stepShowFull;
    std::string intervalnumoverfull;
    std::string stepFloorECPMFull;
    std::string excluseFullrunning;
    std::vector<IntervalLevelShowfull> listIntervalShow;
    std::vector<int> fullStepShowCircle, fullStepShowRe;
    std::vector<int> fullExcluseShowRunning;
    int isLoadMaxLow = 0;
    int giftTotalOfday = 0;
    int giftDeltatime = 0;  ///< milliseconds
    std::string stepShowGift;
    int stateShowAppLlovin = 0;
    int levelShowAppLovin = 0;
    int tryloadApplovin = 0;
    int loadOtherWhenLoadedApplovinButNotReady = 0;
    std::vector<int> giftStepShowCircle, giftStepShowRe;
    int typeLoadStart = 1;

    /// Reads every field from the store, parsing the lists from the texts read.
    void loadFromPlayerPrefs();
    /// Writes the record to the store.
    void saveAllConfig() const;
    /// Copies every setting of `other` but the country code and `verShowBanner`.
    void coppyFromOther(const ObjectAdsCf* other);

    // Parsers; each replaces only what its text names. An empty text changes nothing.
    void parSerStepBN(std::string_view text);
    void parSerStepFull(std::string_view text);
    void parSerStepGift(std::string_view text);
    void parSerStepNative(std::string_view text);
    void parSerExcluseFull(std::string_view text);
    void parserIntervalnumoverfull(std::string_view text);

    /// The parsed intervals as "start,end,num" entries joined by ";".
    std::string listIntervaltoString() const;
    /// The low-memory banner rule: true turns the banner waterfall into AdMob only.
    bool changeTypeBanner() const;

private:
    void parseStepBanner(std::string_view text, bool withDefault);
    void parseStepFull(std::string_view text, bool withDefault);
    void parseStepGift(std::string_view text, bool withDefault);
};

/// Parses a step string ("cir:6#re:0,10") into the two lists it names.
void parseStepString(std::string_view text, std::vector<int>& circle, std::vector<int>& fallback);
/// Parses a "," list of network ids, skipping items that are not numbers.
std::vector<int> parseIdList(std::string_view text);

}  // namespace orvex::sdk
