#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/PoseSource.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/LayoutGroup.h"

using namespace eng;
using testscene::Harness;

namespace {

std::string shotPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("bm-render-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(Renderer, DrawsSpritesOffscreenWhereTheyStandInOneCall) {
    Harness h;
    ASSERT_TRUE(h.renderer->error().empty()) << h.renderer->error();
    auto* cam = h.camera()->get<Camera2D>();
    cam->background = Color::hex(0x000000ff);
    for (int i = 0; i < 40; ++i)
        h.spriteAt("blob.svg", {-6.0f + float(i % 10) * 1.3f, -3.0f + float(i / 10) * 1.6f, 0});
    // One far outside the view is culled.
    auto* far = h.spriteAt("blob.svg", {100, 0, 0});
    h.engine.frame(1.0f / 60);
    std::string png = shotPath("sprites.png");
    ASSERT_TRUE(h.renderer->screenshot(png)) << h.renderer->error();

    glm::vec2 at = cam->worldToScreen({-6, -3 + 0.1f, 0});
    EXPECT_NE(h.renderer->pixel(int(at.x), int(at.y)), 0u) << "the sprite's centre should be painted";
    EXPECT_EQ(h.renderer->pixel(2, 2), 0u) << "the corner shows the background";
    EXPECT_EQ(h.renderer->stats().drawCalls, 1);
    EXPECT_EQ(h.renderer->stats().pieces, 40);
    EXPECT_FALSE(far->isVisible());
}

TEST(Renderer, ASlicedPictureKeepsItsBordersAsTheyAre) {
    Harness h;
    auto* cam = h.camera()->get<Camera2D>();
    cam->background = Color::hex(0x000000ff);
    // Narrow enough that its three pieces in a row could be drawn as one quad: they meet
    // edge to edge, but the middle one is stretched and the borders are not.
    auto* s = h.spriteAt("caps.svg?border=10,0,10,0", {0, 0, 0});
    s->drawMode = SpriteDrawMode::Sliced;
    s->size = {3, 1};
    h.engine.frame(1.0f / 60);
    ASSERT_TRUE(h.renderer->screenshot(shotPath("sliced.png")));
    const glm::vec2 left = cam->worldToScreen({-1.5f, 0, 0}), right = cam->worldToScreen({1.5f, 0, 0});
    const float border = cam->worldToScreen({-1.4f, 0, 0}).x - left.x;  // 10 source pixels
    const int y = int(left.y);
    ASSERT_GT(border, 4);
    EXPECT_EQ(h.renderer->pixel(int(left.x + border / 2), y), 0xff0000u);
    EXPECT_EQ(h.renderer->pixel(int(left.x + (right.x - left.x) / 4), y), 0x00ff00u);
    EXPECT_EQ(h.renderer->pixel(int((left.x + right.x) / 2), y), 0x00ff00u);
    EXPECT_EQ(h.renderer->pixel(int(right.x - (right.x - left.x) / 4), y), 0x00ff00u);
    EXPECT_EQ(h.renderer->pixel(int(right.x - border / 2), y), 0x0000ffu);
}

/// Texts share text pages: a screen of outlined texts is one draw call. Texts that no longer
/// fit start over on fresh pages after the frame, and every text still shows.
TEST(Renderer, TextsSharePagesAndStartOverWhenTheyFill) {
    Harness h;
    h.camera()->get<Camera2D>()->background = Color::hex(0x000000ff);
    auto* root = &h.canvas()->object();
    std::vector<UiText*> texts;
    for (int i = 0; i < 12; ++i) {
        auto* r =
            h.uiRect(root, {0, 1}, {120.0f + float(i % 4) * 300, -100.0f - float(i / 4) * 220}, {280, 200});
        auto* t = r->object().add<UiText>();
        t->fontSize = 150;
        t->outlineWidth = 6;
        t->color = Color::hex(0xffffffff);
        texts.push_back(t);
    }
    // 12 texts of about 250 x 180 pixels, twice over with their outlines: a 1024 x 512 page
    // holds about eight, so new texts every frame fill the four pages within a few frames.
    // The frame in which they fill draws the texts that did not fit from textures of their
    // own, a draw call each; other frames draw from the pages, a call a page at most.
    int overflowing = 0;
    for (int round = 0; round < 12; ++round) {
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->text = std::to_string(100 + round * 12 + int(i));
        h.engine.frame(1.0f / 60);
        h.renderer->drawFrame();
        SCOPED_TRACE("round " + std::to_string(round));
        if (h.renderer->stats().drawCalls > 4) ++overflowing;
        for (auto* t : texts) {
            PixelRect r = t->object().get<UiRect>()->screenRect();
            bool shown = false;
            for (float x = r.x; x < r.x + r.w && !shown; x += 3)
                shown = h.renderer->pixel(int(x), int(r.y + r.h * 0.5f)) != 0;
            EXPECT_TRUE(shown) << t->text << " is not drawn";
        }
    }
    EXPECT_GE(overflowing, 1) << "the pages never filled: the test shows nothing";
    EXPECT_LE(overflowing, 3) << "the texts did not start over on fresh pages";
}

/// A picture too large to share an atlas page has a texture of its own; once it has not been
/// drawn for some seconds the texture goes (a splash's backdrop is not seen again in play),
/// and the picture is made again, unchanged, when it shows again.
TEST(Renderer, ALargePictureNoLongerShownIsLetGoAndMadeAgainWhenShown) {
    Harness h;
    auto* cam = h.camera()->get<Camera2D>();
    cam->background = Color::hex(0x000000ff);
    auto* wide = h.spriteAt("wide.svg", {0, 0, 0});
    auto centre = [&] {
        glm::vec2 at = cam->worldToScreen({0, 0, 0});
        return h.renderer->pixel(int(at.x), int(at.y));
    };
    h.renderer->drawFrame();
    const uint32_t shown = centre();
    EXPECT_NE(shown, 0u);
    EXPECT_EQ(h.renderer->stats().largePictures, 1);

    wide->object().setActive(false);
    for (int i = 0; i < 600; ++i)
        h.renderer->drawFrame();
    EXPECT_EQ(h.renderer->stats().largePictures, 0) << "an unseen large picture is still held";

    wide->object().setActive(true);
    h.renderer->drawFrame();
    EXPECT_EQ(h.renderer->stats().largePictures, 1);
    EXPECT_EQ(centre(), shown);
}

/// A scenery picture with an opaque one under it is opaque in every cell, so that it is
/// drawn without blending (the blend's rounding had left a few pixels at 253).
TEST(Renderer, APictureOverAnOpaqueOneIsOpaqueEverywhere) {
    Harness h;
    h.camera();
    auto top = testscene::sprite("blob.svg"), under = testscene::sprite("wide.svg");
    const ExactPicture* e = h.renderer->exact(*top, {640, 320}, under.get());
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->cells, glm::ivec2(20, 10));
    for (int cy = 0; cy < e->cells.y; ++cy)
        for (int cx = 0; cx < e->cells.x; ++cx)
            ASSERT_EQ(e->cell(cx, cy), 2) << "cell " << cx << "," << cy << " is not wholly opaque";
}

