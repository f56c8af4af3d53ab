#pragma once
#include "gameplay/objects/BaseItem.h"

namespace Drevak {

/// The heal pick-up: touching it offers a rewarded advert (the level controller runs it).
class ItemHealth final : public BaseItem {
public:
    float valuePercent = 0.5f;
    void describe(eng::Fields& f) override;
    void beEat();

private:
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// A weapon lying in the level: touching it arms the hero, once.
class ItemWeapon final : public BaseItem {
public:
    bool isBeEat = false;
    eng::Ref<eng::SceneObject> ObjAds;  ///< advert badge
    std::string weapon;                 ///< the weapon asset the hero equips
    void describe(eng::Fields& f) override;
    void beEat();
    /// Shows the advert badge once the free sword pick-ups are used up (no caller).
    void SetWeaponEat();

private:
    void onEnable() override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// An item of the map handed to the hero at its touch (a weapon item is equipped).
class GroundItem final : public eng::Component {
public:
    std::string itemObject;  ///< the item asset
    void describe(eng::Fields& f) override;

private:
    void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace Drevak
