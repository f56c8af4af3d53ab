/*
 * Passes plain integers on to the SDK's attribution and analytics helpers; an event index is cast
 * straight to the SDK's enum, so it must follow that enum's order.
 */
#include "app/wiring/AttributionCalls.h"

#include "sdk/config/AdjustHelper.h"

namespace brick::attribution {

void logEvent(int eventIndex) {
    orvex::sdk::AdjustHelper::LogEvent(orvex::sdk::AdjustEventName(eventIndex));
}
void setCountShowAdsFull(int count) {
    orvex::sdk::AnalyticCommonParam::setCountShowAdsFull(count);
}
void setCountShowAdsGift(int count) {
    orvex::sdk::AnalyticCommonParam::setCountShowAdsGift(count);
}

}  // namespace brick::attribution