/// Asked for a size of another shape than its own, a picture is made once at its own shape
/// and drawn stretched; it was made again every frame once the size had held.
TEST(Renderer, APictureAskedForAnotherShapeIsMadeOnce) {
    Harness h;
    h.camera();
    auto wide = testscene::sprite("wide.svg");
    const ExactPicture* e = h.renderer->exact(*wide, {640, 640});
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->size, glm::ivec2(640, 640));
    const SDL_Texture* made = e->tex;
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(h.renderer->exact(*wide, {640, 640})->tex, made) << "made again on frame " << i;
}

TEST(Renderer, APictureTurnedByQuartersIsDrawnTurned) {
    Harness h;
    auto* cam = h.camera()->get<Camera2D>();
    cam->background = Color::hex(0x000000ff);
    SpriteRenderer* wide = h.spriteAt("bracket.svg?pivot=0.956,0.5", {0, 0, 0});  // 0.9 by 1
    for (float turn : {0.f, 90.f, 180.f, -90.f}) {
        wide->object().setLocalEuler({0, 0, turn});
        h.engine.frame(1.0f / 60);
        ASSERT_TRUE(h.renderer->screenshot(shotPath("turned.png"))) << h.renderer->error();
        auto painted = [&](glm::vec2 p) {
            glm::vec2 at = cam->worldToScreen({p, 0});
            return h.renderer->pixel(int(at.x), int(at.y)) != 0u;
        };
        // The pivot sits near the picture's right end, so the picture lies along its own
        // left: at -x unturned, +y a quarter turn on, +x half a turn on, -y three quarters.
        glm::vec2 along = glm::vec2(-std::cos(glm::radians(turn)), -std::sin(glm::radians(turn)));
        EXPECT_TRUE(painted(along * 0.8f)) << "turned " << turn;
        EXPECT_FALSE(painted(-along * 0.4f)) << "turned " << turn;
        EXPECT_FALSE(painted(glm::vec2(-along.y, along.x) * 0.55f)) << "turned " << turn;
    }
}

