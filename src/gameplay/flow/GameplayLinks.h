#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "ads/mediation/AdState.h"

namespace eng {
class SceneObject;
}

namespace Drevak {

class LevelData;

// The level controller talks to parts of the game that are built alongside it (the hero, the
// camera, the sound hub, the HUD and popups, analytics, enemies and bosses, billboards, the
// skin catalogue) through these narrow interfaces, each named after the calls it carries.
// The app connects them once at start-up; an unconnected one is skipped, so the session
// can run, and be tested, with any of them missing.

/// `PlayerManager`, `PlayerMovement`, `PlayerCombatHandle` and `InputHandle` of the hero.
class HeroLink {
public:
    virtual ~HeroLink() = default;
    virtual eng::SceneObject* hero() = 0;                        ///< the hero's object
    virtual void SetParentPlayer(eng::SceneObject* parent) = 0;  ///< `PlayerMovement`; null: the scene root
    virtual void ResetCharacter(glm::vec3 position) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void AnimRescue() = 0;
    virtual void AnimOnWin(std::string_view keyPose) = 0;
    virtual void OnHealing(float valPercent) = 0;
    /// `PlayerCombatHandle.EquipWeapon` with the weapon asset at this path.
    virtual void EquipWeapon(std::string_view weapon) = 0;
    /// `PlayerManager.OnPickUpItem` with the item asset at this path.
    virtual void OnPickUpItem(std::string_view itemObject) = 0;
    virtual void ResetInput() = 0;  ///< `InputHandle.ResetInput`
};

/// `CameraController`.
class CameraLink {
public:
    virtual ~CameraLink() = default;
    virtual void CamOnStart(glm::vec3 position) = 0;
    virtual void SetOffset(float x, float y, float z) = 0;
    virtual void CamOnWin() = 0;
    virtual void CamOnLose() = 0;
    virtual void CameraOnMain(glm::vec3 position) = 0;
};

/// `SoundManager`; clips go by the names of its clip fields ("effWin", "musicBgMenu").
class SoundLink {
public:
    virtual ~SoundLink() = default;
    virtual void playSoundFx(std::string_view clip) = 0;
    virtual void playMusic(std::string_view clip) = 0;
    virtual float clipLength(std::string_view clip) = 0;  ///< seconds
    virtual void musicWait(float duration) = 0;
    virtual void enableSoundInAds(bool isActive) = 0;
};

/// `PlayScreenCtl` (the HUD), the level-end popups and the main menu screen.
class ScreensLink {
public:
    virtual ~ScreensLink() = default;
    virtual void ResetUI() = 0;
    virtual void SetHeart(int heart) = 0;
    virtual void SetEnemyCount(int enemyCount, int enemyKill) = 0;
    virtual void ResetStarBar(LevelData* level) = 0;
    virtual void UpdateStarBar(int stars) = 0;
    virtual void setItemVisible(bool visible) = 0;
    virtual void ShowWinPopup(int coinEarned) = 0;  ///< `WinPopupCrl.Show` on `winPopup`
    virtual void ShowLosePopup() = 0;               ///< `LosePopupCtl.Show` on `losePopup`
    virtual void ShowRevivePopup() = 0;             ///< activates `revivePopup`
    virtual void ShowMainScreen() = 0;              ///< `MainScreenCtl` shown without animation
};

/// `FIRhelper.logEvent`.
class AnalyticsLink {
public:
    virtual ~AnalyticsLink() = default;
    virtual void logEvent(std::string_view name) = 0;
};

/// What the spawner needs of the enemy and boss work: `BaseEnemy` placeholders, `AICharacter`
/// enemies, `Boss`es and `ItemKey`s, all reached through their scene objects.
class EnemiesLink {
public:
    virtual ~EnemiesLink() = default;
    /// The `TYPE_ENEMY` of the `BaseEnemy` on this object, or -1 when it has none.
    virtual int placeholderType(const eng::SceneObject& obj) = 0;
    virtual bool isBoss(const eng::SceneObject& obj) = 0;
    virtual bool isKey(const eng::SceneObject& obj) = 0;
    /// Copies the placeholder's values that its kind takes, then `AICharacter.Initialize`
    /// and `ResetStatEnemy` (the placeholder's stats when it overrides them, else none).
    virtual void prepare(eng::SceneObject& enemy, const eng::SceneObject& placeholder) = 0;
    virtual void OnPauseGame(eng::SceneObject& enemyOrBoss) = 0;
    virtual void OnResumeGame(eng::SceneObject& enemyOrBoss) = 0;
};

/// `AdmixHelper`: billboards.
class BillboardsLink {
public:
    virtual ~BillboardsLink() = default;
    /// `genAd` (`Size6x5`, position, zero forward, no target, no following); null when none.
    virtual eng::SceneObject* genAd(glm::vec3 position) = 0;
    virtual void freeAll() = 0;
};

/// The coin skin catalogue (`DataManager.skinDataCoin`, each entry's `skinName`).
class SkinsLink {
public:
    virtual ~SkinsLink() = default;
    virtual std::vector<std::string> skinDataCoin() = 0;
};

/// `AdsHelper.Instance`. The default connection talks to the app's advert controller.
class AdsLink {
public:
    virtual ~AdsLink() = default;
    virtual int showGift(int level, std::string_view where, orvex::sdk::AdCallBack cb) = 0;
    /// `showFull` with isSplash, isShowOnPlaying, isExcluse and isShowLoad false, ischecknumover true.
    virtual bool showFull(int level, std::string_view where, orvex::sdk::AdCallBack cb) = 0;
    virtual void loadFull4ThisTurn(int level) = 0;
    virtual void loadGift4ThisTurn(int level) = 0;
    virtual void showBannerTop() = 0;
};

/// The connections in use. Not owned; whoever sets one keeps it alive until it unsets it.
struct GameplayLinks {
    HeroLink* hero = nullptr;
    CameraLink* camera = nullptr;
    SoundLink* sound = nullptr;
    ScreensLink* screens = nullptr;
    AnalyticsLink* analytics = nullptr;
    EnemiesLink* enemies = nullptr;
    BillboardsLink* billboards = nullptr;
    SkinsLink* skins = nullptr;
    AdsLink* ads = nullptr;  ///< null: the app's AdsHelper

    static GameplayLinks& get();
    /// The advert connection: the one set, else the app's controller.
    static AdsLink& adverts();
};

}  // namespace Drevak
