#pragma once
#include <string>

#include "ads/openads/MyOpenAdsOb.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "foundation/screens/SingletonPopup.h"

namespace eng {
class UiImage;
}

namespace orvex::sdk {

/// The house open ad's share of the SDK core: the campaign in force, its restore and
/// pre-load at start-up, the download of a new campaign and the show step that spends
/// the campaign's show budget. The SDK core owns one and forwards to it.
class MyOpenAdsHouse {
public:
    MyOpenAdsOb myAdsOpen;
    bool isMyAdsOpenLoaded = false;  ///< the player has loaded a creative since launch

    /// Subscribes the player's four events (before loadMyOpenAds).
    void addCbMyOpenAds();
    /// Restores the stored campaign and pre-loads its image or creative.
    void loadMyOpenAds();
    /// Fetches a newly stored campaign's files.
    void downMyopenAds();
    /// Shows the house open ad when the budget and the campaign allow; true when it went
    /// on screen (the player's own answer for a creative).
    bool showMyOpenAds();
    /// The creative's file in the download cache.
    std::string cachePath() const;

private:
    void loadCreative();
    bool subscribed_ = false;
};

/// The popup of a static house open ad: a full-screen image that opens its link when
/// tapped, and a close button that appears 3 s in when the campaign allows closing.
class MyOpenAdsStaticCtrl final : public GamePlugins::SingletonPopup<MyOpenAdsStaticCtrl> {
public:
    void describe(eng::Fields& f) override;
    void onCreate() override;
    void initAds(bool close, const std::string& imgurl, const std::string& linkstore);
    /// The image was tapped.
    void onClickAds();

    bool isClose = true;
    eng::Ref<eng::SceneObject> btCclose;
    eng::Ref<eng::UiImage> imgBg;
    std::string _link;

private:
    eng::Routine showCloseLater();
};

}  // namespace orvex::sdk