TEST(Renderer, YawMirrorsInsteadOfDrawingEdgeOn) {
    World w;
    auto* o = w.create("Model");
    o->setLocalScale({1.5f, 1, 1});
    struct Case {
        float yaw;
        float facing;
    } cases[] = {{0, 1}, {90, 1}, {100, 1}, {110, 1}, {180, -1}, {240, -1}, {250, -1}, {270, -1}};
    for (auto c : cases) {
        o->setLocalEuler({0, c.yaw, 0});
        Affine2 a = drawPose(*o);
        EXPECT_NEAR(a.ex.x, 1.5f * c.facing, 1e-4f) << "yaw " << c.yaw;
        EXPECT_NEAR(a.ey.y, 1.0f, 1e-4f) << "yaw " << c.yaw;
    }
    // A child placed to the right of a yawed parent stays beside it, mirrored with it.
    auto* child = w.create("Hand", o);
    child->setLocalPosition({1, 0, 0});
    o->setLocalScale({1, 1, 1});
    o->setLocalEuler({0, 250, 0});
    EXPECT_NEAR(drawPose(*child).o.x, -1.0f, 1e-4f);
    // Negative x scale mirrors too.
    o->setLocalEuler({0, 0, 0});
    o->setLocalScale({-1, 1, 1});
    EXPECT_NEAR(drawPose(*o).ex.x, -1.0f, 1e-4f);
}

TEST(Renderer, DrawsAtThePoseThatAPoseSourceGives) {
    struct Fixed : PoseSource {
        bool drawPose(const SceneObject& obj, glm::vec3& pos, float& angle) const override {
            if (obj.name() != "Body") return false;
            pos = {3, 4, 0};
            angle = 90;
            return true;
        }
    } source;
    World w;
    auto* body = w.create("Body");
    PoseSource::add(&source);
    Affine2 a = drawPose(*body);
    PoseSource::remove(&source);
    EXPECT_EQ(a.o, glm::vec2(3, 4));
    EXPECT_NEAR(a.ex.y, 1.0f, 1e-5f);
    EXPECT_EQ(drawPose(*body).o, glm::vec2(0, 0));
}

