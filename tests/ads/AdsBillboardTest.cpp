/*
 * Runs house-advert billboards in a windowless engine with in-memory prefs. build() stores the
 * advert string, then puts a switched-off template and the pool over it into the world; give()
 * takes billboards from that pool. Picture requests wait in the host until a test calls
 * answerAll(), so a test decides when a load finishes. Time moves by hand in steps of 0.05 s, and
 * a billboard asks for its first picture about a second after give(), hence the run(1.1) calls
 * before pictures are answered.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdsSetup.h"
#include "ads/billboards/AdMixObject.h"
#include "ads/billboards/AdmixHelper.h"
#include "ads/billboards/BillboardCollider.h"
#include "ads/mediation/AdsHost.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

using namespace orvex::sdk;

namespace {

/// Records image requests (answered by the test) and opened links.
class BillboardHost : public AdsHost {
public:
    struct Request {
        std::string url;
        std::function<void(std::shared_ptr<eng::Sprite>)> done;
    };
    std::vector<Request> images;
    std::vector<std::string> links, stores;
    int consentForms = 0;
    void loadImageTexture(std::string_view url, int, int,
                          std::function<void(std::shared_ptr<eng::Sprite>)> done) override {
        images.push_back({std::string(url), std::move(done)});
    }
    void gotoLink(std::string_view u) override { links.emplace_back(u); }
    void gotoStore(std::string_view u) override { stores.emplace_back(u); }
    void showCMP(bool) override { ++consentForms; }
    /// Answers every pending request with a small picture.
    void answerAll() {
        // The list is moved out before answering because an answer can push new requests into
        // images. In the first test, answering two first frames queues two more, and these stay
        // for the next call instead of disturbing this loop.
        auto pending = std::move(images);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
        // callbacks start adding to it.
        images.clear();
        for (auto& r : pending)
            r.done(eng::Sprite::fromPixels(2, 2, std::vector<uint32_t>(4, 0xffffffffu)));
    }
};

class Billboards : public ::testing::Test {
public:
    Billboards() {
        eng::registerRenderTypes();
        registerAdsTypes();
        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        o.inMemoryPrefs = true;
        o.dataDir = std::filesystem::temp_directory_path() / "bm-billboard-tests";
        engine = std::make_unique<eng::Engine>(o);
        host = &engine->addService<BillboardHost>();
        input = &eng::installInput(*engine);
    }
    ~Billboards() override { engine.reset(); }

    /// A billboard template with one surface and a touch quad, and the pool over it.
    void build(const std::string& houseAds) {
        // Stored before the pool is attached further down, so the string is in place when the
        // helper starts.
        engine->prefs().setString("admix_v1_6x5", houseAds);
        auto& w = engine->world();
        auto* tmpl = w.create("Billboard");
        auto* surface = w.create("Surface", tmpl);
        surface->add<eng::SpriteRenderer>();
        surface->add<AdmixPlacement>()->placementId = "placement-6x5";
        auto* touch = w.create("Touch", tmpl);
        touch->add<BillboardCollider>();
        auto* ad = tmpl->add<AdMixObject>();
        ad->listHandTouchs = {touch};
        tmpl->setActive(false);  // templates wait in the scene switched off
        auto h = std::make_unique<AdmixHelper>();
        h->listPrefabs = {ad};
        w.create("Admix")->attach(std::move(h));
        // One frame passes after the pool is attached, so give() is not called in the frame that
        // created it.
        frame();
    }
    void frame(float dt = 0.05f) { engine->frame(dt); }
    void run(double s) {
        // The small tolerance absorbs rounding left by repeated subtraction: run(1.1) makes 22
        // frames, where a test against zero could make a 23rd.
        for (; s > 1e-9; s -= 0.05)
            frame();
    }
    // Hands back whatever the pool answers, which is null once fifteen are in use or the
    // billboards are switched off.
    AdMixObject* give(glm::vec3 at = {0, 0, 0}) {
        return AdmixHelper::genAd(AdmixType::Size6x5, at, {0, 0, 0}, nullptr, false);
    }

    std::unique_ptr<eng::Engine> engine;
    BillboardHost* host = nullptr;
    eng::Input* input = nullptr;
};

}  // namespace

TEST_F(Billboards, AHouseAdvertHandedOutAgainSharesItsFramesAndStillAnimates) {
    // '#' separates adverts, ';' the pictures from the link and ',' the pictures. This string
    // therefore holds one advert with three pictures and a link, and one with a single picture and
    // no link.
    build(
        "https://h.test/a1.png,https://h.test/a2.png,https://h.test/a3.png;https://h.test/game#"
        "https://h.test/b1.png");
    AdMixObject* a = give();
    AdMixObject* b = give({8, 0, 0});
    run(1.1);  // each asks for its house advert a second after it is enabled
    // Two billboards make two requests: at first just the opening picture of each advert is
    // loaded.
    ASSERT_EQ(host->images.size(), 2u);
    host->answerAll();  // first frames of both adverts
    ASSERT_EQ(host->images.size(), 2u) << "the further frames of the first advert";
    host->answerAll();
    EXPECT_TRUE(a->isgetAllImg);
    ASSERT_EQ(a->obTTDefault->textures.size(), 3u);

    AdMixObject* c = give({16, 0, 0});  // the rotation comes back to the first advert
    run(1.1);
    EXPECT_TRUE(host->images.empty()) << "frames are loaded once";
    EXPECT_EQ(c->obTTDefault, a->obTTDefault);
    EXPECT_EQ(c->obTTDefault->textures.size(), 3u);
    EXPECT_TRUE(c->isgetAllImg);
    int before = c->idxAniDf;
    // Compares the two ends of the wait alone, so a wait as long as a full cycle of the three
    // pictures would end on the same index and fail.
    run(0.35);
    EXPECT_NE(c->idxAniDf, before) << "the second billboard animates";
    // With two adverts, the three billboards take positions 0, 1 and 0, which leaves 1 as the
    // stored position.
    EXPECT_EQ(engine->prefs().getInt("admix_6x5_idx"), 1);
    (void)b;
}

TEST_F(Billboards, AtMostFifteenInUseUntilTheLevelGivesThemBack) {
    build("");
    EXPECT_EQ(AdmixHelper::cf_admix_alshow, 0);  // no house adverts: hidden until one loads
    for (int i = 0; i < 15; ++i)
        ASSERT_NE(give({float(i), 0, 0}), nullptr) << i;
    // The sixteenth request gets null, not a billboard taken away from an earlier holder.
    EXPECT_EQ(give(), nullptr);
    AdmixHelper::freeAll();
    AdMixObject* again = give();
    ASSERT_NE(again, nullptr);
    // The template is switched off, so the pool has to switch on what it hands out, also after a
    // return through freeAll().
    EXPECT_TRUE(again->object().activeSelf());
    engine->prefs().setInt("cf_admix_enable", 0);
    // With every billboard given back, the null below cannot come from the limit of fifteen; it
    // follows from the switch set to 0.
    AdmixHelper::freeAll();
    EXPECT_EQ(give(), nullptr);
}

TEST_F(Billboards, ATapOnTheBillboardOpensItsHouseLinkUnlessThePointerMoved) {
    eng::Screen::setSize(1280, 720);
    auto* cam = engine->world().create("Camera");
    cam->setPosition({0, 0, -10});
    cam->add<eng::Camera2D>()->orthographicSize = 5;
    build("https://h.test/a1.png;https://h.test/game");
    AdMixObject* a = give({2, 1, 0});
    run(1.1);
    host->answerAll();
    // The pointer position is computed from the billboard's own world position, so it follows the
    // screen size and camera set above, which must exist by now.
    glm::vec2 at = eng::Camera2D::main()->worldToScreen({2, 1, 0});
    // Press and release each get a frame of their own, so the billboard sees two separate input
    // changes.
    auto tap = [&](glm::vec2 down, glm::vec2 up) {
        input->mouseButton(true, down);
        frame();
        input->mouseButton(false, up);
        frame();
    };
    tap(at, at);
    EXPECT_EQ(host->links, std::vector<std::string>{"https://h.test/game"});
    tap(at, at + glm::vec2(12, 0));  // a drag, not a tap
    tap({5, 5}, {5, 5});             // beside the billboard
    // The count is still 1 after the 12-pixel drag and the miss, so neither opened a link.
    EXPECT_EQ(host->links.size(), 1u);
    EXPECT_TRUE(host->stores.empty());
    (void)a;
}

TEST_F(Billboards, HouseStringsSplitIntoAdvertsFramesAndLinks) {
    // Splitting on '#' comes first and gives "a,b;link", "c" and "d;e;f". The last has three parts
    // at ';', so its link stays empty just like that of "c", which has one.
    auto list = parseHouseBillboards("a,b;link#c#d;e;f");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->urlImgs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list[0]->urlStore, "link");
    EXPECT_EQ(list[1]->urlStore, "");
    EXPECT_EQ(list[2]->urlStore, "") << "a link is taken only with exactly two parts";
}
