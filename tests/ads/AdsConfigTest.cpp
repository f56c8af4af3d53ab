/*
 * Checks how ad settings enter a record from text, from the pref store and from remote JSON, and
 * how they are written back. Loading from the store comes first and fills in defaults; remote
 * members then overwrite just the values they name. Text parsing skips bad entries quietly,
 * whereas remote members of a wrong type throw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "ads/AdsFixture.h"
#include "ads/mediation/ObjectAdsCfRemote.h"

using namespace adstest;
using Ids = std::vector<int>;

namespace {

// Holds the two lists before and after parsing, so a case can tell a list that was replaced from
// one left alone.
struct StepCase {
    const char* text;
    Ids circleBefore, reBefore, circle, re;
};

class AdsConfig : public AdsFixture {
protected:
    void apply(ObjectAdsCf& cf, const char* json) {
        // Ordered JSON keeps the members as written, where the library's default object type would
        // sort them by key.
        applyRemoteMembers(cf, nlohmann::ordered_json::parse(json));
    }
};

}  // namespace

TEST(AdsConfigText, StepStringsReplaceOnlyTheListsTheyName) {
    // A section present but empty clears its list: "re:" turns {9} into {}. A missing section
    // keeps it: "re:0" leaves the circle at {3}. With "cir:1#cir:2,2" the later section wins and
    // its duplicate stays, and entries that are not numbers are skipped.
    const StepCase cases[] = {
        {"cir:6#re:0,10", {}, {}, {6}, {0, 10}},
        {"cir:6,x,0#re:", {}, {9}, {6, 0}, {}},
        {"re:0", {3}, {}, {3}, {0}},
        {"cir:1#cir:2,2#re:5", {}, {}, {2, 2}, {5}},
        {"##cir: 7 ,#junk#re:,,4", {1}, {1}, {7}, {4}},
        {"", {1}, {2}, {1}, {2}},
    };
    for (const auto& c : cases) {
        Ids circle = c.circleBefore, re = c.reBefore;
        parseStepString(c.text, circle, re);
        EXPECT_EQ(circle, c.circle) << c.text;
        EXPECT_EQ(re, c.re) << c.text;
    }
}

TEST(AdsConfigText, IntervalStringsKeepOnlyWellFormedRisingEntries) {
    // An entry survives with three numbers, a second above the first and no negative third:
    // "5,5,2" does not rise, "1,2,-1" is negative and "1,2" is short. Neighbours may share a
    // bound, as 10 does in the second case.
    const std::pair<const char*, const char*> cases[] = {
        {"1,10,3;5,5,2;abc;20,30,x", "1,10,3"},
        {"1,10,3;10,50,2", "1,10,3;10,50,2"},
        {";;", ""},
        {"3,1,2;1,2,-1;1,2", ""},
        {" 1 , 4 , 2 ", "1,4,2"},
    };
    for (auto [text, stored] : cases) {
        ObjectAdsCf cf("x");
        cf.parserIntervalnumoverfull(text);
        EXPECT_EQ(cf.listIntervaltoString(), stored) << text;
    }
}

TEST_F(AdsConfig, AFirstLaunchRecordHasTheStoredDefaults) {
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();
    EXPECT_EQ(cf.bnStepShowCircle, Ids{6});
    EXPECT_EQ(cf.bnStepShowRe, Ids{0});
    EXPECT_EQ(cf.fullStepShowCircle, Ids{6});
    EXPECT_EQ(cf.fullStepShowRe, (Ids{0, 10}));
    EXPECT_EQ(cf.giftStepShowCircle, Ids{6});
    EXPECT_EQ(cf.giftStepShowRe, Ids{0});
    EXPECT_EQ(cf.nativeStepShow, (Ids{0, 10}));
    EXPECT_EQ(cf.fullTotalOfday, 200);
    EXPECT_EQ(cf.giftTotalOfday, 200);
    // Held in milliseconds, so the defaults are 30 s and 5 s.
    EXPECT_EQ(cf.fullDeltatime, 30000);
    EXPECT_EQ(cf.giftDeltatime, 5000);
    EXPECT_EQ(cf.fullDefaultNumover, 1);
    EXPECT_EQ(cf.OpenAdShowtype, 4);
    EXPECT_EQ(cf.OpenAdShowat, 2);
}

TEST_F(AdsConfig, LoadAndCopyFallBackToTheDefaultStepOnlyWhenBothListsAreEmpty) {
    // The circle parses to {6, 0} and the fallback to nothing. One filled list is enough to keep
    // both as parsed, while "garbage" fills neither and brings back the default {6} and {0}.
    prefs().setString("cf_step_full", "cir:6,x,0#re:");
    prefs().setString("cf_step_gift", "garbage");
    prefs().setString("cf_step_native", "10");
    ObjectAdsCf stored("default");
    stored.loadFromPlayerPrefs();
    EXPECT_EQ(stored.fullStepShowCircle, (Ids{6, 0}));
    EXPECT_TRUE(stored.fullStepShowRe.empty());
    EXPECT_EQ(stored.giftStepShowCircle, Ids{6});
    EXPECT_EQ(stored.giftStepShowRe, Ids{0});

    stored.verShowBanner = 24;
    stored.fullTotalOfday = 7;
    // Changed in memory alone, while the store still says 10, so the copy below reveals which of
    // the two it reads.
    stored.nativeStepShow = {3};
    ObjectAdsCf vn("VN");
    vn.coppyFromOther(&stored);
    EXPECT_EQ(vn.countrycode, "VN");
    EXPECT_EQ(vn.verShowBanner, 0) << "keeps its own";
    EXPECT_EQ(vn.fullTotalOfday, 7);
    EXPECT_EQ(vn.fullStepShowCircle, (Ids{6, 0}));
    EXPECT_EQ(vn.nativeStepShow, Ids{10}) << "read from the store, not the other record";
    // A null source leaves the record as it was.
    vn.coppyFromOther(nullptr);
    EXPECT_EQ(vn.fullTotalOfday, 7);
}

TEST_F(AdsConfig, SavingWritesTheTextsAsReceivedAndTheParsedIntervals) {
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();
    // Sets the received text without parsing it, so the stored value must come from this string
    // and not from the lists, which still hold the defaults.
    cf.stepShowFull = "cir:0#re:6";
    cf.parserIntervalnumoverfull("1,10,3;abc");
    // The raw text still contains "abc"; saving writes the parsed intervals instead, and the bad
    // entry does not reach the store.
    cf.intervalnumoverfull = "1,10,3;abc";
    cf.saveAllConfig();
    EXPECT_EQ(prefs().getString("cf_step_full"), "cir:0#re:6");
    EXPECT_EQ(prefs().getString("cf_fullNumover"), "1,10,3");
    // No native step text was received, so saving creates no key for it.
    EXPECT_FALSE(prefs().hasKey("cf_step_native"));
    ObjectAdsCf again("default");
    again.loadFromPlayerPrefs();
    EXPECT_EQ(again.fullStepShowCircle, Ids{0});
    EXPECT_EQ(again.listIntervalShow.size(), 1u);
}

TEST_F(AdsConfig, LowMemoryDevicesParseTheBannerStepAsAdmobOnly) {
    launch();
    host->memoryMB = 1024;
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();  // the stored switch defaults to 1
    // With 1024 MB and the switch on, the default "cir:6#re:0" is parsed as network 0 alone.
    EXPECT_EQ(cf.bnStepShowCircle, Ids{0});
    // The full text is saved, not the reduced list, so switching the reduction off later can bring
    // network 6 back.
    cf.saveAllConfig();
    EXPECT_EQ(prefs().getString("cf_step_banner"), "cir:6#re:0");

    // A remote record applies its switch before its banner step.
    apply(cf, R"({"bn_change_static": 0, "step_show_banner_n": "cir:6#re:0"})");
    EXPECT_EQ(cf.bnStepShowCircle, Ids{6});
}

TEST_F(AdsConfig, RemoteMembersConvertSecondsWithoutOverflowAndRejectWrongTypes) {
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();
    // Numbers may arrive as text ("7") or as a whole fraction (3.0), and seconds are multiplied by
    // 1000 on the way in.
    apply(cf, R"({"fullDeltatime": 45, "giftDeltatime": "7", "fullTotalOfday": 3.0,
                  "interval_showfull": "5,20,3", "step_show_full": "cir:0", "fullExcluseRun": "6,x"})");
    EXPECT_EQ(cf.fullDeltatime, 45000);
    EXPECT_EQ(cf.giftDeltatime, 7000);
    EXPECT_EQ(cf.fullTotalOfday, 3);
    EXPECT_EQ(cf.listIntervaltoString(), "5,20,3");
    EXPECT_EQ(cf.fullStepShowCircle, Ids{0});
    EXPECT_EQ(cf.fullStepShowRe, (Ids{0, 10})) << "an absent section keeps its list";
    EXPECT_EQ(cf.fullExcluseShowRunning, Ids{6});
    EXPECT_EQ(cf.giftTotalOfday, 200) << "absent members stay";

    // Seconds that would wrap a 32-bit product saturate.
    apply(cf, R"({"fullDeltatime": 3000000, "giftDeltatime": -3000000})");
    // 3000000 s would be 3000000000 ms, above the 32-bit maximum of 2147483647, so the value stops
    // at the limit.
    EXPECT_EQ(cf.fullDeltatime, INT_MAX);
    EXPECT_EQ(cf.giftDeltatime, INT_MIN);

    // 4294967296 is 2 to the power of 32, which a plain cut to 32 bits would turn into 0; it has
    // to throw like the wrong types do.
    for (const char* bad : {R"({"fullTotalOfday": "many"})", R"({"fullTotalOfday": 4294967296})",
                            R"({"step_show_full": 6})", R"({"fullLevelStart": null})", "[1]"})
        EXPECT_THROW(apply(cf, bad), AdsConfigError) << bad;
    EXPECT_EQ(cf.fullStepShowCircle, Ids{0});

    applyRemoteFloor(cf, nlohmann::ordered_json::parse(R"({"cf_full": "ca-app-a;ca-app-b"})"));
    EXPECT_EQ(cf.stepFloorECPMFull, "ca-app-a;ca-app-b");
    EXPECT_THROW(applyRemoteFloor(cf, nlohmann::ordered_json::parse(R"({"cf_banner": 1})")), AdsConfigError);
}
