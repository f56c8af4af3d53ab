/*
 * Takes a coin from readying to collection. `InitCoin` readies a dropped coin and `ResetPlaced` a
 * placed one; both stop old routines and call `showFresh`, so a reused coin can be collected
 * again. `beEat` then marks it eaten, draws its value, swaps the picture for the label and hands
 * coin and value to the gameplay controller.
 */
#include "gameplay/objects/ItemCoin.h"

#include <fmt/format.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void ItemCoin::describe(eng::Fields& f) {
    BaseItem::describe(f);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("coinText", coinText);
    f("collider", collider);
    f("isBeEat", isBeEat);
    f("force", force);
}

void ItemCoin::showFresh() {
    isBeEat = false;
    if (coinText) coinText->object().setActive(false);
    if (eng::SceneObject* visual = object().child(0)) visual->setActive(true);
}

void ItemCoin::InitCoin(glm::vec3 position, eng::BodyType bodyType) {
    // A delayed enable left over from the last use would switch the collider on too early.
    stopAllRoutines();
    showFresh();
    object().setPosition(position);
    if (auto* body = object().get<eng::Rigidbody2D>()) {
        body->setBodyType(bodyType);
        // Cleared before the push so that old speed does not add to it; with `force` 3 the impulse
        // is -1.5 to 1.5 sideways and 6 up.
        body->setVelocity({0, 0});
        auto& rnd = world().random();
        body->addForce({rnd.range(-force / 2, force / 2), force * 2}, eng::ForceMode::Impulse);
    }
    if (collider) collider->setEnabled(false);
    start(enableColliderLater());
}

eng::Routine ItemCoin::enableColliderLater() {
    co_await eng::seconds(kPickupDelay);
    if (collider) collider->setEnabled(true);
}

void ItemCoin::ResetPlaced() {
    stopAllRoutines();
    showFresh();
    if (auto* body = object().get<eng::Rigidbody2D>()) body->setBodyType(eng::BodyType::Kinematic);
    if (collider) collider->setEnabled(true);
}

void ItemCoin::onTriggerEnter(eng::Collider2D& other) {
    if (onPlayerLayer(other)) beEat();
}

// `isBeEat` is set before the payout, so a second contact pays nothing. With the default values
// level 3 draws 1 to 12; without a `GameManager` level 1 is assumed, giving 1 to 10.
void ItemCoin::beEat() {
    if (isBeEat) return;
    playFx("effCollectCoin");
    isBeEat = true;
    int level = GameManager::Instance() ? GameManager::Instance()->CurrLevel : 1;
    // Inclusive of the top: 1 to 9 + level with the default values.
    int value = world().random().range(minValue, maxValue + level - 1 + 1);
    if (coinText) {
        coinText->text = fmt::format("+{}", value);
        coinText->object().setActive(true);
    }
    if (collider) collider->setEnabled(false);
    if (eng::SceneObject* visual = object().child(0)) visual->setActive(false);
    if (auto* clips = object().get<eng::ClipPlayer>()) clips->play("CoinOn");
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->coinBeEat(this, value);
}

}  // namespace Drevak
