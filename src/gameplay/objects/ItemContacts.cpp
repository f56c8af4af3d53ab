#include "gameplay/objects/ItemContacts.h"

#include "engine/physics/Collider2D.h"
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

}  // namespace Drevak
