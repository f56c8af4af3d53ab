#pragma once
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"

namespace Drevak {

class UiBurst;

/// Raises the hero's health and attack by a rolled 25 to 35 % of their bases, for the
/// upgrade price in coins or, when the coins fall short, for a rewarded advert.
class UpgradePopupCtrl final : public eng::Component {
public:
    int stateShowAds = 0;  ///< 0 no advert, 1 asked for, 2 reward earned
    eng::Ref<eng::UiText> levelText, maxHpText, maxHpAddText, atkText, atkAddText, upgradePriceText;
    eng::Ref<eng::UiButton> upgradeCoin, upgradeAd, ButtonClose;
    eng::Ref<UiBurst> upgradeFx;
    int curUpgradeHp = 0, curUpgradeDamage = 0;

    static constexpr float kCountUpSeconds = 0.4f;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;

    /// Rolls the next gains and refreshes the labels and buttons; animated, the health and
    /// attack labels count up from `fromHp` and `fromDamage` to the stored values.
    void LoadStats(bool animated, int fromHp = 0, int fromDamage = 0);
    void UpgradePlayer();
    void OnCoin();
    void OnAds();
    void OnAdState(int state);

private:
    eng::Tween hpCount_, atkCount_;
};

/// "Rate us": one to five stars; four or five open the platform's review.
class RatePopupCtl final : public eng::Component {
public:
    std::vector<eng::Ref<eng::SceneObject>> stars;
    int countStar = 0;
    eng::Ref<eng::UiButton> star1, star2, star3, star4, star5, Rate, Close;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onclickStar(int count);
    void onClickRate();
    void onClose();
};

}  // namespace Drevak
