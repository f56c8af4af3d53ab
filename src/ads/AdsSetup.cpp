#include "ads/AdsSetup.h"

#include "ads/adapters/max/AdsMax.h"
#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"
#include "engine/scene/Registry.h"

void registerAdsTypes() {
    using namespace orvex::sdk;
    eng::Registry::add<AdsHelper>("AdsHelper");
    eng::Registry::add<AdsProcessCB>("AdsProcessCB");
    eng::Registry::add<AdsMax>("AdsMax");
}
