/*
 * Checks how promoted games are chosen, clicked and shown, and how texts are recased and country
 * codes mapped. The promotion tests write the game list and the click record into the preferences
 * as raw text, ask the helper for a game, then compare its answer with the pointer and record left
 * in the store. The row test feeds lists of different lengths to one view and reads positions back
 * from the scene. The text tests call static functions and need no engine.
 */
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTypes.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "platform/OpenUrl.h"
#include "sdk/SdkHarness.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/device/MutilLanguage.h"
#include "sdk/promo/ListOtherControl.h"

using namespace orvex::sdk;
using namespace sdk_test;

namespace {

// The engine must be launched before the helper is added, since the helper lives on a scene object
// of that world. The object owns it, so `fir` is valid until the harness quits.
class PromoTest : public SdkHarness {
protected:
    void SetUp() override {
        SdkHarness::SetUp();
        launch();
        fir = add<FIRhelper>();
    }
    // The id is pasted in without escaping, so it must hold no quotes or backslashes. It serves as
    // name and icon file too, which lets a test tell games apart by any of these.
    static std::string game(const std::string& pkg) {
        return R"({"name":")" + pkg + R"(","pkg":")" + pkg + R"(","appid":"1","icon":"http://i/)" + pkg +
               R"(.png","link":"","des":""})";
    }
    void storeList(const std::vector<std::string>& pkgs) {
        std::string list;
        for (auto& p : pkgs)
            list += (list.empty() ? "" : ",") + game(p);
        prefs().setString("cf_game_promo", R"({"games":[)" + list + "]}");
    }
    // A null answer becomes "none", so a comparison can expect an empty choice without
    // dereferencing it.
    std::string promoted() {
        PromoGameOb* g = fir->nextGamePromo();
        return g ? g->pkg : "none";
    }
    FIRhelper* fir = nullptr;
};

TEST_F(PromoTest, RotatesThroughUnclickedGamesInListOrder) {
    storeList({"com.a.one", "com.b.two", "com.c.three"});
    EXPECT_EQ(promoted(), "com.a.one");
    // The stored pointer names the game for the next call, not the one just returned; after the
    // third game it wraps round to the first.
    EXPECT_EQ(prefs().getString("mem_game_will_promo"), "com.b.two");
    EXPECT_EQ(promoted(), "com.b.two");
    EXPECT_EQ(promoted(), "com.c.three");
    EXPECT_EQ(promoted(), "com.a.one");
    // A pointer at a clicked game falls back to the first unclicked one and stays put.
    prefs().setString("mem_game_will_promo", "com.b.two");
    // A click is stored as ";package,milliseconds", stamped here with the manual clock's time so
    // that it counts as fresh.
    prefs().setString("mem_game_promo_click", ";com.b.two," + std::to_string(clock->nowMillis()));
    EXPECT_EQ(promoted(), "com.a.one");
    EXPECT_EQ(prefs().getString("mem_game_will_promo"), "com.b.two");
}

TEST_F(PromoTest, ClicksCompareWholePackageIds) {
    std::string now = std::to_string(clock->nowMillis());
    std::string clicks = ";com.game.pro," + now;
    EXPECT_TRUE(FIRhelper::isPromoClicked(clicks, "com.game.pro"));
    EXPECT_FALSE(FIRhelper::isPromoClicked(clicks, "com.game"));  // a part of another id
    EXPECT_FALSE(FIRhelper::isPromoClicked(clicks, "game.pro"));
    EXPECT_FALSE(FIRhelper::isPromoClicked(";com.game.pro", "com.game.pro"));  // no time: malformed
    storeList({"com.game", "com.game.pro"});
    prefs().setString("mem_game_promo_click", clicks);
    // Matching by part of an id would count com.game as clicked as well, and the answer would be
    // "none".
    EXPECT_EQ(promoted(), "com.game");
}

TEST_F(PromoTest, MalformedStoredListsAndClicksAreSkipped) {
    // In turn: entries that are not objects, a list that is a string, text that is no JSON, and an
    // array at the top level.
    for (const char* bad :
         {"{\"games\":[1,2,3]} ", "{\"games\":\"none\"}", "not json at all!", "[1,2,3,4,5,6,7,8]"}) {
        prefs().setString("cf_game_promo", bad);
        EXPECT_EQ(promoted(), "none") << bad;
        fir->downLoadIconPromoGame();
        EXPECT_EQ(fir->getGameHasIcon(), nullptr);
    }
    // One bad entry costs only itself: the name that is a number is passed over and the valid game
    // behind it is still found.
    prefs().setString("cf_game_promo", R"({"games":[{"name":1},)" + game("com.ok.game") + "]}");
    EXPECT_EQ(promoted(), "com.ok.game");

    int64_t now = clock->nowMillis();
    // Four entries: a has a time that is no number, b is 25 hours old, c is 23 hours old and d has
    // a field too many. Only c survives, rewritten without the leading semicolon.
    prefs().setString("mem_game_promo_click", ";a,x;b," + std::to_string(now - 25 * 3'600'000LL) + ";c," +
                                                  std::to_string(now - 23 * 3'600'000LL) + ";d,1,2");
    FIRhelper::checkOvertimePromoClick();
    EXPECT_EQ(prefs().getString("mem_game_promo_click"), "c," + std::to_string(now - 23 * 3'600'000LL));
}

