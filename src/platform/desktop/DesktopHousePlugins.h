#pragma once
#include <string_view>

#include "platform/Java.h"

namespace plat {

class JavaBackend;

/// The desktop's house open-ad player, `orvex.plugin.myopenads.MyAdsOpen`: it reads a
/// creative file as data (it never runs it) and shows it as a placeholder; listener
/// `orvex.plugin.myopenads.IFMyAdsOpen`, called on a thread of its own.
void defineHouseOpenAdPlayer(JavaBackend& java);

/// The advertising methods of `orvex.plugin.util.GameUtil` (static): configAppOpenAd,
/// isOpenAdLoaded, setAllowShowOpen, showAppOpenAd and ShowconsentCMP. The platform
/// app-open ad is a placeholder that reports "onShowOpenNative" to
/// "GameAdsHelperBridge"; the consent form answers "AndroidCBOnShowCMP" and
/// "AndroidCBCMP" with a made-up consent string. Sets `handled` when `method` is one of
/// them, so that the class's other methods can be answered elsewhere.
JavaValue gameUtilAdsCall(std::string_view method, const JavaArgs& args, bool& handled);

/// Defines GameUtil with the methods above when no one has defined the class yet.
void defineGameUtilAds(JavaBackend& java);

/// The in-game billboard service: placements fill with a placeholder picture (or fail
/// with "ads": "none"), and the consent string is kept.
void installDesktopAdmix();
void uninstallDesktopAdmix();

}  // namespace plat
