/*
 * Draws the menu screen and a popup offscreen and compares pixels, so the dimming is checked as it
 * is really painted. The same corner pixel is read before and after the popup opens, each time
 * following a new screenshot.
 */
#include "UiFixture.h"
#include "engine/ui/UiEventSystem.h"

using namespace foundation_test;

namespace {

/// The same screens and popups, drawn by an offscreen renderer.
class ScreenPicture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        renderer = &eng::installRenderer(*engine, false);
        eng::installUi(*engine);
    }
    eng::Renderer* renderer = nullptr;
};

// Takes one 8-bit channel out of a packed 0xRRGGBB colour. Shift 8 picks green, so 0xe9dcc0 gives
// 0xdc.
uint8_t channel(uint32_t rgb, int shift) {
    return uint8_t((rgb >> shift) & 0xff);
}

}  // namespace

TEST_F(ScreenPicture, APopupOverAScreenDimsTheScreenAroundIt) {
    MenuScreen::Instance()->Show();
    frame();
    glm::ivec2 size = renderer->outputSize();
    ASSERT_TRUE(renderer->screenshot(::testing::TempDir() + "menu.png")) << renderer->error();
    uint32_t corner = renderer->pixel(10, size.y - 10);

    SettingsPopup::Instance()->Show();
    advance(1);
    std::string png = ::testing::TempDir() + "menu_with_popup.png";
    ASSERT_TRUE(renderer->screenshot(png)) << renderer->error();
    std::cout << "picture: " << png << "\n";

    uint32_t dimmed = renderer->pixel(10, size.y - 10);
    EXPECT_LT(channel(dimmed, 8), channel(corner, 8)) << "the backdrop darkens the screen";
    EXPECT_EQ(renderer->pixel(size.x / 2, size.y / 2 + 60), 0xe9dcc0u) << "the popup's panel, not dimmed";
}
