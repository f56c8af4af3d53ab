/*
 * Opens a chest once and pays it out as a stream of coins. The touch sets `isOpen` and calls
 * `OpenChest`, which swings the lid; when that ends, or at once if there is no lid, `burst`
 * creates the coins through the object manager.
 */
#include "gameplay/objects/ItemChest.h"

#include "engine/animation/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void ItemChest::describe(eng::Fields& f) {
    f("LidAnchor", LidAnchor);
    f("CoinSpawnAnchor", CoinSpawnAnchor);
    f("CoinNum", CoinNum);
    f("hitToOpen", hitToOpen);
    f("FXChest", FXChest);
    f("isOpen", isOpen);
    f("time", time);
}

void ItemChest::onTriggerEnter(eng::Collider2D& other) {
    if (isOpen || !onPlayerLayer(other)) return;
    isOpen = true;
    OpenChest(CoinSpawnAnchor ? CoinSpawnAnchor->position() : object().position());
}

void ItemChest::OpenChest(glm::vec3 position) {
    playFx("effChestBreak");
    // The lid takes 0.5 s and the chest may be gone by then; the reference lets the callback
    // notice.
    eng::Ref<ItemChest> self(this);
    auto done = [self, position] {
        if (!self) return;
        if (self->FXChest) self->FXChest->stop();
        self->start(self->burst(position));
    };
    if (LidAnchor)
        eng::tween::localRotate(LidAnchor.get(), {90, 0, -65}, kLidSeconds).onComplete(done);
    else
        done();
}

eng::Routine ItemChest::burst(glm::vec3 position) {
    float wait = 0;
    for (int i = 0; i < CoinNum; ++i) {
        // The waits add up: for 10 coins they run from 0 to 0.045 s, 0.225 s in total.
        co_await eng::seconds(wait);
        wait += kBurstStep;
        GameplayCtrl* ctrl = GameplayCtrl::Instance();
        if (ctrl && ctrl->objManager) ctrl->objManager->createCoin(position, eng::BodyType::Dynamic);
    }
}

}  // namespace Drevak
