/*
 * Keeps the installed advertising link in the app's state and hands it out; it is null until one
 * is installed.
 */
#include "sdk/core/AdsLink.h"

#include "foundation/util/AppState.h"

namespace orvex::sdk {
namespace {
struct AdsLinkState : eng::Service {
    AdsLink* link = nullptr;
};
}  // namespace

AdsLink* AdsLink::current() {
    return Drevak::appState<AdsLinkState>().link;
}
void AdsLink::install(AdsLink* link) {
    Drevak::appState<AdsLinkState>().link = link;
}

}  // namespace orvex::sdk
