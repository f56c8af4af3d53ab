#pragma once

namespace orvex::sdk {

/// An adapter whose banner and interstitial walk a floor list of ad units built from the
/// country configuration; the controller rebuilds them whenever it picks a configuration.
class AdsFloorLists {
public:
    virtual ~AdsFloorLists() = default;
    virtual void initBanner() = 0;
    virtual void initFull() = 0;
};

}  // namespace orvex::sdk
