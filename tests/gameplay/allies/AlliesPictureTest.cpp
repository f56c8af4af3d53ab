#include <cstdlib>

#include "AlliesFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "look/ContactSheet.h"

namespace allies_test {
namespace {

struct Cell {
    const char* templ;
    const char* state;  ///< null: leave the animator as it is
    int layer;
    float at;  ///< normalised time in the state
    const char* overrides = "{}";
    bool open = false;  ///< a cage with its door gone
};

/// Stops the behaviour of whatever the cell shows, so that only its pose is seen.
void freeze(eng::SceneObject& o) {
    std::vector<eng::Component*> parts;
    o.getAllInChildren(parts, true);
    for (eng::Component* c : parts) {
        if (auto* rb = dynamic_cast<eng::Rigidbody2D*>(c)) rb->setSimulated(false);
        if (dynamic_cast<AI*>(c) || dynamic_cast<AgentRescue*>(c) || dynamic_cast<BotHelp*>(c))
            c->setEnabled(false);
    }
}

/// Lays out the allies in their states, the helper bot, the cages locked in each key
/// colour and open, and the keys, one cell each; checks that each cell shows something.
/// With BM_SHOTS set to a folder it writes the sheet there.
TEST_F(AlliesFixture, ContactSheetShowsTheAlliesTheBotTheCagesAndTheKeys) {
    const char* yellow = R"({"components": [{"type": "ItemDoorRescue", "_typeKey": "KEY_YELLOW"}]})";
    const char* blue = R"({"components": [{"type": "ItemDoorRescue", "_typeKey": "KEY_BLUE"}]})";
    const char* red = R"({"components": [{"type": "ItemDoorRescue", "_typeKey": "KEY_RED"}]})";
    const Cell cells[] = {
        {"allies/ally_knight", "Idle", 0, 0.3f},
        {"allies/ally_knight", "Run", 0, 0.25f},
        {"allies/ally_knight", "Slash1", 1, 0.3f},
        {"allies/ally_knight", "Slash2", 1, 0.4f},
        {"allies/ally_knight", "Slash3", 1, 0.45f},
        {"allies/ally_knight", "KnockBack", 1, 0.3f},
        {"allies/ally_archer", "Idle", 0, 0.3f},
        {"allies/ally_archer", "Run", 0, 0.6f},
        {"allies/ally_archer", "1_/arrow straight", 0, 0.2f},
        {"allies/ally_archer", "1_/arrow straight", 0, 0.44f},
        {"allies/ally_archer", "1_/arrow straight", 0, 0.55f},
        {"allies/ally_archer", "1_/die A", 0, 1.0f},
        {"allies/helper_bot", "Idle", 0, 0.3f},
        {"allies/helper_bot", "Run", 0, 0.25f},
        {"allies/helper_bot", "Sword_Attack1", 1, 0.3f},
        {"allies/helper_bot", "Sword_Attack3", 1, 0.45f},
        {"allies/helper_bot", "Hurt", 1, 0.2f},
        {"allies/helper_bot", "Dead", 1, 1.0f},
        {"items/rescue_cage", "Caged", 1, 0.3f, yellow},
        {"items/rescue_cage_archer", nullptr, 0, 0, blue},
        {"items/rescue_cage", "Caged", 1, 0.6f, red},
        {"items/rescue_cage", "Slash2", 1, 0.4f, yellow, true},
        {"items/key", nullptr, 0, 0, R"({"components": [{"type": "ItemKey", "keyColor": "KEY_YELLOW"}]})"},
        {"items/key", nullptr, 0, 0, R"({"components": [{"type": "ItemKey", "keyColor": "KEY_BLUE"}]})"},
    };
    const look_test::ContactSheet sheet(int(std::size(cells)), 6, 2.8f, 3.2f);
    hero->object().setActive(false);
    floor->setActive(false);
    auto* cam = world().create("Camera")->add<eng::Camera2D>();
    sheet.frame(*cam);
    std::vector<glm::vec3> marks;
    for (size_t i = 0; i < std::size(cells); ++i) {
        const Cell& c = cells[i];
        glm::vec3 at = sheet.foot(i, 0.25f);
        eng::SceneObject* o = place(c.templ, at, c.overrides);
        ASSERT_NE(o, nullptr);
        const bool key = std::string(c.templ) == "items/key";
        if (key) o->setPosition(at + glm::vec3(0, 1.2f, 0));
        freeze(*o);
        if (c.open)
            if (auto* door = o->get<ItemDoorRescue>()) door->_doorGO->setActive(false);
        if (c.state)
            if (auto* anim = o->getInChildren<eng::Animator>()) {
                // A freed ally's action layer rests; a caged one's holds the bars.
                if (c.layer == 0 && anim->hasState("Empty", 1)) anim->play("Empty", 1, 0);
                anim->play(c.state, c.layer, c.at);
                anim->speed = 0;
            }
        marks.push_back(key ? at + glm::vec3(-0.2f, 1.2f, 0) : at + glm::vec3(0, 1.0f, 0));
    }
    sheet.check(
        *engine->service<eng::Renderer>(), *cam, 1680, marks,
        [&](size_t i) { return std::string(cells[i].templ) + " " + (cells[i].state ? cells[i].state : ""); },
        "allies-sheet.png", [&] { frame(); });
}

}  // namespace
}  // namespace allies_test
