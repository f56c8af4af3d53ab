/*
 * Builds one frozen hero for each row of a pose table, places them in a grid and has the contact
 * sheet check that something is drawn in each cell. Each hero is started normally, cut off from
 * its own logic, dressed, armed and then stopped at a chosen moment of an animation. The table and
 * the list of marks share one index, which is how a failing cell is named.
 */
#include <cstdlib>

#include "HeroFixture.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "look/ContactSheet.h"

namespace hero_test {
namespace {

// One cell of the sheet. In the table, the rows on layer 1 are weapon attacks and each names its
// weapon, while the other rows play on layer 0.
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
    // The order of the rows is the order of the cells, left to right from the top, so a row added
    // in the middle shifts the cells after it.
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
    // The 48 poses in 6 columns make (48 + 5) / 6 = 8 rows, a grid of 15.6 by 21.6 units. At the
    // 1560 pixels used below that is 100 pixels a unit and a sheet 2160 high.
    const look_test::ContactSheet sheet(int(std::size(poses)), 6, 2.6f, 2.7f);
    // The fixture's own hero and floor stand near the origin, inside the grid's lower left, and
    // would be drawn into the cells there.
    hero->object().setActive(false);
    floor->setActive(false);
    auto* cam = world().create("Camera")->add<eng::Camera2D>();
    sheet.frame(*cam);
    std::vector<glm::vec3> chests;
    for (size_t i = 0; i < std::size(poses); ++i) {
        const Pose& p = poses[i];
        eng::LoadErrors errors;
        eng::SceneObject* h = eng::Loader::instantiate(world(), "templates/hero", "{}", nullptr, errors);
        ASSERT_TRUE(h) << errors.joined();
        // Cell 0 gives (1.3, 19.25): half a cell across, and 7 rows of 2.7 plus the 0.35 lift.
        // Cell 7 is the second of the next row, at (3.9, 16.55).
        glm::vec3 at = sheet.foot(i, 0.35f);
        h->setPosition(at);
        // Has to come before the first frame: the floor is inactive, so a simulated body would
        // start to fall out of its cell.
        h->get<eng::Rigidbody2D>()->setSimulated(false);
        frame();  // start steps: the hero initialises itself
        auto* pm = h->get<Drevak::PlayerManager>();
        // Switched off only after the start steps have run, so the hero is fully set up but no
        // longer picks its own animation.
        pm->setEnabled(false);
        h->get<Drevak::InputHandle>()->setEnabled(false);
        // Delayed calls left over from the start could still fire in later frames and change the
        // pose.
        pm->character->cancelAllInvokes();
        pm->character->skeletonKorvel->setSkin(p.skin);
        if (p.weapon) {
            const eng::Template* t = eng::Loader::loadTemplate(world(), p.weapon, errors);
            ASSERT_TRUE(t) << errors.joined();
            pm->combatHandle->EquipWeapon(t->prototype()->get<Drevak::Weapon>());
        }
        // The sheet looks half a unit around each mark, so this one covers about 0.3 to 1.3 units
        // above the foot.
        chests.push_back(at + glm::vec3(0, 0.8f, 0));
        auto* anim = pm->character->animator.get();
        anim->play(p.state, p.layer, p.at);
        // Speed 0 holds the pose. Later turns of the loop run more frames, which would otherwise
        // move the heroes already placed.
        anim->speed = 0;
    }
    // The frame passed as the last argument runs after the resize and before drawing. The name
    // callback reads poses by cell index, so chests must hold exactly one mark per pose, in the
    // same order.
    sheet.check(
        *engine->service<eng::Renderer>(), *cam, 1560, chests,
        [&](size_t i) { return std::string(poses[i].state) + " in skin " + poses[i].skin; }, "hero-sheet.png",
        [&] { frame(); });
}

}  // namespace hero_test
