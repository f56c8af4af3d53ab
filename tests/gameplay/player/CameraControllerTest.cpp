/*
 * Adds the camera template to the hero's world and checks how it frames, follows, shakes and
 * zooms. The hero exists before the camera is loaded, and the first test expects the camera to
 * follow him without being told to. Results are read from the orthographic size, the followed
 * point and the camera's position, often once midway and once after the move has ended.
 */
#include "HeroFixture.h"
#include "engine/render/Screen.h"
#include "gameplay/player/CameraController.h"

namespace hero_test {
namespace {

class CameraTest : public HeroFixture {
protected:
    // The base set-up has to come first, as it makes the world the template is loaded into. The
    // closing frame gives the new camera one update before a test reads it.
    void SetUp() override {
        HeroFixture::SetUp();
        eng::LoadErrors errors;
        eng::SceneObject* o = eng::Loader::instantiate(world(), "templates/camera", "{}", nullptr, errors);
        ASSERT_TRUE(o) << errors.joined();
        cam = o->get<Drevak::CameraController>();
        frame();
    }
    float size() const { return cam->cameraMain->orthographicSize; }
    Drevak::CameraController* cam = nullptr;
};

TEST_F(CameraTest, FramesTheMenuTheLevelStartAndTheEnd) {
    EXPECT_EQ(size(), 5) << "the menu";
    EXPECT_EQ(cam->targetFollow.get(), &hero->object());
    cam->CamOnStart({10, 3, 0});
    EXPECT_EQ(size(), 6);
    // The start point (10, 3) puts the camera two units higher, at y = 5, with a depth of -500.
    // `SetOffset` below asks for a depth of -10 and must leave -500 in place.
    EXPECT_EQ(cam->object().position(), glm::vec3(10, 5, -500));
    cam->SetOffset(0, 2, -10);
    EXPECT_EQ(cam->offset.z, -500);
    cam->CamOnWin();
    // 0.35 s catches the zoom on its way from 6 to 2.6, and at 0.75 s it has arrived.
    advance(0.35f);
    EXPECT_GT(size(), 2.6f);
    EXPECT_LT(size(), 6.0f);
    advance(0.4f);
    EXPECT_NEAR(size(), 2.6f, 0.05f);
}

TEST_F(CameraTest, FollowsThroughADeadZoneAndEasesToTheGroundedHero) {
    cam->CamOnStart(heroPos());
    glm::vec3 start = cam->object().position();
    // A small step stays inside the dead zone.
    keys().pressKey(eng::Key::Right);
    advance(0.08f);
    keys().releaseKey(eng::Key::Right);
    advance(0.5f);
    EXPECT_NEAR(cam->x, start.x, 1e-4) << "the hero moved " << heroPos().x;
    // A run carries the point along, one dead zone behind.
    keys().pressKey(eng::Key::Right);
    advance(1.0f);
    keys().releaseKey(eng::Key::Right);
    // Lets the hero stop and the camera catch up, since the camera eases toward the point `x` and
    // trails it during a run.
    advance(0.5f);
    EXPECT_NEAR(cam->x, heroPos().x - cam->XDistance, 1e-3);
    EXPECT_NEAR(cam->object().position().x, cam->x, 0.05);
    EXPECT_NEAR(cam->object().position().y, heroPos().y + 2, 0.1);
}

TEST_F(CameraTest, ASecondShakeRestartsFromTheCentre) {
    eng::SceneObject& lens = cam->cameraMain->object();
    cam->ShakeCamera(0.5f, 1, 10, 90, true);
    advance(0.1f);
    cam->ShakeCamera(0.5f, 1, 10, 90, true);
    // At 0.55 s the first shake would have ended at 0.5 s, but the second, begun at 0.1 s, lasts
    // until 0.6 s. At 0.65 s the lens must be exactly at zero, which fails if the second shake
    // took the shaken position as its centre.
    advance(0.45f);
    EXPECT_NE(lens.localPosition(), glm::vec3(0)) << "the second shake still runs";
    advance(0.1f);
    EXPECT_EQ(lens.localPosition(), glm::vec3(0));
}

TEST_F(CameraTest, AnAreaFitsTheScreenAndTheZoomButtonReturnsToSix) {
    struct Case {
        int w, h;
        float width, height, expect;
    } cases[] = {{1920, 1080, 16, 9, 4.5f}, {2400, 1080, 16, 9, 4.5f}, {1440, 1080, 16, 9, 6.0f}};
    // The size is half the visible height. At 16:9 and on the wider 2400x1080 the height decides,
    // 9 / 2 = 4.5. On 1440x1080, with an aspect of 4:3, the width decides: 16 / (4 / 3) / 2 = 6.
    for (auto c : cases) {
        eng::Screen::setSize(c.w, c.h);
        cam->SetOrthoCameraSize(c.width, c.height, 0);
        EXPECT_NEAR(size(), c.expect, 1e-4) << c.w << "x" << c.h;
    }
    eng::Screen::setSize(1280, 720);
    auto* zoom = world().create("Zoom")->add<Drevak::ZoomButton>();
    zoom->onPointerDown({});
    advance(1.05f);
    // The held area is wider than the screen: the whole width fits.
    float wide = cam->bound.y * 0.5f * (cam->bound.x / cam->bound.y) / (1280.0f / 720.0f);
    // `bound.y` cancels out of `wide`, which leaves half the bound's width divided by the screen's
    // aspect.
    EXPECT_NEAR(size(), wide, 0.05f);
    zoom->onPointerUp({});
    advance(0.5f);
    EXPECT_LT(size(), wide);
    advance(0.55f);
    EXPECT_NEAR(size(), 6, 0.02f);
}

}  // namespace
}  // namespace hero_test
