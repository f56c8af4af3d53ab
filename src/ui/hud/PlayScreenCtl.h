#pragma once
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "foundation/screens/SingletonScreen.h"

namespace Drevak {

class LevelData;

/// The row of stars collected in this level (one image per star).
class StarBar final : public eng::Component {
public:
    std::vector<eng::Ref<eng::UiImage>> ImgStarActive;

    void describe(eng::Fields& f) override;
    /// No star collected: the count back to 0 and every star hidden.
    void Initialize();
    /// Lights stars 0 .. star-1; never hides one. Counts beyond the row are cut to it.
    void UpdateUI(int star);
};

/// The three key slots of a boss level, by colour: 0 yellow, 1 blue, 2 red.
class KeyBar final : public eng::Component {
public:
    std::vector<eng::Ref<eng::UiImage>> ImgKeyActive, ImgKeyDeactive;
    int ease = 0;

    void describe(eng::Fields& f) override;
    /// Resets the first `keyCount` slots to their empty look (cut to the slots there are).
    void Initialize(int keyCount);
    /// Lights the slot of a key colour (1 yellow, 2 blue, 3 red); any other colour is ignored.
    void KeyMove(int keyColor);
};

/// The hero's health bar: a fill and a lagging effect fill.
class HealBar final : public eng::Component {
public:
    eng::Ref<eng::UiImage> imgHeal, imgHealEffect;
    float timeDelay = 0.3f, timeDuration = 0.4f;  ///< seconds
    int typeEaseHeal = int(eng::Ease::OutQuad);   ///< an eng::Ease
    int typeEaseHealEffect = int(eng::Ease::InOutQuad);
    float fillAmountPerHeal = 0;
    float testDamageTake = 0;
    eng::Tween tweenerHeal, tweenerHealEffect;

    void describe(eng::Fields& f) override;
    void ResetHealBar();
    void TakeDamge(float heal);
    void OnHealing(float heal);
    float GetPlayerHeal() const { return 0; }
};

/// The boss's health bar on the HUD; the shrink image lags behind the fill.
class FillBar final : public eng::Component {
public:
    eng::Ref<eng::UiImage> fillbar, shrinkBar;
    float shrinkTime = 0.5f;  ///< seconds the shrink image waits after a hit
    float shrinkTimer = 0;

    void describe(eng::Fields& f) override;
    /// Animated: shown and filled from empty in 1 s; otherwise full at once.
    void InitializeBar(bool isAnimated);
    void UpdateFillBar(float normalizeAmount);
    void Deactive();
    void onFrame() override;
};

/// The small health bar over an enemy, in the world: x-scales of transforms. It hides
/// itself 3 s after its last update.
class SpriteBar final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> fillbar, shrinkBar;
    float shrinkTime = 0.4f, shrinkTimer = 0, deactiveTimer = 0;

    void describe(eng::Fields& f) override;
    void UpdateBar(float normalizeAmount);
    void Deactive();
    void onFrame() override;
};

/// The in-level heads-up display: touch controls (or, with a keyboard, a hint of the
/// keys), hearts, kills, stars, keys, the boss bar and the pause button. Gameplay
/// drives it; it holds no game state.
class PlayScreenCtl final : public GamePlugins::SingletonScreen<PlayScreenCtl> {
public:
    eng::Ref<eng::UiButton> ButtonSetting;
    eng::Ref<HealBar> healBar;
    /// The touch controls' objects; the hero's input reads the components on them.
    eng::Ref<eng::SceneObject> jumpButton, comboButton, skillButton, dashButton;
    eng::Ref<eng::SceneObject> staticThumb, thumbStick;
    eng::Ref<eng::UiText> txtHeart, txtEnemyCount;
    eng::Ref<eng::SceneObject> zoomButton;
    std::vector<eng::Ref<eng::SceneObject>> listUIVisible;
    eng::Ref<StarBar> starBar;
    eng::Ref<KeyBar> keyBar;
    eng::Ref<FillBar> bossHealthBar;
    eng::Ref<eng::UiButton> ButtonTestNextLevel, ButtonTestBackLevel, ButtonTestAddHeart;
    /// Shown with a keyboard in place of `touchControls`.
    eng::Ref<eng::SceneObject> touchControls, keyHint;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

    void ResetUI();
    void ResetStarBar(LevelData* map);
    void UpdateStarBar(int star);
    /// Shows value + 1.
    void SetHeart(int value);
    void SetEnemyCount(int enemyCount, int enemyKill);
    void KeyMoving(int keyColor, glm::vec3 position = {});
    void setItemVisible(bool visible);
    void TakeDamage(float) {}
    void Healing(float heal);
    void ClickButtonSetting();
    void InitEventButton();
    void TestAddHeart();

private:
    void applyInputMode();
};

}  // namespace Drevak
