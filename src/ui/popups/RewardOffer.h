#pragma once
#include <string_view>

#include "ads/mediation/AdState.h"

namespace Drevak {

/// How a rewarded offer stands after one advert state.
enum class RewardOutcome { Pending, Granted, Ended };

/// The reward-on-close rule shared by the rewarded offers: a shown advert mutes the game;
/// the reward is earned on `AD_REWARD_OK` and granted only when the advert closes; a
/// failed show or a reward failure ends the offer unmuted. `state` is the offer's
/// `stateShowAds` (0 no advert, 1 asked for, 2 reward earned).
struct RewardOffer {
    /// Asks for the rewarded advert; true when it is on screen (the game is then muted).
    static bool ask(int& state, std::string_view placement, orvex::sdk::AdCallBack callback);
    /// Takes one state of the advert's callback.
    static RewardOutcome step(int& state, int adState);
};

}  // namespace Drevak
