/*
 * The hero's touch lights the checkpoint and registers it with GameplayCtrl as the current one;
 * resetSavePoint puts it out so that it can be lit again, without changing currSavePoint.
 */
#include "gameplay/objects/ItemSavePoint.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void ItemSavePoint::describe(eng::Fields& f) {
    BaseItem::describe(f);
    f("animShowText", animShowText);
    f("objFire", objFire);
    f("checkPointText", checkPointText);
    f("IsEnable", IsEnable);
}

void ItemSavePoint::onTriggerEnter(eng::Collider2D& other) {
    if (taggedPlayer(other)) enableCheckPoint();
}

void ItemSavePoint::enableCheckPoint() {
    // Touching a lit checkpoint does not make it current again: after lighting A and then B, a
    // return to a still lit A keeps B.
    if (IsEnable) return;
    IsEnable = true;
    playFx("effSavePoint");
    if (checkPointText) checkPointText->setActive(true);
    if (objFire) objFire->setActive(true);
    if (animShowText) animShowText->play("CheckPointOn");
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->currSavePoint = this;
}

void ItemSavePoint::resetSavePoint() {
    IsEnable = false;
    if (checkPointText) checkPointText->setActive(false);
    if (objFire) objFire->setActive(false);
}

}  // namespace Drevak
