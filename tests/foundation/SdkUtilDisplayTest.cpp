/*
 * Tests helpers for number texts, screen measures, safe areas, sprites and a frame rate label
 * against recording fakes of the display and the Java side. SetUp installs the fake display, the
 * components call it, and a test then reads its call list or its last values. The Java bridge is
 * there only in the test that installs it, so answers without one are covered as well. Delayed
 * work shows only after advance() has moved time on.
 */
#include <regex>

#include "AppHarness.h"
#include "foundation/util/AndroidBridge.h"
#include "foundation/util/CameraPropertyOverrider.h"
#include "foundation/util/CanvasPropertyOverrider.h"
#include "foundation/util/DisplayBridge.h"
#include "foundation/util/FPSController.h"
#include "foundation/util/ImageChange.h"
#include "foundation/util/RefreshLayoutGroup.h"
#include "foundation/util/SdkUtil.h"
#include "foundation/util/TestEvents.h"

using namespace Drevak;
using orvex::sdk::SdkUtil;

namespace {

/// A screen and UI that record what the helpers ask of them.
struct FakeDisplay : DisplayBridge {
    ScreenMetrics metrics{1280, 720, 0, {0, 0, 1280, 720}};
    std::vector<std::string> calls;
    // Empty means that no anchor was set, which a plain vector could not tell from an anchor at
    // zero.
    std::optional<glm::vec2> anchor;
    ScreenRect viewport{0, 0, 1, 1};
    DebugLabel lastLabel;

