#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"

namespace eng {
class Skeleton;
}

namespace Drevak {

/// One star of the win popup; it pops in.
class StarUI final : public eng::Component {
public:
    eng::Ref<eng::UiImage> imgStar;
    void describe(eng::Fields& f) override;
    void ActiveStar();
    void DeactiveStar();
};

/// The rescued captive's skin, offered for a rewarded ad over the win popup.
class RescuePopup final : public eng::Component {
public:
    float timeWait = 3;  ///< seconds before the no-thanks button shows
    eng::Ref<eng::UiButton> ButtonAds, ButtonNoThanks;
    eng::Ref<eng::UiText> txtSkin;  ///< names the skin offered
    /// The captive's preview character, and the win pose's character when the popup has
    /// one; the hero itself is dressed through the game's connection.
    eng::Ref<eng::Skeleton> skeletonAnimation, skeletonAnimationWin;
    /// The panel this offer stands over, set aside while it is up so that the two titles
    /// and frames do not show through each other.
    eng::Ref<eng::SceneObject> covered;
    std::string skinName;
    int stateShowAds = 0;  ///< 0 no ad, 1 rewarded ad requested, 2 reward earned

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void ShowPopup();
    void OnAds();
    void OnAdState(int state);
    void OnNoThanks();

private:
    eng::Routine showNoThanks();
};

/// The level is won: coins earned, stars, the next level, and home / restart / next,
/// each behind an interstitial.
class WinPopupCrl final : public eng::Component {
public:
    eng::Ref<eng::UiButton> ButtonHome, ButtonRestart, ButtonNextLevel;
    eng::Ref<eng::UiText> txtCoinEarn, nextLvTxt;
    eng::Ref<RescuePopup> RescuePopup_;
    std::vector<eng::Ref<StarUI>> starUIs;
    std::vector<eng::Ref<eng::SceneObject>> gameOther;  ///< cross-promotion tiles

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void Show(int coinEarn);
    void CheckShowRescuePopup();
    void OnHome();
    void OnRestart();
    void OnNext();
};

/// The level is lost: home or restart, behind an interstitial.
class LosePopupCtl final : public eng::Component {
public:
    eng::Ref<eng::UiButton> ButtonHome, ButtonRevine;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void Show();
    void OnHome();
    void OnRestart();
};

/// A second chance: a rewarded ad within a 6 s countdown brings the hero back.
class RevivePopupCtl final : public eng::Component {
public:
    eng::Ref<eng::UiButton> ButtonRevive, NoThanks;
    eng::Ref<eng::UiImage> ImgCircle;
    eng::Ref<eng::UiText> txtTimer;
    float currentTime = 0;
    int stateShowAds = 0;  ///< 0 no ad, 1 rewarded ad requested, 2 reward earned

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void OnRevive();
    void OnAdState(int state);
    /// The offer ends as a loss (at most once per showing).
    void Timeout();

private:
    eng::Routine countdown();
    eng::Routine showNoThanks();
    bool ended_ = false;
};

}  // namespace Drevak
