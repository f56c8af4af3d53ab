#include "ads/AdsSetup.h"

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"
#include "engine/scene/Registry.h"

void registerAdsTypes() {
    eng::Registry::add<orvex::sdk::AdsHelper>("AdsHelper");
    eng::Registry::add<orvex::sdk::AdsProcessCB>("AdsProcessCB");
}
