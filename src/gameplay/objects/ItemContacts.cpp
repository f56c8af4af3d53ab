/*
 * Gathers small helpers for map objects: tests for the hero, one-shot sounds and the designer form
 * of a hit record.
 */
#include "gameplay/objects/ItemContacts.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/flow/GameplayLinks.h"

namespace Drevak {

bool onPlayerLayer(const eng::Collider2D& other) {
    return other.object().layer() == eng::Layers::index(Constant::layerMainPlayer);
}

// Layer and tag share one constant for their name but are separate properties, so an object can
// pass one test and fail the other.
bool taggedPlayer(const eng::Collider2D& other) {
    return other.object().compareTag(Constant::layerMainPlayer);
}

void playFx(std::string_view clip) {
    if (SoundLink* sound = GameplayLinks::get().sound) sound->playSoundFx(clip);
}

void playFxInView(std::string_view clip, glm::vec3 at) {
    constexpr float kMargin = 2;  ///< world units past the edge: what is about to come into view
    if (eng::Camera2D* cam = eng::Camera2D::main()) {
        glm::vec4 r = cam->viewRect();
        // With the view's right edge at 8, a sound at x = 10 plays and one at 10.5 does not.
        // Without a main camera this test is skipped and the sound plays.
        if (at.x < r.x - kMargin || at.x > r.z + kMargin || at.y < r.y - kMargin || at.y > r.w + kMargin)
            return;
    }
    playFx(clip);
}

namespace {
// Holds a reference, so loaded values land in the caller's `DamageInfo`.
struct DamageRecord {
    DamageInfo& info;
    void describe(eng::Fields& f) {
        f("damage", info.damage);
        f("hitDirection", info.hitDirection);
        f("isKnockBack", info.isKnockBack);
        f("stunTime", info.stunTime);
        f("stunForce", info.stunForce);
    }
};
}  // namespace

void describeDamage(eng::Fields& f, std::string_view name, DamageInfo& info) {
    DamageRecord record{info};
    f(name, record);
}

}  // namespace Drevak