TEST(Renderer, CameraMapsWorldAndScreenBothWays) {
    Harness h;
    auto* co = h.camera(5);
    co->setPosition({10, 2, -10});
    auto* cam = co->get<Camera2D>();
    glm::ivec2 size = h.renderer->outputSize();
    EXPECT_EQ(cam->worldToScreen({10, 2, 0}), glm::vec2(size) * 0.5f);
    EXPECT_NEAR(cam->worldToScreen({10, 7, 0}).y, 0, 1e-3f) << "ortho size is half the height";
    glm::vec3 back = cam->screenToWorld(cam->worldToScreen({12.5f, -1, 0}));
    EXPECT_NEAR(back.x, 12.5f, 1e-4f);
    EXPECT_NEAR(back.y, -1, 1e-4f);
    Ray r = cam->screenPointToRay({0, 0});
    EXPECT_FLOAT_EQ(r.origin.z, -10);
    EXPECT_EQ(r.direction, glm::vec3(0, 0, 1));
    EXPECT_EQ(Camera2D::main(), cam);
}

TEST(Renderer, ParticlesRunOnGameTimeAndFinishAfterStop) {
    Harness h;
    auto* o = h.world().create("Sparks");
    auto* ps = o->add<ParticleSystem>();
    ps->looping = true;
    ps->emissionRate = 100;
    ps->startLifetime = 0.5f;
    h.engine.frame(0.1f);
    h.engine.frame(0.1f);
    size_t n = ps->particleCount();
    EXPECT_GT(n, 5u);
    h.world().setTimeScale(0);
    for (int i = 0; i < 10; ++i)
        h.engine.frame(0.1f);
    EXPECT_EQ(ps->particleCount(), n) << "frozen at time scale 0";
    h.world().setTimeScale(1);
    ps->stop();
    EXPECT_TRUE(ps->isPlaying()) << "living particles keep it playing";
    for (int i = 0; i < 8; ++i)
        h.engine.frame(0.1f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(Renderer, TilemapPicksPiecesFromNeighbours) {
    World w;
    auto* o = w.create("Map");
    auto* map = o->add<Tilemap>();
    // Rows from the bottom:   ####    (row 0)
    //                          ####    (row 1)
    //                          ..##    (row 2)
    map->width = 4;
    map->height = 3;
    map->cells = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1};
    using P = TilemapRenderer;
    struct Case {
        int x, y;
        P::Piece want;
    } cases[] = {{0, 1, P::CornerTL}, {1, 1, P::Cap},       {2, 2, P::CornerTL},
                 {3, 2, P::CornerTR}, {0, 0, P::CornerBL},  {3, 0, P::CornerBR},
                 {1, 0, P::Bottom},   {3, 1, P::EdgeRight}, {2, 1, P::InnerTL}};
    for (auto& c : cases)
        EXPECT_EQ(P::pieceFor(*map, c.x, c.y), c.want) << c.x << "," << c.y;
    map->cells = {0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(P::pieceFor(*map, 0, 1), P::LedgeLeft);
    EXPECT_EQ(P::pieceFor(*map, 1, 1), P::Ledge);
    EXPECT_EQ(P::pieceFor(*map, 2, 1), P::LedgeRight);
}

}  // namespace

namespace {

TEST(Renderer, ATrailFollowsAMovingObjectAndFadesBehindIt) {
    Harness h;
    auto* cam = h.camera()->get<Camera2D>();
    cam->background = Color::hex(0x000000ff);
    SceneObject* mover = h.engine.world().create("Mover");
    auto* trail = mover->add<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 0.6f;
    trail->startColor = Color::hex(0xffcc33ff);
    for (int i = 0; i <= 30; ++i) {
        mover->setPosition({-6.0f + 0.4f * float(i), std::sin(float(i) * 0.3f) * 2, 0});
        h.engine.frame(1.0f / 60);
    }
    EXPECT_GT(trail->pointCount(), 5u);
    ASSERT_TRUE(h.renderer->screenshot(shotPath("trail.png")));
    glm::vec2 head = cam->worldToScreen(mover->position());
    glm::vec2 tail = cam->worldToScreen({-6, 0, 0});
    EXPECT_NE(h.renderer->pixel(int(head.x) - 4, int(head.y)), 0u) << "the trail is drawn behind its object";
    EXPECT_EQ(h.renderer->pixel(int(tail.x), int(tail.y)), 0u) << "points older than its time are gone";
}

}  // namespace
