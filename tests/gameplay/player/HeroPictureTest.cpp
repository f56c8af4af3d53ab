#include <cstdlib>

#include "HeroFixture.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"

namespace hero_test {
namespace {

struct Pose {
    const char* state;
    int layer;
    float at;  ///< normalised time in the state
    const char* skin;
    const char* weapon;  ///< template path, or null for the bare hand
};

}  // namespace

/// Lays the hero out in its states, attacks and skins, one cell each, and checks that
/// each cell shows him. With BM_SHOTS set to a folder it writes the sheet there.
TEST_F(HeroFixture, ContactSheetShowsEveryPoseAndSkin) {
    const Pose poses[] = {
        {"Idle", 0, 0.3f, "Base", nullptr},
        {"Run", 0, 0.0f, "Base", nullptr},
        {"Run", 0, 0.25f, "Base", nullptr},
        {"Jump", 0, 0.1f, "Base", nullptr},
        {"Jump", 0, 0.9f, "Base", nullptr},
        {"Fall", 0, 0.3f, "Base", nullptr},
        {"Fly", 0, 0.3f, "Base", nullptr},
        {"Dash", 0, 0.4f, "Base", nullptr},
        {"Hurt", 0, 0.15f, "Base", nullptr},
        {"Stun", 0, 0.3f, "Base", nullptr},
        {"Dead", 0, 1.0f, "Base", nullptr},
        {"FirstAnim", 0, 0.5f, "Base", nullptr},
        {"Sword_Attack1", 1, 0.28f, "Base", "templates/weapons/sword"},
        {"Sword_Attack1", 1, 0.42f, "Base", "templates/weapons/sword"},
        {"Sword_Attack2", 1, 0.42f, "Base", "templates/weapons/sword"},
        {"Sword_Attack3", 1, 0.45f, "Base", "templates/weapons/sword"},
        {"CrossBow_Shot", 1, 0.35f, "Base", "templates/weapons/crossbow"},
        {"Idle", 0, 0.3f, "Base", "templates/weapons/sword"},
        {"Idle", 0, 0.3f, "Explorer", nullptr},
        {"Idle", 0, 0.3f, "WildHair", nullptr},
        {"Idle", 0, 0.3f, "Fox", nullptr},
        {"Idle", 0, 0.3f, "Cape", nullptr},
        {"1_Happy 1", 0, 0.3f, "Explorer", nullptr},
        {"1_/Happy 5", 0, 0.4f, "Cape", nullptr},
        {"1_Happy 2", 0, 0.45f, "Fox", nullptr},
        {"1_Happy 4", 0, 0.3f, "WildHair", nullptr},
        {"1_Happy 6", 0, 0.55f, "Base", nullptr},
        {"1_Happy 11", 0, 0.4f, "Base", nullptr},
        {"1_/Happy 3", 0, 0.3f, "Explorer", nullptr},
        {"IsInteracting", 0, 0.4f, "Base", nullptr},
        // Strips: a run cycle, a sword swing and a crossbow shot from wind-up to follow-through.
        {"Run", 0, 0.125f, "Base", nullptr},
        {"Run", 0, 0.375f, "Base", nullptr},
        {"Run", 0, 0.5f, "Base", nullptr},
        {"Run", 0, 0.625f, "Base", nullptr},
        {"Run", 0, 0.75f, "Base", nullptr},
        {"Run", 0, 0.875f, "Base", nullptr},
        {"Sword_Attack1", 1, 0.1f, "Base", "templates/weapons/sword"},
        {"Sword_Attack1", 1, 0.25f, "Base", "templates/weapons/sword"},
        {"Sword_Attack1", 1, 0.36f, "Base", "templates/weapons/sword"},
        {"Sword_Attack1", 1, 0.55f, "Base", "templates/weapons/sword"},
        {"Sword_Attack1", 1, 0.75f, "Base", "templates/weapons/sword"},
        {"Sword_Attack1", 1, 0.95f, "Base", "templates/weapons/sword"},
        {"CrossBow_Shot", 1, 0.1f, "Base", "templates/weapons/crossbow"},
        {"CrossBow_Shot", 1, 0.3f, "Base", "templates/weapons/crossbow"},
        {"CrossBow_Shot", 1, 0.45f, "Base", "templates/weapons/crossbow"},
        {"CrossBow_Shot", 1, 0.6f, "Base", "templates/weapons/crossbow"},
        {"CrossBow_Shot", 1, 0.8f, "Base", "templates/weapons/crossbow"},
        {"Dash", 0, 0.1f, "Base", nullptr},
    };
    const int columns = 6;
    const float cellW = 2.6f, cellH = 2.7f;
    hero->object().setActive(false);
    floor->setActive(false);
    auto* camObj = world().create("Camera");
    auto* cam = camObj->add<eng::Camera2D>();
    cam->background = eng::Color::hex(0xf7e3c4ff);
    const int rows = int(std::size(poses) + columns - 1) / columns;
    cam->orthographicSize = float(rows) * cellH * 0.5f;
    camObj->setPosition({float(columns) * cellW * 0.5f, float(rows) * cellH * 0.5f - 0.2f, -10});
    std::vector<glm::vec3> chests;
    for (size_t i = 0; i < std::size(poses); ++i) {
        const Pose& p = poses[i];
        eng::LoadErrors errors;
        eng::SceneObject* h = eng::Loader::instantiate(world(), "templates/hero", "{}", nullptr, errors);
        ASSERT_TRUE(h) << errors.joined();
        int col = int(i) % columns, row = rows - 1 - int(i) / columns;
        glm::vec3 at{(float(col) + 0.5f) * cellW, float(row) * cellH + 0.35f, 0};
        h->setPosition(at);
        h->get<eng::Rigidbody2D>()->setSimulated(false);
        frame();  // start steps: the hero initialises itself
        auto* pm = h->get<Drevak::PlayerManager>();
        pm->setEnabled(false);
        h->get<Drevak::InputHandle>()->setEnabled(false);
        pm->character->cancelAllInvokes();
        pm->character->skeletonKorvel->setSkin(p.skin);
        if (p.weapon) {
            const eng::Template* t = eng::Loader::loadTemplate(world(), p.weapon, errors);
            ASSERT_TRUE(t) << errors.joined();
            pm->combatHandle->EquipWeapon(t->prototype()->get<Drevak::Weapon>());
        }
        chests.push_back(at + glm::vec3(0, 0.8f, 0));
        auto* anim = pm->character->animator.get();
        anim->play(p.state, p.layer, p.at);
        anim->speed = 0;
    }
    auto& renderer = *engine->service<eng::Renderer>();
    renderer.resize(1560, int(1560 * float(rows) * cellH / (float(columns) * cellW)));
    frame();
    renderer.drawFrame();
    renderer.drawFrame();
    const eng::Color bg = cam->background;
    auto isBackground = [&](uint32_t px) {
        auto near = [](uint32_t c, float f) { return std::abs(int(c & 255) - int(f * 255)) < 6; };
        return near(px >> 24, bg.r) && near(px >> 16, bg.g) && near(px >> 8, bg.b);
    };
    for (size_t i = 0; i < chests.size(); ++i) {
        glm::vec2 px = cam->worldToScreen(chests[i]);
        EXPECT_FALSE(isBackground(renderer.pixel(int(px.x), int(px.y))))
            << poses[i].state << " in skin " << poses[i].skin << ": nothing drawn at the chest";
    }
    if (const char* shots = std::getenv("BM_SHOTS")) {
        EXPECT_TRUE(renderer.screenshot(std::string(shots) + "/hero-sheet.png")) << renderer.error();
    }
}

}  // namespace hero_test
