/*
 * Ties each advertising component class to a text name in the engine's registry, in one function
 * that keeps no state of its own.
 */
#include "ads/AdsSetup.h"

#include "ads/adapters/admob/AdsAdmobMy.h"
#include "ads/adapters/admob/AdsAdmobMyBridge.h"
#include "ads/adapters/inactive/AdsInactive.h"
#include "ads/adapters/max/AdsMax.h"
#include "ads/billboards/AdMixObject.h"
#include "ads/billboards/AdmixHelper.h"
#include "ads/billboards/AdmixPlacement.h"
#include "ads/billboards/BillboardCollider.h"
#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"
#include "ads/mediation/GameAdsHelperBridge.h"
#include "ads/openads/MyAdsOpenBridge.h"
#include "ads/openads/MyOpenAdsHouse.h"
#include "engine/scene/Registry.h"

// Each class is bound to a string spelled exactly like its own name. The string is separate from
// the C++ identifier, so renaming a class leaves its key as it was, while changing a key breaks
// data that still uses the old one. A new component type needs its header included above and a
// line here before data can name it.
void registerAdsTypes() {
    using namespace orvex::sdk;
    eng::Registry::add<AdsHelper>("AdsHelper");
    eng::Registry::add<AdsProcessCB>("AdsProcessCB");
    eng::Registry::add<AdsMax>("AdsMax");
    eng::Registry::add<AdsFB>("AdsFB");
    eng::Registry::add<AdsNubra>("AdsNubra");
    eng::Registry::add<AdsIron>("AdsIron");
    eng::Registry::add<AdsMoPub>("AdsMoPub");
    eng::Registry::add<AdsAdmob>("AdsAdmob");
    eng::Registry::add<AdsAdmobMy>("AdsAdmobMy");
    eng::Registry::add<AdsAdmobMyLow>("AdsAdmobMyLow");
    eng::Registry::add<AdsAdmobMyBridge>("AdsAdmobMyBridge");
    eng::Registry::add<AdsAdmobMyLowBridge>("AdsAdmobMyLowBridge");
    eng::Registry::add<GameAdsHelperBridge>("GameAdsHelperBridge");
    eng::Registry::add<AdmixHelper>("AdmixHelper");
    eng::Registry::add<AdMixObject>("AdMixObject");
    eng::Registry::add<AdmixPlacement>("AdmixPlacement");
    eng::Registry::add<BillboardCollider>("BillboardCollider");
    eng::Registry::add<MyAdsOpenBridge>("MyAdsOpenBridge");
    eng::Registry::add<MyOpenAdsStaticCtrl>("MyOpenAdsStaticCtrl");
}
