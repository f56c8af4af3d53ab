#pragma once
#include <string>
#include <vector>

#include "engine/animation/Skeleton.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "foundation/save/SkinData.h"

namespace Drevak {

/// One day's prize of the daily reward.
struct Reward {
    int coin = 0;
    int heart = 0;
    std::string skinName;  ///< empty: no skin
    eng::Asset<eng::Sprite> sprReward;

    void describe(eng::Fields& f) {
        f("coin", coin);
        f("heart", heart);
        f("skinName", skinName);
        f("sprReward", sprReward);
    }
};

class Daily;

/// The seven-day login reward: the cell of the current day of the cycle can be claimed
/// once; day 7 gives a skin of the daily catalogue, one per cycle.
class DailyRewardPopupCtl final : public eng::Component {
public:
    static DailyRewardPopupCtl* Instance() { return instance_.get(); }

    eng::Ref<eng::UiButton> ButtonClose;
    std::vector<eng::Asset<eng::Sprite>> sprDays;  ///< [0] to come, [1] gone or claimed, [2] today
    eng::Ref<SkinData> skinDaily;
    std::vector<eng::Ref<Daily>> days;
    std::vector<Reward> rewards;
    eng::Ref<eng::Skeleton> skeletonKorvel;
    int dayReward = 7;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;

    /// Whole days since the cycle start, truncated toward zero (negative when the clock
    /// stands before it).
    static int CurrentDay();
    void SetupDays();

private:
    void chooseDaySevenSkin();
    static inline eng::Ref<DailyRewardPopupCtl> instance_;
};

/// One day cell.
class Daily final : public eng::Component {
public:
    int id_ = 0;
    int coin = 0, heart = 0;
    std::string skinName;
    eng::Ref<eng::UiImage> imgDay, imgReward;
    eng::Ref<eng::UiText> txtDay, txtReward;
    eng::Ref<eng::SceneObject> IconClaim;
    eng::Ref<eng::UiButton> ButtonClaim;
    eng::Ref<eng::Skeleton> skeletonAnimation;  ///< only the skin cell has one

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void DisplayUI(int id, const Reward& reward, int today);
    void ResetUI(int id);
    void ClaimReward();
    static bool isClaimed(int id);

private:
    eng::Tween pulse_;
};

/// Takes one day's prize: once, doubled by a rewarded advert, or the day-7 skin.
class X2RewardPopup final : public eng::Component {
public:
    eng::Ref<eng::UiButton> ButtonGetX2, ButtonNoThank, ButtonGetSkin;
    Reward reward;
    eng::Ref<eng::UiText> txtReward;
    eng::Ref<eng::UiImage> imgReward;
    int today = 0;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void DisPlayUI(const Reward& r, int day);
    void OnDouble();
    void OnAdState(int state);
    void OnNoThank();
    void OnGetSkin();
    /// Pays day `id`'s prize `x` times; a day already claimed pays nothing.
    void GetReward(int id, int x);

private:
    eng::Routine showNoThanks();
};

}  // namespace Drevak