    std::string who(eng::SceneObject& o) { return o.name(); }
    ScreenMetrics screen() const override { return metrics; }
    bool setUpperAnchor(eng::SceneObject&, glm::vec2 a) override {
        anchor = a;
        return true;
    }
    bool refreshLayoutGroup(eng::SceneObject& o) override {
        calls.push_back("layout " + who(o));
        return true;
    }
    std::optional<ScreenRect> cameraViewport(eng::SceneObject&) override { return viewport; }
    bool setCameraViewport(eng::SceneObject&, const ScreenRect& v) override {
        viewport = v;
        return true;
    }
    void drawDebugLabel(const DebugLabel& l) override { lastLabel = l; }
    bool hasSpriteRenderer(eng::SceneObject& o) override { return o.name() != "NoRenderer"; }
    void setSprite(eng::SceneObject& o, std::string_view s) override {
        calls.push_back(who(o) + " " + std::string(s));
    }
    void setSpriteColor(eng::SceneObject& o, const eng::Color& c) override {
        // Only the green part is recorded, so a red tint of 1, 0, 0 reads as 0.000000.
        calls.push_back(who(o) + " tint " + std::to_string(c.g));
    }
    bool hasUiImage(eng::SceneObject&) override { return true; }
    void setUiImageEnabled(eng::SceneObject& o, bool on) override {
        calls.push_back(who(o) + (on ? " on" : " off"));
    }
    void setUiImageSprite(eng::SceneObject& o, std::string_view s, bool native) override {
        calls.push_back(who(o) + " ui " + std::string(s) + (native ? " native" : ""));
    }
};

struct FakeJava : orvex::sdk::AndroidBridge {
    std::vector<std::string> asked;
    std::optional<int> getStaticInt(std::string_view cls, std::string_view field) override {
        asked.push_back(std::string(cls) + "." + std::string(field));
        return 33;
    }
    std::optional<int> getIdentifier(std::string_view name, std::string_view type,
                                     std::string_view pkg) override {
        asked.push_back(std::string(pkg) + ":" + std::string(type) + "/" + std::string(name));
        return 17;
    }
    std::optional<int> getDimensionPixelSize(int id) override {
        // Only id 17, the one getIdentifier gives out, has a size. A result of 96 therefore proves
        // that the looked-up id was passed on.
        return id == 17 ? std::optional(96) : std::nullopt;
    }
    bool runOnUiThread(std::function<void()> action) override {
        // Runs the action at once on the calling thread, so tests need no waiting.
        action();
        return true;
    }
};

class SdkUtilDisplay : public foundation_test::AppHarness {
protected:
    void SetUp() override {
        AppHarness::SetUp();
        setDisplayBridge(&display);
    }
    // GoogleTest makes a new fixture for each test, so metrics and recorded calls start afresh.
    FakeDisplay display;
};

TEST_F(SdkUtilDisplay, MillisecondsComeFromTheEngineClock) {
    clock->set(999);
    EXPECT_EQ(SdkUtil::systemCurrentMiliseconds(), 999);
    clock->advance(1);
    EXPECT_EQ(SdkUtil::systemCurrentMiliseconds(), 1000);
}

TEST_F(SdkUtilDisplay, NumberAndTimeTexts) {
    struct Case {
        int value;
        const char *dots, *k, *commas;
    };
    // From 1000 up converMoneyK cuts the last three digits without rounding: 1,234,567 gives
    // 1.234, not 1.235. The negative -1234 is not shortened and reads the same as in formatNumber.
    for (const Case& c :
         {Case{0, "0", "0", ""}, Case{999, "999", "999", "999"}, Case{1000, "1.000", "1", "1,000"},
          Case{5000, "5.000", "5", "5,000"}, Case{1234567, "1.234.567", "1.234", "1,234,567"},
          Case{-1234, "-1.234", "-1.234", ""}}) {
        EXPECT_EQ(SdkUtil::formatNumber(c.value), c.dots) << c.value;
        EXPECT_EQ(SdkUtil::converMoneyK(c.value), c.k) << c.value;
        EXPECT_EQ(SdkUtil::getMoney(c.value), c.commas) << c.value;
    }
    // The value does not fit in 32 bits, so this conversion has to work on a wider type than the
    // table's int.
    EXPECT_EQ(SdkUtil::converMoney(12'345'678'901LL), "12.345.678.901");
    // 3723 is 1 x 3600 + 2 x 60 + 3. Minutes and seconds are padded to two digits, hours are not,
    // and a negative time reads as zero.
    EXPECT_EQ(SdkUtil::int2TimeString(3723), "1:02:03");
    EXPECT_EQ(SdkUtil::int2TimeString(59), "0:00:59");
    EXPECT_EQ(SdkUtil::int2TimeString(-5), "0:00:00");
}

TEST_F(SdkUtilDisplay, ScreenMeasures) {
    // 2048 x 1536 is about 1.33 to 1 and counts as a tablet whichever way it is held, while 2340 x
    // 1080 is about 2.17 to 1. A size of zero answers no.
    EXPECT_TRUE(SdkUtil::isiPad(2048, 1536));
    EXPECT_TRUE(SdkUtil::isiPad(1536, 2048));
    EXPECT_FALSE(SdkUtil::isiPad(2340, 1080));
    EXPECT_FALSE(SdkUtil::isiPad(0, 0));
    // A dpi of 0 falls back to 264. A value as small as 0.75 comes back 1.5 times larger, and 320
    // is used as it is.
    EXPECT_FLOAT_EQ(SdkUtil::ScreenDpi(0), 264);
    EXPECT_FLOAT_EQ(SdkUtil::ScreenDpi(0.75f), 1.125f);
    EXPECT_FLOAT_EQ(SdkUtil::ScreenDpi(320), 320);

    display.metrics = {2340, 1080, 320, {}};
    EXPECT_FALSE(SdkUtil::isiPad());
    EXPECT_FLOAT_EQ(SdkUtil::getHeighBanner(), 100);  // 320 x 50 / 160
    // The tablet shape picks a banner of 90 in place of 50, and the dpi of 0 is read as 264.
    display.metrics = {2048, 1536, 0, {}};
    EXPECT_FLOAT_EQ(SdkUtil::getHeighBanner(), 148.5f);  // 264 x 90 / 160
}

TEST_F(SdkUtilDisplay, PlayerNameIsTheStoredOneOrAFreshOne) {
    // The 123 that ends the name matches the last three digits of the whole seconds,
    // 1'700'000'123.
    clock->set(1'700'000'123'456);
    std::string name = SdkUtil::genPlayerName();
    EXPECT_TRUE(std::regex_match(name, std::regex("Player_[a-z]{2}123"))) << name;
    // A generated name is not stored, so a caller that wants to keep it has to save it.
    EXPECT_FALSE(prefs().hasKey("mem_name_player"));
    prefs().setString("mem_name_player", "Mira");
    EXPECT_EQ(SdkUtil::genPlayerName(), "Mira");
}

TEST_F(SdkUtilDisplay, JavaSideAnswersOrNothing) {
    // With no bridge installed each request has an answer of its own: no value, a height of 0, and
    // false.
    EXPECT_EQ(SdkUtil::getAndroidBuildVersion(), std::nullopt);
    CanvasPropertyOverrider::GetNavigationBarHeight();
    EXPECT_EQ(CanvasPropertyOverrider::navigationBarHeight(), 0);
    EXPECT_FALSE(CanvasPropertyOverrider::RunOnAndroidUiThread([] {}));

    FakeJava java;
    orvex::sdk::AndroidBridge::install(&java);
    EXPECT_EQ(SdkUtil::getAndroidBuildVersion(), 33);
    // Asks again now that a bridge is there. The height found is kept and shows up as the last
    // value of offset().
    CanvasPropertyOverrider::GetNavigationBarHeight();
    EXPECT_EQ(CanvasPropertyOverrider::offset(), (ScreenRect{0, 0, 0, 96}));
    EXPECT_EQ(java.asked, (std::vector<std::string>{"android.os.Build$VERSION.SDK_INT",
                                                    "android:dimen/navigation_bar_height"}));
    // The fake is a local, so the bridge is taken out before it goes out of scope.
    orvex::sdk::AndroidBridge::install(nullptr);
}

TEST_F(SdkUtilDisplay, CanvasKeepsClearOfTheTopOfTheScreen) {
    display.metrics = {1080, 2400, 400, {0, 60, 1080, 2240}};  // safe area ends at 2300
    world().create("Safe")->add<CanvasPropertyOverrider>();
    frame();
    ASSERT_TRUE(display.anchor);
    EXPECT_FLOAT_EQ(display.anchor->x, 1);
    // The safe area ends at 60 + 2240 = 2300 of 2400 pixels, which is 0.9583 of the height.
    EXPECT_NEAR(display.anchor->y, 0.9583f, 1e-4);

    // The first canvas is still in the world during the next frame. An anchor that stays empty
    // shows that it does not set it again and that the unsafe one sets none.
    display.anchor.reset();
    world().create("Unsafe")->add<CanvasPropertyOverrider>()->isSafeCanvas = false;
    frame();
    EXPECT_FALSE(display.anchor);
}

TEST_F(SdkUtilDisplay, CameraFitsTheSafeArea) {
    ScreenMetrics s{1000, 500, 0, {100, 50, 800, 400}};
    const ScreenRect half{0.5f, 0, 0.5f, 1};
    // The safe area as shares of the screen: 100 / 1000, 50 / 500, 800 / 1000 and 400 / 500. The
    // last flag makes the result ignore the current viewport.
    EXPECT_EQ(CameraPropertyOverrider::fitted(s, half, true, true), (ScreenRect{0.1f, 0.1f, 0.8f, 0.8f}));
    // The current viewport taken inside the safe area stays on the screen.
    EXPECT_EQ(CameraPropertyOverrider::fitted(s, half, true, false), (ScreenRect{0.5f, 0.1f, 0.4f, 0.8f}));
    EXPECT_EQ(CameraPropertyOverrider::fitted(s, half, false, true), (ScreenRect{0, 0, 1, 1}));
    EXPECT_EQ(CameraPropertyOverrider::fitted(s, half, false, false), half);

    display.metrics = s;
    world().create("Camera")->add<CameraPropertyOverrider>()->UpdateCameraProperty();
    EXPECT_EQ(display.viewport, (ScreenRect{0.1f, 0.1f, 0.8f, 0.8f}));
}

TEST_F(SdkUtilDisplay, LayoutIsRefreshedAMomentAfterEachEnable) {
    eng::SceneObject* list = world().create("List");
    // The object is switched off before the component is added, so the flag and the delay are in
    // place when the first enable comes.
    list->setActive(false);
    auto* r = list->add<RefreshLayoutGroup>();
    r->refreshOnEnable = true;
    r->delay = 0.5f;
    list->setActive(true);
    advance(0.4f);
    EXPECT_TRUE(display.calls.empty());
    advance(0.2f);
    EXPECT_EQ(display.calls, std::vector<std::string>{"layout List"});
    // A second enable starts the delay anew and brings one more refresh, which makes two.
    list->setActive(false);
    list->setActive(true);
    advance(0.6f);
    EXPECT_EQ(display.calls.size(), 2u);
}

TEST_F(SdkUtilDisplay, ImageChangeSwapsTintsAndBlinks) {
    eng::SceneObject* star = world().create("Star");
    auto* img = star->add<ImageChange>();
    img->listSprite = {"art/off", "art/on", ""};
    std::vector<int> told;
    img->changeCallBack.add([&](int i) { told.push_back(i); });

    img->ChangeImage(7);   // past the list: the last
    img->ChangeImage(-1);  // before it: the first
    img->ChangeImageUI(2, false);
    img->ChangeImageUI(1, true);
    EXPECT_EQ(display.calls, (std::vector<std::string>{"Star ", "Star art/off", "Star off", "Star on",
                                                       "Star ui art/on native"}));
    // Four calls but three notices. The index told is the clamped one, 7 as 2 and -1 as 0, and
    // ChangeImageUI(2, false), which switches the image off, tells nobody.
    EXPECT_EQ(told, (std::vector<int>{2, 0, 1}));

    eng::SceneObject* child = world().create("Child", star);
    child->add<ImageChange>()->listSprite = {"art/a", "art/b"};
    world().create("Plain", star);
    display.calls.clear();
    // ChangeAll reaches only objects with an ImageChange, so Plain is left out, while SetColorAll
    // tints it too.
    img->ChangeAll(1, false);
    img->SetColorAll(eng::Color{1, 0, 0, 1});
    EXPECT_EQ(display.calls, (std::vector<std::string>{"Star art/on", "Child art/b", "Star tint 0.000000",
                                                       "Child tint 0.000000", "Plain tint 0.000000"}));

    display.calls.clear();
    img->Fade();
    advance(0.95f);  // phases at 0, 0.3, 0.6, 0.9 s
    img->StopFade();
    // One more second would bring further phases if the blinking still ran, so the list must stay
    // at four calls.
    advance(1);
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"Star art/on", "Star art/off", "Star art/on", "Star art/off"}));
}

