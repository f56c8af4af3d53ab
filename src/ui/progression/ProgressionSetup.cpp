/*
 * Ties the component classes of the progression screens to the names they are registered under, in
 * one function that makes one registry call per class.
 */
#include "ui/progression/ProgressionSetup.h"

#include "engine/scene/Registry.h"
#include "ui/progression/DailyRewardPopupCtl.h"
#include "ui/progression/GiftCardPopupCtl.h"
#include "ui/progression/LuckWheelPopup.h"
#include "ui/progression/SkinPopupCtl.h"
#include "ui/progression/UiPictures.h"
#include "ui/progression/UpgradePopupCtrl.h"

namespace Drevak {

// The string is independent of the C++ class name: renaming a class leaves its registered name as
// it was, while changing a string changes the name that lookups must use. A new component of these
// screens needs its own line here.
void registerProgressionTypes() {
    eng::Registry::add<UiSkeleton>("UiSkeleton");
    eng::Registry::add<UiSpinImage>("UiSpinImage");
    eng::Registry::add<UiBurst>("UiBurst");
    eng::Registry::add<SkinPopupCtl>("SkinPopupCtl");
    eng::Registry::add<Pack>("Pack");
    eng::Registry::add<LoadSkin>("LoadSkin");
    eng::Registry::add<LoadSkinData>("LoadSkinData");
    eng::Registry::add<SkinController>("SkinController");
    eng::Registry::add<GiftCardPopupCtl>("GiftCardPopupCtl");
    eng::Registry::add<CardSkin>("CardSkin");
    eng::Registry::add<ItemChangeSkin>("ItemChangeSkin");
    eng::Registry::add<DailyRewardPopupCtl>("DailyRewardPopupCtl");
    eng::Registry::add<Daily>("Daily");
    eng::Registry::add<X2RewardPopup>("X2RewardPopup");
    eng::Registry::add<LuckWheelPopup>("LuckWheelPopup");
    eng::Registry::add<Spin>("Spin");
    eng::Registry::add<GiftBox>("GiftBox");
    eng::Registry::add<NewSkinPopup>("NewSkinPopup");
    eng::Registry::add<UpgradePopupCtrl>("UpgradePopupCtrl");
    eng::Registry::add<RatePopupCtl>("RatePopupCtl");
}

}  // namespace Drevak
