/*
 * Gives every hook of the ad host a default body, so the ad code can run with no real host
 * service. Most bodies write a debug line or return a fixed answer. The exceptions compute or keep
 * something: the memory size, the cache path and the open-ad flag. Callers reach a host through
 * current(), which looks for the engine's service on each call and otherwise hands out one shared
 * fallback object.
 */
#include "ads/mediation/AdsHost.h"

#include <unistd.h>

#include <cctype>

#include "engine/core/Log.h"

namespace orvex::sdk {

// The function-local static is built on the first call and lives until the process ends, so the
// reference stays valid and the fallback's open-ad flag is shared by all its users.
AdsHost& AdsHost::fallback() {
    static AdsHost host;
    return host;
}

// Having no engine and having an engine without the service both end at the fallback. Nothing is
// cached, so a service added later is found by the next call.
AdsHost& AdsHost::current() {
    if (auto* engine = eng::Engine::current())
        if (auto* host = engine->service<AdsHost>()) return *host;
    return fallback();
}

void AdsHost::logEvent(std::string_view name) {
    eng::log::debug("ads host logEvent {}", name);
}
void AdsHost::setCountShowAdsFull(int count) {
    eng::log::debug("ads host countShowAdsFull={}", count);
}
void AdsHost::setCountShowAdsGift(int count) {
    eng::log::debug("ads host countShowAdsGift={}", count);
}
void AdsHost::adjustLog(AdjustEventName name) {
    eng::log::debug("ads host adjust {}", int(name));
}
void AdsHost::logAdsApi(AdsTypeLog type, std::string_view where) {
    eng::log::debug("ads host logAds {} {}", int(type), where);
}
void AdsHost::showWaitShowFull() {
    eng::log::debug("ads host showWaitShowFull");
}
void AdsHost::closeWaitShowFull() {
    eng::log::debug("ads host closeWaitShowFull");
}
bool AdsHost::flagNewDay() {
    return false;
}
std::string AdsHost::countryCode() {
    return {};
}
bool AdsHost::requestIDFA() {
    return false;
}
void AdsHost::setFlagAdShowing(bool isShowing) {
    eng::log::debug("ads host setFlagAdShowing {}", isShowing);
}
void AdsHost::loadAppOpenAdFull4First() {
    eng::log::debug("ads host loadAppOpenAdFull4First");
}
void AdsHost::configAppOpenAd(int typeShow, int showAt, int isShowFirst, int deltaTimeShow,
                              std::string_view adUnitId) {
    eng::log::debug("ads host configAppOpenAd {} {} {} {} {}", typeShow, showAt, isShowFirst, deltaTimeShow,
                    adUnitId);
}
bool AdsHost::isInternetReachable() {
    return true;
}
int AdsHost::androidBuildVersion() {
    return 0;
}
int AdsHost::systemMemorySizeMB() {
    // The machine's real memory, so that the low-memory banner rule judges this device.
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 when it cannot tell. The resulting 0 counts as low memory in
    // ObjectAdsCf::changeTypeBanner.
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, because the byte count may not fit a 32-bit long: 524288 pages
    // of 4096 bytes are 2147483648 bytes, which gives 2048.
    return int((long long)pages * size / (1024 * 1024));
}
int AdsHost::graphicsMemorySizeMB() {
    return 0;
}
bool AdsHost::hasSdkCore() {
    // Standing in for the core: no house open ad, so the interstitial route still runs.
    return true;
}
bool AdsHost::showMyOpenAds() {
    return false;
}
void AdsHost::openAdPause(bool paused) {
    eng::log::debug("ads host openAdPause {}", paused);
}
bool AdsHost::isAlowShowOpen() {
    return alowShowOpen_;
}
void AdsHost::setAlowShowOpen(bool allow) {
    alowShowOpen_ = allow;
}
void AdsHost::showAppOpenAd(bool isShowFirst) {
    eng::log::debug("ads host showAppOpenAd {}", isShowFirst);
}
void AdsHost::onFirstAdShow() {
    eng::log::debug("ads host onFirstAdShow");
}
void AdsHost::gotoLink(std::string_view url) {
    eng::log::debug("ads host gotoLink {}", url);
}
void AdsHost::gotoStore(std::string_view packageId) {
    eng::log::debug("ads host gotoStore {}", packageId);
}
void AdsHost::showCMP(bool isTest) {
    eng::log::debug("ads host showCMP {}", isTest);
}
// The callback is left unnamed and is never called here, so a caller must not wait for it.
void AdsHost::loadImageTexture(std::string_view url, int width, int height,
                               std::function<void(std::shared_ptr<eng::Sprite>)>) {
    eng::log::debug("ads host loadImageTexture {} {}x{}", url, width, height);
}
std::string AdsHost::cachePath(std::string_view url) {
    std::string name;
    // Bytes that are not letters or digits become '_': "a.b/c?x=1" gives "a_b_c_x_1". The cast is
    // needed because isalnum is undefined for negative char values.
    for (char c : url)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    // This only builds the path and creates no directory. Without an engine it is relative to the
    // working directory.
    return (eng::Engine::current() ? eng::Engine::current()->dataDir().string() : std::string(".")) +
           "/caches/" + name;
}
void AdsHost::downloadImg(std::string_view url) {
    eng::log::debug("ads host downloadImg {}", url);
}
void AdsHost::downloadText(std::string_view url, std::function<void(int)> done) {
    eng::log::debug("ads host downloadText {}", url);
    // Runs before downloadText returns, so the caller's state must be ready beforehand.
    if (done) done(-1);  // nothing is fetched without the downloader
}
int AdsHost::gameResLevel() {
    return 1;
}

}  // namespace orvex::sdk
