#pragma once
#include <string>
#include <vector>

#include "ads/billboards/AdmixHelper.h"
#include "ads/billboards/AdmixPlacement.h"
#include "engine/scene/Component.h"

namespace orvex::sdk {

/// One advert surface of a billboard.
struct AdMixInfo {
    eng::Ref<AdmixPlacement> mesh;
    bool isLoadDefault = false;  ///< a house advert has been put on it
    bool isAdLoaded = false;     ///< the service reported an advert for it
};

/// An in-game billboard: it follows its surfaces' placement events, shows or hides its
/// boards, can face a target and follow its height, animates a house advert of several
/// frames and opens the house advert's link or store page when tapped. Its surfaces are
/// the placements among its children.
class AdMixObject final : public eng::Component {
public:
    void describe(eng::Fields& f) override;

    /// Sets the billboard up (first call) and puts `tex` on every surface (when given).
    void initAds(AdTexturePtr tex);
    void showAds();
    void hideAds();
    /// Whether some surface has an advert loaded.
    bool isLoaded();
    void setFollowY(bool isfl, float yTaget);
    void enableMesh() { yWillSet = 0; }
    /// Puts the next house advert on every surface that has none yet.
    void setTextDefault();
    /// The frames of the house advert are all there: animate them.
    void onAllFramesLoaded();

    // Scene data.
    int adType = 0;  ///< an AdmixType
    std::vector<eng::Ref<eng::SceneObject>> listObBoard;
    std::vector<eng::Ref<eng::SceneObject>> listHandTouchs;
    bool disableObj = false;

    // State.
    glm::vec3 pos{0}, forward{0};
    std::vector<AdMixInfo> listAdInfo;
    eng::Ref<eng::SceneObject> target;
    bool isAdLoaded = false;
    glm::vec3 postouch{-1000000, 0, 0};
    TTMyAdMixPtr obTTDefault;
    bool isgetAllImg = false;
    int idxAniDf = 0;
    bool isFollowY = false;
    float yTagetOrigin = 0, preYtaget = 0, yWillSet = 0;

protected:
    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

private:
    AdMixInfo* infoOf(AdmixPlacement& p);
    void onHouseAdvert(size_t surface, TTMyAdMixPtr tt, AdTexturePtr tex);
    void requestFrames(const TTMyAdMixPtr& tt);
    eng::Routine animate();
    std::string hitName(glm::vec2 screen) const;
    void tapping();
    bool initialized_ = false;
    bool animating_ = false;
};

}  // namespace orvex::sdk
