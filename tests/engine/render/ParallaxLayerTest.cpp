/*
 * Checks a layer that takes a share of the camera's motion. Placement is tested as plain
 * arithmetic, by handing place an anchor and a view rectangle; drawing is tested by rendering
 * frames through the harness and reading back pixels and triangle counts. The pictures are SVG
 * files written to the temporary folder with the process id in their names, so that test processes
 * running side by side don't overwrite each other's.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/ParallaxLayer.h"
#include "engine/render/RenderScene.h"

using namespace eng;
using testscene::Harness;

namespace {

/// A wide picture, two colours side by side, wider than an atlas page.
std::string wideSvg() {
    auto path =
        std::filesystem::temp_directory_path() / ("bm-parallax-" + std::to_string(::getpid()) + ".svg");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path reaches the loader.
    std::ofstream(path)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 3000 1000" width="3000" height="1000">)"
           R"(<rect x="0" y="0" width="1500" height="1000" fill="#ff0000"/>)"
           R"(<rect x="1500" y="0" width="1500" height="1000" fill="#0000ff"/></svg>)";
    return path.string();
}

ParallaxLayer* layerAt(Harness& h, const std::string& file, glm::vec3 pos, float scroll) {
    auto* o = h.world().create("Layer");
    o->setPosition(pos);
    auto* l = o->add<ParallaxLayer>();
    std::string err;
    l->sprite.ptr = Sprite::load(file, err);
    // An ASSERT can't be used in a function that returns a value. A failed load is reported here
    // and the test carries on.
    EXPECT_TRUE(l->sprite.ptr) << err;
    l->scroll = scroll;
    return l;
}

TEST(ParallaxLayer, MovesByItsShareOfTheCameraMotionAndRepeatsToTheViewsLeftEdge) {
    Harness h;
    auto* l = layerAt(h, wideSvg(), {0, 0, 0}, 0.25f);
    // A view 10 high: one copy is 30 wide.
    glm::vec4 atAnchor{-8, -5, 8, 5};
    auto p = l->place({0, 0}, atAnchor);
    EXPECT_FLOAT_EQ(p.height, 10);
    EXPECT_FLOAT_EQ(p.width, 30);
    EXPECT_FLOAT_EQ(p.bottom, -5);
    // Copies lie every 30 units from the anchor at 0. The view's left edge is at -8, so the copy
    // from -30 to 0 is needed to cover it.
    EXPECT_FLOAT_EQ(p.left, 0 - 30) << "the copy left of the anchor copy reaches the view's edge";

    // The camera moves 40 right: on screen the layer moves 10 left.
    glm::vec4 moved = atAnchor + glm::vec4(40, 0, 40, 0);
    p = l->place({0, 0}, moved);
    // At first the copy began 22 left of the view's edge (-30 against -8). Another 10 makes 32,
    // more than a whole copy, so the next copy over comes first: it begins at 30 for a view that
    // begins at 32, which is -2.
    EXPECT_FLOAT_EQ(p.left - moved.x, -22 - 10 + 30) << "10 further left on screen, one copy over";

    l->scroll = 0;
    auto fixed = l->place({0, 0}, moved);
    auto fixed2 = l->place({0, 0}, moved + glm::vec4(7, 0, 7, 0));
    EXPECT_NEAR(fixed.left - moved.x, fixed2.left - (moved.x + 7), 1e-3f) << "a sky stays with the camera";
}

TEST(ParallaxLayer, CoversAWideViewEvenWhenThePictureIsLargerThanAnAtlasPage) {
    Harness h;
    // At 300 pixels high a 3:1 copy is 900 wide, so filling 1400 takes at least two.
    h.renderer->resize(1400, 300);  // wider than one copy is tall x 3
    auto* cam = h.camera(1)->get<Camera2D>();
    // Green occurs nowhere in the red and blue picture, so a green pixel must be a gap. Colours
    // are set here with alpha last, while pixel is compared without alpha.
    cam->background = Color::hex(0x00ff00ff);
    layerAt(h, wideSvg(), {0, 0, 0}, 0.5f);
    // Several camera positions move the joins between copies to different columns of the window.
    for (float x : {0.0f, 3.7f, -11.2f}) {
        cam->object().setPosition({x, 0, 0});
        h.engine.frame(1.0f / 60);
        ASSERT_TRUE(h.renderer->screenshot(
            (std::filesystem::temp_directory_path() / ("bm-parallax-" + std::to_string(::getpid()) + ".png"))
                .string()));
        int background = 0;
        for (int px = 0; px < 1400; px += 3)
            for (int py : {1, 150, 298})
                background += h.renderer->pixel(px, py) == 0x00ff00u;
        EXPECT_EQ(background, 0) << "the clear colour shows through at camera x " << x;
    }
}

std::string svgFile(const std::string& name, const std::string& body) {
    auto path =
        std::filesystem::temp_directory_path() / ("bm-" + name + "-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(path)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1600 900" width="1600" height="900">)"
        << body << "</svg>";
    return path.string();
}

TEST(ParallaxLayer, DrawsOverItsBackdropPixelForPixelAndHidesWhatLiesBehind) {
    Harness h;
    // The same 16:9 shape as the 1600 x 900 pictures, so one unrepeated copy fills the window and
    // the red half ends at pixel 640.
    h.renderer->resize(1280, 720);
    auto* cam = h.camera(5)->get<Camera2D>();
    cam->background = Color::hex(0x000000ff);
    // Red on the left half, nothing on the right; under it a green backdrop.
    auto* l = layerAt(h, svgFile("half", R"(<rect x="0" y="0" width="800" height="900" fill="#ff0000"/>)"),
                      {0, 0, 0}, 1);
    l->repeat = false;
    l->orderInLayer = 0;
    std::string err;
    l->backdrop.ptr =
        Sprite::load(svgFile("green", R"(<rect width="1600" height="900" fill="#00ff00"/>)"), err);
    ASSERT_TRUE(l->backdrop.ptr) << err;
    // Moving with the level, the copy starts at its anchor: put that at the view's left edge.
    l->object().setPosition({-cam->orthographicSize * 16 / 9, 0, 0});

    h.engine.frame(1.0f / 60);
    // The helper is called for its per-process path; the empty picture it writes is not used.
    ASSERT_TRUE(h.renderer->screenshot(svgFile("shot", "") + ".png"));
    const int withoutSprite = h.renderer->stats().triangles;
    EXPECT_EQ(h.renderer->pixel(300, 360), 0xff0000u) << "the layer";
    EXPECT_EQ(h.renderer->pixel(1000, 360), 0x00ff00u) << "its backdrop, where the layer is clear";
    EXPECT_LT(withoutSprite, 400) << "a whole-screen picture goes as strips, not cell by cell";

    // A sprite behind the opaque layer is left out; one in front is drawn.
    auto* behind = h.spriteAt("blob.svg", {0, 0, 0});
    // The sprite sits at x 0, in the middle of the view where the red half ends. Leaving it out
    // therefore takes the layer and its backdrop together counting as opaque.
    behind->orderInLayer = -10;
    h.engine.frame(1.0f / 60);
    ASSERT_TRUE(h.renderer->screenshot(svgFile("shot", "") + ".png"));
    EXPECT_EQ(h.renderer->stats().triangles, withoutSprite) << "nothing of the hidden sprite is drawn";
    behind->orderInLayer = 10;
    h.engine.frame(1.0f / 60);
    ASSERT_TRUE(h.renderer->screenshot(svgFile("shot", "") + ".png"));
    EXPECT_GT(h.renderer->stats().triangles, withoutSprite);
    glm::vec2 at = cam->worldToScreen({0, 0.1f, 0});
    EXPECT_NE(h.renderer->pixel(int(at.x), int(at.y)), 0x00ff00u) << "the sprite in front shows";
}

}  // namespace