TEST_F(SdkUtilDisplay, FrameRateOverlay) {
    auto* fps = world().create("Fps")->add<FPSController>();
    // 200 frames of 0.02 s make 4 s at an even pace, and 1 / 0.02 gives the 50 fps.
    for (int i = 0; i < 200; ++i)
        frame(0.02f);
    EXPECT_EQ(fps->text(), "20.0 ms (50 fps)");
    const DebugLabel& l = display.lastLabel;
    EXPECT_EQ(l.text, "20.0 ms (50 fps)");
    EXPECT_EQ(l.box, (ScreenRect{0, 360, 1280, 100}));
    // The exact quotient is about 32.7, and the fraction is dropped.
    EXPECT_EQ(l.fontSize, 32);  // 720 x 5 / 110
    EXPECT_TRUE(l.bold);
    EXPECT_EQ(l.color, (eng::Color{1, 0.9372549f, 0, 1}));
}

TEST_F(SdkUtilDisplay, TestComponentsPassAValueThroughTheirEvent) {
    eng::log::setLevel(eng::LogLevel::Info);
    captureLog();
    eng::SceneObject* o = world().create("Tests");
    o->add<Drevak::Test>();
    o->add<Drevak::Test1>();
    advance(1.1f);
    // The level belongs to the log and not to this fixture, so it is put back by hand for the
    // tests that follow.
    eng::log::setLevel(eng::LogLevel::Warning);
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(), "20"), 1);
}

}  // namespace