TEST_F(PromoTest, ClickOnTheCurrentGameChoosesAnother) {
    storeList({"com.a.one", "com.b.two"});
    PromoGameOb* current = fir->getGamePromo();
    ASSERT_TRUE(current);
    PromoGameOb older = *fir->nextGamePromo();  // com.b.two now current; keep a copy of it
    PromoGameOb a;
    a.name = "com.a.one";
    a.pkg = "com.a.one";
    // The command "true" exits successfully without doing anything, so the clicks open no browser.
    plat::setUrlOpener("true");
    fir->onClickPromoGame(&a);  // another game: the current one stays
    EXPECT_EQ(fir->gamePromoCurr->pkg, "com.b.two");
    // This is a copy, not the helper's own object, so the current game is recognised by its
    // contents rather than its address.
    fir->onClickPromoGame(&older);  // the current one: every game is clicked now
    EXPECT_EQ(fir->gamePromoCurr, nullptr);
    // The openers are waited for before the usual command is put back, so none outlives the test.
    plat::waitForUrlOpeners();
    plat::setUrlOpener("xdg-open");
}

TEST_F(PromoTest, OtherGamesRowCentresAFewGamesAndReusesItsItems) {
    eng::registerUiTypes();  // items are copies of their template
    auto* view = add<ListOtherControl>("Others");
    eng::SceneObject* row = world().create("Row", &view->object());
    row->add<eng::UiRect>();
    // The template stays outside the row, because centres() counts each child of the row as an
    // item.
    eng::SceneObject* tmpl = world().create("Item");
    tmpl->add<eng::UiRect>();
    tmpl->add<ItemOtherGameControl>()->txtName = tmpl->add<eng::UiText>();
    view->container = row;
    view->itemTemplate = tmpl;
    view->wWindow = 1000;
    auto games = [](int n) {
        std::vector<OtherGameModel> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            out[size_t(i)].name = "G" + std::to_string(i);
        return out;
    };
    auto centres = [&] {
        std::vector<float> xs;
        for (auto& c : row->children())
            xs.push_back(c->get<eng::UiRect>()->anchoredPosition.x);
        return xs;
    };
    // Items are 240 apart, so two of them sit 120 either side of 370, at 250 and 490. Five need 5
    // * 240 = 1200, more than the window's 1000, so the first centre is half a step in, at 120.
    view->show(games(2));  // centred on 370
    EXPECT_EQ(centres(), (std::vector<float>{250, 490}));
    EXPECT_EQ(row->get<eng::UiRect>()->sizeDelta.x, 1000) << "never narrower than the window";
    EXPECT_EQ(row->children()[1]->get<eng::UiText>()->text, "G1");
    view->show(games(5));  // from the row's start
    EXPECT_EQ(centres(), (std::vector<float>{120, 360, 600, 840, 1080}));
    EXPECT_EQ(row->get<eng::UiRect>()->sizeDelta.x, 1200);
    view->show(games(1));
    // A frame runs before the children are read, so that the four surplus items have left the row.
    frame();
    EXPECT_EQ(centres(), (std::vector<float>{370})) << "surplus items go";
}

// FirstCapOnly lowers the rest of the text while FirstCap leaves it alone: "hELLO" gives "Hello"
// and "HELLO". Letters of several bytes must change as a whole, and scripts without case stay as
// they are.
TEST(TextsTest, RecasingKeepsMultiByteCharacters) {
    struct Case {
        const char* in;
        StateCapText state;
        const char* out;
    } cases[] = {
        {"hELLO", StateCapText::FirstCapOnly, "Hello"},
        {"hELLO", StateCapText::FirstCap, "HELLO"},
        {"hELLO", StateCapText::AllLow, "hello"},
        {"ñandú", StateCapText::AllCap, "ÑANDÚ"},
        {"élan", StateCapText::FirstCap, "Élan"},
        {"ĐƯỜNG phố", StateCapText::FirstCapOnly, "Đường phố"},
        {"привет", StateCapText::AllCap, "ПРИВЕТ"},
        {"日本語abc", StateCapText::AllCap, "日本語ABC"},
        {"", StateCapText::AllCap, ""},
        {"a", StateCapText::FirstCap, "A"},
        {"x\xff\xc3", StateCapText::AllCap, "X\xff\xc3"},  // invalid bytes pass through
    };
    for (auto& c : cases)
        EXPECT_EQ(MutilLanguage::recase(c.in, c.state), c.out) << c.in;
}

// Codes are accepted in either case. An unknown or empty country yields "default" rather than an
// empty string, and a language with a script suffix, such as zh-Hans, still finds its country.
TEST(TextsTest, CountryAndLanguageTables) {
    EXPECT_EQ(CountryCodeUtil::getLanguageCodeFromCountryCode("us"), "en");
    EXPECT_EQ(CountryCodeUtil::getLanguageCodeFromCountryCode("CH"), "de");
    EXPECT_EQ(CountryCodeUtil::getLanguageCodeFromCountryCode("in"), "gu");
    EXPECT_EQ(CountryCodeUtil::getLanguageCodeFromCountryCode("xx"), "default");
    EXPECT_EQ(CountryCodeUtil::getLanguageCodeFromCountryCode(""), "default");
    EXPECT_EQ(CountryCodeUtil::convertToCountryCode("VI"), "vn");
    EXPECT_EQ(CountryCodeUtil::convertToCountryCode("DE"), "de");
    EXPECT_EQ(CountryCodeUtil::convertToCountryCode("zh-Hans"), "cn");
}

}  // namespace
