#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "foundation/screens/SingletonPopup.h"
#include "foundation/screens/SingletonScreen.h"
#include "foundation/util/Singleton.h"

namespace Drevak {

/// The main menu: the level reached, play, the level select and the buttons that open
/// the skin, lucky-wheel, mystery-card, daily-reward, upgrade and rate popups.
class MainScreenCtl final : public GamePlugins::SingletonScreen<MainScreenCtl> {
public:
    eng::Ref<eng::UiButton> ButtonPlay, ButtonLevelPanel, ButtonSkin, ButtonLuckyWheel, ButtonOtherGame,
        ButtonGiftCard, ButtonDailyReward, ButtonUpgrade, ButtonRate;
    eng::Ref<eng::UiText> txtLevel, txtLevel2;
    int64_t timeShoPromogame = 0;          ///< epoch ms when the promoted game last changed
    eng::Ref<eng::SceneObject> gameOther;  ///< the cross-promotion tile

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

    void OnPlay();
    void OnLevelPanel();
    void OnPopup(const char* popup);
    void showPromoGame();
};

/// A coin counter: counts to the new total on every coin change and abbreviates large
/// totals (100K, 1M, 1B).
class TopUI final : public eng::Component {
public:
    eng::Ref<eng::UiButton> plusCoin;
    eng::Ref<eng::UiText> coinText;
    eng::Ref<eng::ParticleSystem> coinFx;  ///< played once per arriving coin

    void describe(eng::Fields& f) override;
    void onStart() override;
    void onFrame() override;
    /// Counts from start to end over 1 s, after 1 s (the delay argument is not used).
    /// A gain also flies coins to the bar.
    void SetCoinText(int startValue, int endValue, float delayTime);
    static std::string ConvertMoneyToString(int64_t money);

    eng::Tween counter;
};

/// The coins that pop up over a dim backdrop and fly to the coin bar.
class CoinFx final : public Singleton<CoinFx> {
public:
    float range = 160;      ///< half-width of the square the coins appear in
    float moveTime = 0.6f;  ///< seconds
    float delayTime = 0.1f;
    eng::Ref<eng::SceneObject> endPos;

    void describe(eng::Fields& f) override;
    /// Runs the fly-in; `onCoin` runs once per coin that arrives.
    void PlayFx(std::function<void()> onCoin);

private:
    eng::Routine run(std::function<void()> onCoin);
};

class LevelPick;

/// The paged level select.
class LevelPickPopupCtl final : public GamePlugins::SingletonPopup<LevelPickPopupCtl> {
public:
    eng::Ref<eng::UiButton> buttonClose, buttonPrev, buttonNext;
    eng::Ref<eng::UiText> textPage;
    std::vector<eng::Ref<LevelPick>> Levels;
    int tmpLevel = 0;
    int page = 1;
    int allLevel = 120;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;

    void DisplayLevel();
    void ClickPrev();
    void ClickNext();
    void ClickButtonClose();
    static bool isBoss(int level);
    static int maxPage();
    static void setMaxPage(int v);
};

/// One level button of the level select.
class LevelPick final : public eng::Component {
public:
    int id_ = 0;
    int thisLevel = 1;
    eng::Ref<eng::UiText> textLevel;
    eng::Ref<eng::UiButton> buttonLevel;
    eng::Ref<eng::UiImage> spr, imgBoss;
    eng::Asset<eng::Sprite> Unlocked, Selected, Locked;
    eng::Ref<eng::SceneObject> lockIcon;  ///< shown on a locked level
    eng::Tween tweener;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void RefreshTextLevel(bool boss);
    void OnClick();

private:
    static void startLevel(int level);
};

/// "Not open yet": shown for a locked level; OK goes back to the level select.
class KeepPlayingPopup final : public GamePlugins::SingletonPopup<KeepPlayingPopup> {
public:
    eng::Ref<eng::UiButton> ButtonOK;
    void describe(eng::Fields& f) override;
    void onCreate() override;
};

}  // namespace Drevak
