/*
 * Each trigger handler checks that the hero touched the item, then passes it on. ItemHealth and
 * ItemWeapon test the collider's layer and report to GameplayCtrl, while GroundItem compares the
 * object itself and hands its asset to HeroLink. The weapon and ground items then deactivate
 * themselves; the health item stays active here.
 */
#include "gameplay/objects/ItemHealth.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void ItemHealth::describe(eng::Fields& f) {
    BaseItem::describe(f);
    f("valuePercent", valuePercent);
}

void ItemHealth::onTriggerEnter(eng::Collider2D& other) {
    if (!onPlayerLayer(other)) return;
    if (HeroLink* hero = GameplayLinks::get().hero) hero->ResetInput();
    beEat();
}

void ItemHealth::beEat() {
    playFx("effItemHealthTouch");
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->itemHealthBeEat(this, valuePercent);
}

void ItemWeapon::describe(eng::Fields& f) {
    BaseItem::describe(f);
    f("isBeEat", isBeEat);
    f("ObjAds", ObjAds);
    f("weapon", weapon);
}

void ItemWeapon::onEnable() {
    // Enabling re-arms the item: one that beEat switched off can be collected again.
    isBeEat = false;
    if (ObjAds) ObjAds->setActive(false);
}

void ItemWeapon::onTriggerEnter(eng::Collider2D& other) {
    if (onPlayerLayer(other)) beEat();
}

void ItemWeapon::beEat() {
    if (isBeEat) return;
    playFx("effWeaponCollect");
    // Latched before the controller is called, so a second contact stops at the guard above.
    isBeEat = true;
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->swordBeCollect(this, weapon);
    object().setActive(false);
}

void ItemWeapon::SetWeaponEat() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->FreeSwordItem() <= 0 && ObjAds) ObjAds->setActive(true);
}

void GroundItem::describe(eng::Fields& f) {
    f("itemObject", itemObject);
}

void GroundItem::onTriggerEnter(eng::Collider2D& other) {
    HeroLink* hero = GameplayLinks::get().hero;
    // Compares object identity, so a collider on a child of the hero's object does not count.
    if (!hero || hero->hero() != &other.object()) return;
    hero->OnPickUpItem(itemObject);
    object().setActive(false);
}

}  // namespace Drevak
