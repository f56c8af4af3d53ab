#include "gameplay/objects/ItemContacts.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/flow/GameplayLinks.h"

namespace Drevak {

bool onPlayerLayer(const eng::Collider2D& other) {
    return other.object().layer() == eng::Layers::index(Constant::layerMainPlayer);
}

bool taggedPlayer(const eng::Collider2D& other) {
    return other.object().compareTag(Constant::layerMainPlayer);
}

void playFx(std::string_view clip) {
    if (SoundLink* sound = GameplayLinks::get().sound) sound->playSoundFx(clip);
}

namespace {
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
