#include <gtest/gtest.h>

#include "engine/render/RenderScene.h"
#include "engine/render/RenderTweens.h"

using namespace eng;
using testscene::Harness;

namespace {

/// Builds the scene of every kind of drawing. With BM_SHOTS set to a folder it writes
/// the picture there at several window sizes, for a person to look at.
TEST(Pictures, EveryKindOfDrawingRendersAtEachWindowSize) {
    Harness h;
    auto* cam = h.camera(5)->get<Camera2D>();
    cam->background = Color::hex(0x8fc9e8ff);
    // Terrain.
    auto* mapObj = h.world().create("Map");
    mapObj->setPosition({-9, -5, 1});
    auto* map = mapObj->add<Tilemap>();
    map->width = 18;
    map->height = 3;
    map->theme = "meadow";
    map->cells.assign(size_t(map->width * map->height), 1);
    for (int x = 6; x < 9; ++x)
        map->cells[size_t(2 * map->width + x)] = 0;
    auto* tiles = mapObj->add<TilemapRenderer>();
    tiles->folder = testscene::data("terrain");
    // Sprites facing either way by yaw.
    auto* right = h.spriteAt("blob.svg", {-6, -1.3f, 0});
    right->object().setEuler({0, 100, 0});
    auto* left = h.spriteAt("blob.svg", {-4, -1.3f, 0});
    left->object().setEuler({0, 250, 0});
    left->color = Color::hex(0xc8e0ffff);
    // A tiled platform and a sliced board in the world.
    auto* plat = h.spriteAt("panel.svg?border=30,30,30,30", {2, -1, 0});
    plat->drawMode = SpriteDrawMode::Tiled;
    plat->size = {3.6f, 0.6f};
    auto* board = h.spriteAt("panel.svg?border=30,30,30,30", {6, 1.5f, 0});
    board->drawMode = SpriteDrawMode::Sliced;
    board->size = {3, 1.5f};
    // Particles, a line, a trail-less label and damage numbers.
    auto* fx = h.world().create("Sparks");
    fx->setPosition({-1, -1.5f, 0});
    auto* ps = fx->add<ParticleSystem>();
    ps->looping = true;
    ps->emissionRate = 60;
    ps->startColor = Color::hex(0xffd34dff);
    ps->gravity = {0, -4};
    auto* beam = h.world().create("Beam")->add<LineRenderer>();
    beam->positions = {{-8, 3, 0}, {-4, 2, 0}, {-1, 3.5f, 0}};
    beam->startColor = Color::hex(0xff3b3bff);
    beam->endColor = Color::hex(0xffe0e080);
    beam->setWidth(0.15f);
    float sizes[] = {0.3f, 0.5f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        auto* t = h.world().create("Label");
        t->setPosition({2.0f + float(i) * 1.6f, 3.5f - float(i) * 0.1f, 0});
        auto* tm = t->add<TextMesh>();
        tm->text = "+" + std::to_string(5 * (i + 1));
        tm->size = sizes[i];
        tm->color = Color::hex(0xffe066ff);
    }
    auto* dn = h.world().create("Damage")->add<DamageNumbers>();
    dn->spawn({-5, 1, 0}, 128);

    // UI: a sliced panel, a radial fill, outlined text, a button held and one not.
    auto* canvas = h.canvas();
    auto* root = &canvas->object();
    auto* panel = h.uiRect(root, {0, 1}, {220, -160}, {400, 260}, "Panel");
    auto* pimg = panel->object().add<UiImage>();
    pimg->setSprite(testscene::sprite("panel.svg?border=30,30,30,30"));
    pimg->type = ImageType::Sliced;
    auto* title = h.uiRect(&panel->object(), {0.5f, 0.5f}, {0, 40}, {360, 80}, "Title");
    auto* tt = title->object().add<UiText>();
    tt->text = "Level 12";
    tt->fontSize = 64;
    tt->color = Color::hex(0xffffffff);
    tt->outlineWidth = 5;
    auto* small = h.uiRect(&panel->object(), {0.5f, 0.5f}, {0, -50}, {360, 50}, "Small");
    auto* st = small->object().add<UiText>();
    st->text = "a very long line that shrinks to fit its box";
    st->fontSize = 40;
    st->autoFit = true;
    st->color = Color::hex(0x5a3a1aff);
    auto* ring = h.uiRect(root, {1, 1}, {-140, -140}, {180, 180}, "Ring");
    auto* rimg = ring->object().add<UiImage>();
    rimg->setSprite(testscene::sprite("ring.svg"));
    rimg->type = ImageType::Filled;
    rimg->fillMethod = FillMethod::Radial360;
    rimg->fillAmount = 0.7f;
    for (int i = 0; i < 2; ++i) {
        auto* b = h.uiRect(root, {0.5f, 0}, {-160.0f + 320.0f * float(i), 110}, {260, 170}, "Button");
        b->object().add<UiImage>()->setSprite(testscene::sprite("button.svg"));
        b->object().add<UiButton>();
        auto* label = h.uiRect(&b->object(), {0.5f, 0.5f}, {0, 6}, {240, 100}, "Label");
        auto* lt = label->object().add<UiText>();
        lt->text = i == 0 ? "Play" : "Held";
        lt->fontSize = 60;
        lt->outlineWidth = 4;
        lt->outlineColor = Color::hex(0x1d4d1aff);
    }

    const char* shots = std::getenv("BM_SHOTS");
    struct Size {
        int w, h;
    } windows[] = {{1280, 720}, {1024, 768}, {2340, 1080}};
    for (auto [w, hgt] : windows) {
        h.renderer->resize(w, hgt);
        h.engine.frame(1.0f / 60);
        // Hold the second button down with a finger.
        SceneObject* held = root->child(root->childCount() - 1);
        UiRect* hr = held->get<UiRect>();
        canvas->layout();
        h.events->dispatch(
            {3, glm::vec2(hr->screenRect().x + 20, hr->screenRect().y + 20), UiPointerEvent::Down});
        for (int i = 0; i < 20; ++i)
            h.engine.frame(1.0f / 60);
        h.renderer->drawFrame();  // twice: the first settles the raster scale the UI asks for
        h.renderer->drawFrame();
        EXPECT_TRUE(held->get<UiButton>()->isPressed());
        h.events->dispatch(
            {3, glm::vec2(hr->screenRect().x + 20, hr->screenRect().y + 20), UiPointerEvent::Up});
        // The world's pieces share one atlas page: the calls come from text and the UI.
        EXPECT_LE(h.renderer->stats().drawCalls, 30) << w << "x" << hgt;
        glm::vec2 at = cam->worldToScreen({-6, -1.3f, 0});
        EXPECT_NE(h.renderer->pixel(int(at.x), int(at.y)), 0x8fc9e8u)
            << "the sprite covers the sky at " << w << "x" << hgt;
        if (shots) {
            std::string path =
                std::string(shots) + "/scene-" + std::to_string(w) + "x" + std::to_string(hgt) + ".png";
            EXPECT_TRUE(h.renderer->screenshot(path)) << h.renderer->error();
        }
    }
}

}  // namespace
