#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ads/mediation/AdState.h"

namespace eng {
class SceneObject;
}

namespace Drevak {

class PlayScreenCtl;

/// The game UI's calls into the game hub, the level session, the hero, the camera and
/// analytics, which are built in other folders. The app connects each slot once at
/// start-up; an empty slot is skipped (or answers the default given), so the menus, the
/// HUD and the popups run, and are tested, without the rest of the game.
struct UiLinks {
    // `GameManager`.
    std::function<void(int level)> PlayGame;
    std::function<void()> PauseGame, ResumeGame, Restart, OnRevival, TimeoutRevive;
    std::function<void(bool showAd)> BackMenu;
    std::function<void(int level)> NextLevel;
    std::function<int()> CurrLevel;  ///< empty: the level reached
    std::function<int()> maxLevel;   ///< empty: 32
    std::function<int()> star;       ///< stars collected in this level; empty: 0
    std::function<void(int)> setStar;
    /// The map number stored for a level above the authored ones; empty: 0.
    std::function<int(int level)> Getlevelrandom;
    /// Activates one of the popups the hub holds: "skinPopup", "luckWheelPopup",
    /// "giftCardPopup", "dailyRewardPopup", "upgradePopup", "ratePopup".
    std::function<void(std::string_view popup)> activatePopup;

    // `GameplayCtrl`.
    std::function<int()> gameState;     ///< `mStateGame`; empty: GS_FIRST (-1)
    std::function<bool()> isLevelBoss;  ///< `currMapData.isLevelBoss`
    std::function<int()> mapKeyCount;   ///< number of `currMapData.ListKeys`
    std::function<void()> TestNextLevel, TestBackLevel;
    /// `objManager.winDoorInMap.SkinName`: the rescued captive's skin; empty: none.
    std::function<std::string()> winDoorSkinName;

    // The hero.
    /// `InitEventButton`: hands the HUD's touch controls to `PlayerManager.input`, then
    /// `InputHandle.ActiveInput`.
    std::function<void(PlayScreenCtl&)> bindInput;
    std::function<void()> clearInputs;  ///< `InputHandle.ClearInputs` of the hero
    /// The win-pose character and the player's character put on this skin.
    std::function<void(std::string_view skin)> wearSkin;
    /// The rescue offer's preview character puts on this skin.
    std::function<void(std::string_view skin)> previewSkin;

    // Others.
    /// The cross-promotion tile's rotation (`showPromoGame`); empty: the tile stays hidden.
    std::function<void(eng::SceneObject& tile)> showPromoGame;
    std::function<void(float size, float duration)> SetOrthoSize;  ///< `CameraController`
    std::function<void(std::string_view name)> logEvent;           ///< `FIRhelper.logEvent`
    /// Whether the device plays by touch; empty or false: by keyboard, and the HUD shows
    /// a hint of the keys in place of the touch controls.
    std::function<bool()> touchMode;
    /// Adverts; empty: the app's `AdsHelper.Instance`.
    std::function<bool(int level, std::string_view where, orvex::sdk::AdCallBack cb)> showFull;
    std::function<int(int level, std::string_view where, orvex::sdk::AdCallBack cb)> showGift;

    static UiLinks& get();

    // Helpers over the slots, with their defaults.
    static int currLevel();
    static int maxLvl();
    static int state();
    static void log(std::string_view name);
    static void call(const std::function<void()>& fn) {
        if (fn) fn();
    }
    /// `effClickUI` on the sound hub, once.
    static void click();
    /// The interstitial gate: asks for an interstitial at `where` and runs `action` at
    /// once when none shows, else when it closes or fails to show (other outcomes are
    /// ignored, and the action runs at most once).
    static void gate(int level, std::string_view where, std::function<void()> action);
    /// `showGift`: 0 when a rewarded ad shows.
    static int gift(int level, std::string_view where, orvex::sdk::AdCallBack cb);
    /// `SoundManager.enableSoundInAds`.
    static void soundInAds(bool on);
};

}  // namespace Drevak
