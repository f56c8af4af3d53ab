/*
 * Turns the raw states of a rewarded advert into one verdict for the popup that offered it. ask()
 * requests the advert and marks the offer as asked; the caller then passes each callback state to
 * step() with the same `state` variable, which is the sole memory between calls.
 */
#include "ui/popups/RewardOffer.h"

#include "ui/hud/UiLinks.h"

namespace Drevak {

bool RewardOffer::ask(int& state, std::string_view placement, orvex::sdk::AdCallBack callback) {
    if (UiLinks::gift(UiLinks::currLevel(), placement, std::move(callback)) != 0) return false;
    state = 1;
    UiLinks::soundInAds(false);
    return true;
}

RewardOutcome RewardOffer::step(int& state, int adState) {
    switch (adState) {
        case orvex::sdk::AD_SHOW:
            UiLinks::soundInAds(false);
            return RewardOutcome::Pending;
        case orvex::sdk::AD_REWARD_OK:
            state = 2;
            return RewardOutcome::Pending;
        case orvex::sdk::AD_SHOW_FAIL:
            // No close follows a failed show, so the mute is lifted here.
            UiLinks::soundInAds(true);
            state = 0;
            return RewardOutcome::Ended;
        case orvex::sdk::AD_REWARD_FAIL:
            state = 0;
            return RewardOutcome::Ended;
        case orvex::sdk::AD_CLOSE: {
            UiLinks::soundInAds(true);
            // Read before the reset below: a close after the reward finds 2 and grants, a close on
            // its own finds 1 and ends the offer.
            bool earned = state == 2;
            state = 0;
            return earned ? RewardOutcome::Granted : RewardOutcome::Ended;
        }
        default:
            return RewardOutcome::Pending;
    }
}

}  // namespace Drevak
