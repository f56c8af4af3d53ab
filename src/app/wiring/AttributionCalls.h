#pragma once

namespace brick::attribution {

// The attribution helper's calls, kept out of the ad wiring's file: the SDK and the ad
// core each declare their own list of attribution events under the same name, so the
// two headers cannot meet in one file. Events go by their place in the token list.

/// One attribution event with no parameters.
void logEvent(int eventIndex);
void setCountShowAdsFull(int count);
void setCountShowAdsGift(int count);

}  // namespace brick::attribution
