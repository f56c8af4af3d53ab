/*
 * Fills the link slots through which the level session, the hero and the UI reach one another and
 * the services. A slot holds either the address of a link object kept here or in a sibling source,
 * or a function that finds its target at the moment of the call; a missing hub, session or screen
 * turns the call into nothing or a fallback value. The order of connecting matters, because
 * connectGameplay() and connectPlayer() wipe their tables before filling them, and the allies and
 * bosses then add to those same tables.
 */
#include "app/GameLinks.h"
#include "app/LiveObject.h"

#include "app/GameLinksAllies.h"
#include "app/GameLinksBosses.h"
#include "app/GameLinksEnemies.h"
#include "app/GameLinksHero.h"
#include "app/wiring/ServiceWiring.h"
#include "gameplay/player/PlayerLinks.h"

#include <string>

#include "ads/billboards/AdMixObject.h"
#include "ads/billboards/AdmixHelper.h"
#include "engine/Engine.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/DataManager.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelData.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/objects/ItemDoor.h"
#include "sdk/config/FIRhelper.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/hud/UiLinks.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"
#include "ui/progression/DailyRewardPopupCtl.h"
#include "ui/progression/GiftCardPopupCtl.h"
#include "ui/progression/LuckWheelPopup.h"
#include "ui/progression/SkinPopupCtl.h"
#include "ui/progression/UpgradePopupCtrl.h"

namespace brick {
namespace {

using namespace Drevak;

template <class T>
T* find() {
    return liveObject<T>();
}

// May be null, for instance before the scene has a level session, so every caller tests the
// result.
GameplayCtrl* ctrl() {
    return GameplayCtrl::Instance();
}
GameManager* hub() {
    return GameManager::Instance();
}

/// Finds one clip field of the sound hub by its name ("effWin").
class ClipByName final : public eng::FieldSearch {
public:
    // Keeps only a view of the name, so the finder must not outlive the caller's text. clip() uses
    // it on the stack, within one call.
    explicit ClipByName(std::string_view name) : name_(name) {}
    const SoundManager::Clip* found = nullptr;

protected:
    // The random groups are lists and are passed by: they are not named clips.
    void asset(std::string_view name, eng::AssetBase& a, const std::type_info& type,
               eng::AssetLoader) override {
        // The type test is what makes the cast valid: a field with the right name but another
        // asset type is passed over. The search does not stop at a match, so with two fields of
        // one name the later one wins.
        if (name == name_ && type == typeid(eng::AudioClip))
            found = static_cast<const SoundManager::Clip*>(&a);
    }

private:
    std::string_view name_;
};

// Walks through the hub's described fields on every call, without a cache. The result points at
// the hub's own field, so it is good only as long as the hub lives and should not be stored. An
// unknown name gives a warning and null.
const SoundManager::Clip* clip(SoundManager& s, std::string_view name) {
    ClipByName finder(name);
    s.describe(finder);
    if (!finder.found) eng::log::warn("the sound hub has no clip named {}", name);
    return finder.found;
}

// Turns the clip names that gameplay uses into the hub's clip fields. Without a hub the calls are
// dropped silently; with a hub but an unknown name, clip() logs the miss and nothing plays.
class Sound final : public SoundLink {
public:
    void playSoundFx(std::string_view name) override {
        if (auto* s = SoundManager::Instance())
            if (auto* c = clip(*s, name)) s->playSoundFx(*c);
    }
    void playMusic(std::string_view name) override {
        if (auto* s = SoundManager::Instance())
            if (auto* c = clip(*s, name)) s->playSoundBG(*c);
    }
    float clipLength(std::string_view name) override {
        auto* s = SoundManager::Instance();
        const SoundManager::Clip* c = s ? clip(*s, name) : nullptr;
        // Three things can be absent here: the hub, the field, and the audio behind the field.
        // Each gives 0, so a caller that waits for the length of a clip does not wait at all.
        return c && c->get() ? c->get()->length() : 0;
    }
    void musicWait(float duration) override {
        if (auto* s = SoundManager::Instance()) s->musicWait(duration);
    }
    void enableSoundInAds(bool isActive) override {
        if (auto* s = SoundManager::Instance()) s->enableSoundInAds(isActive);
    }
};

// Forwards the level session's requests to the HUD, the popups and the menu. The HUD and menu are
// reached through their Instance(), the level-end popups by a search of the world that also finds
// inactive objects, which a hidden popup is.
class Screens final : public ScreensLink {
public:
    void ResetUI() override {
        if (auto* hud = PlayScreenCtl::Instance()) hud->ResetUI();
    }
    void SetHeart(int heart) override {
        if (auto* hud = PlayScreenCtl::Instance()) hud->SetHeart(heart);
    }
    void SetEnemyCount(int enemyCount, int enemyKill) override {
        if (auto* hud = PlayScreenCtl::Instance()) hud->SetEnemyCount(enemyCount, enemyKill);
    }
    void ResetStarBar(LevelData* level) override {
        if (auto* hud = PlayScreenCtl::Instance()) hud->ResetStarBar(level);
    }
    void UpdateStarBar(int stars) override {
        if (auto* hud = PlayScreenCtl::Instance()) hud->UpdateStarBar(stars);
    }
    void setItemVisible(bool visible) override {
        if (auto* hud = PlayScreenCtl::Instance()) hud->setItemVisible(visible);
    }
    void ShowWinPopup(int coinEarned) override {
        if (auto* p = find<WinPopupCrl>()) p->Show(coinEarned);
    }
    void ShowLosePopup() override {
        if (auto* p = find<LosePopupCtl>()) p->Show();
    }
    void ShowRevivePopup() override {
        // This popup is opened by activating its object; the win and lose popups have a Show() of
        // their own.
        if (auto* p = find<RevivePopupCtl>()) p->object().setActive(true);
    }
    void ShowMainScreen() override {
        if (auto* menu = MainScreenCtl::Instance()) menu->Show(false);
    }
};

class Analytics final : public AnalyticsLink {
public:
    void logEvent(std::string_view name) override { orvex::sdk::FIRhelper::logEvent(std::string(name)); }
};

class Billboards final : public BillboardsLink {
public:
    eng::SceneObject* genAd(glm::vec3 position) override {
        orvex::sdk::AdMixObject* ad = orvex::sdk::AdmixHelper::genAd(orvex::sdk::AdmixType::Size6x5, position,
                                                                     glm::vec3(0), nullptr, false);
        // Hands out the scene object rather than the billboard type, so gameplay needs no
        // knowledge of the ad classes. Null means that no billboard was made.
        return ad ? &ad->object() : nullptr;
    }
    void freeAll() override { orvex::sdk::AdmixHelper::freeAll(); }
};

/// The skins sold for coins: the names of the coin catalogue, in its order.
class Skins final : public SkinsLink {
public:
    std::vector<std::string> skinDataCoin() override {
        // Stays empty when there is no data manager or no coin catalogue. The names are copies, so
        // the list remains valid if the catalogue goes away.
        std::vector<std::string> out;
        if (DataManager* dm = DataManager::Instance(); dm && dm->skinDataCoin)
            for (const Skin& s : dm->skinDataCoin->listSkin)
                out.push_back(s.skinName);
        return out;
    }
};

/// Activates one of the popups that the menu opens, by the name the hub gives it.
void activatePopup(std::string_view popup) {
    eng::SceneObject* obj = nullptr;
    // Lets null through, so the branches below need no check of their own for a popup that is not
    // in the world.
    auto of = [](auto* c) { return c ? &c->object() : nullptr; };
    if (popup == "skinPopup")
        obj = of(find<SkinPopupCtl>());
    else if (popup == "luckWheelPopup")
        obj = of(find<LuckWheelPopup>());
    else if (popup == "giftCardPopup")
        obj = of(find<GiftCardPopupCtl>());
    else if (popup == "dailyRewardPopup")
        obj = of(find<DailyRewardPopupCtl>());
    else if (popup == "upgradePopup")
        obj = of(find<UpgradePopupCtrl>());
    else if (popup == "ratePopup")
        obj = of(find<RatePopupCtl>());
    // An unknown name and a popup that was not found both end here as null, and nothing is opened
    // or logged.
    if (obj) obj->setActive(true);
}

// The slots store plain addresses of these objects, so they have to last as long as any
// connection; at file level they outlive each Game made in main's call.
Sound soundLink;
Screens screensLink;
Analytics analyticsLink;
Billboards billboardsLink;
Skins skinsLink;

void connectGameplay() {
    auto& g = GameplayLinks::get();
    // Starts from an empty table so that nothing set by an earlier game remains. It also wipes the
    // enemies slot, which is why connectBosses() has to run after this function.
    g = GameplayLinks{};
    g.hero = &links::heroLink();
    g.camera = &links::cameraLink();
    g.sound = &soundLink;
    g.screens = &screensLink;
    g.analytics = &analyticsLink;
    g.billboards = &billboardsLink;
    g.skins = &skinsLink;
    // Set here, ahead of the bosses: connectBosses() takes this slot only if it is still null.
    g.enemies = &links::enemiesLink();
    // Adverts go to the app's controller by default.
}

void connectPlayer() {
    auto& n = PlayerLinks::get();
    // The allies and bosses put their own functions into this same table, so this reset must come
    // before connectAllies() and connectBosses(), or their hooks would be lost.
    n = PlayerLinks{};
    // The state crosses the link as an int. Without a level session the hero is told GS_FIRST.
    n.gameState = [] { return ctrl() ? int(ctrl()->getStateGame()) : int(GS_FIRST); };
    n.mainPlayerBeKill = [](float delay) {
        if (ctrl()) ctrl()->mainPlayerBeKill(delay);
    };
    // The session can exist with no map loaded, so both are tested; either one missing counts as
    // an ordinary level.
    n.isLevelBoss = [] { return ctrl() && ctrl()->currMapData && ctrl()->currMapData->isLevelBoss; };
    n.currLevel = [] { return hub() ? hub()->CurrLevel : 0; };
    n.logEvent = [](std::string_view name) { analyticsLink.logEvent(name); };
    n.playSoundFx = [](std::string_view name) { soundLink.playSoundFx(name); };
    // Passes the group on as it is; no lookup by clip name takes part.
    n.playRandFx = [](TYPE_RAND_FX group) {
        if (auto* s = SoundManager::Instance()) s->playRandFx(group);
    };
    // Rescued allies do not exist yet: that slot stays empty. The bosses fill theirs.
}

void connectUi() {
    auto& u = UiLinks::get();
    // Also clears slots that are not assigned below, so the UI sees them in their default state.
    u = UiLinks{};
    // This and the following hub calls look the hub up when pressed, not now, and drop the request
    // when there is none.
    u.PlayGame = [](int level) {
        if (hub()) hub()->PlayGame(level);
    };
    u.PauseGame = [] {
        if (hub()) hub()->PauseGame();
    };
    u.ResumeGame = [] {
        if (hub()) hub()->ResumeGame();
    };
    u.Restart = [] {
        if (hub()) hub()->Restart();
    };
    u.OnRevival = [] {
        if (hub()) hub()->OnRevival();
    };
    u.TimeoutRevive = [] {
        if (hub()) hub()->TimeoutRevive();
    };
    u.BackMenu = [](bool showAd) {
        if (hub()) hub()->BackMenu(showAd);
    };
    u.NextLevel = [](int level) {
        if (hub()) hub()->NextLevel(level);
    };
    u.CurrLevel = [] { return hub() ? hub()->CurrLevel : 0; };
    // Without a hub the UI gets 32 as the last level, whereas the current level and the stars fall
    // back to 0.
    u.maxLevel = [] { return hub() ? hub()->maxLevel : 32; };
    u.star = [] { return hub() ? hub()->star : 0; };
    u.setStar = [](int s) {
        if (hub()) hub()->star = s;
    };
    // Called on the class, so it works without a hub as well.
    u.Getlevelrandom = [](int level) { return GameManager::Getlevelrandom(level); };
    u.showPromoGame = [](eng::SceneObject& tile) { showPromoTile(tile); };
    u.activatePopup = &activatePopup;

    u.gameState = [] { return ctrl() ? int(ctrl()->getStateGame()) : int(GS_FIRST); };
    u.isLevelBoss = [] { return ctrl() && ctrl()->currMapData && ctrl()->currMapData->isLevelBoss; };
    // The number of keys in the current map's list: with three entries in ListKeys it returns 3,
    // and with no session or no map 0.
    u.mapKeyCount = [] {
        return ctrl() && ctrl()->currMapData ? int(ctrl()->currMapData->ListKeys.size()) : 0;
    };
    u.TestNextLevel = [] {
        if (ctrl()) ctrl()->TestNextLevel();
    };
    u.TestBackLevel = [] {
        if (ctrl()) ctrl()->TestBackLevel();
    };
    u.winDoorSkinName = [] {
        // The door is reached through session, object manager and door, and each of them may be
        // absent; the result is then an empty name.
        ObjGameManager* objects = ctrl() ? ctrl()->objManager.get() : nullptr;
        return objects && objects->winDoorInMap ? objects->winDoorInMap->SkinName : std::string();
    };

    // These point at functions that find the hero or the camera themselves on each call, so they
    // can be bound even while neither exists.
    u.bindInput = &links::bindInput;
    u.clearInputs = &links::clearInputs;
    // The win pose is the player's own character, so one skeleton takes the skin.
    u.wearSkin = &links::wearSkin;

    u.SetOrthoSize = &links::setOrthoSize;
    u.logEvent = [](std::string_view name) { analyticsLink.logEvent(name); };
    u.touchMode = [] {
        eng::Engine* e = eng::Engine::current();
        // Without an engine or an input service the answer is false, so the UI behaves as if there
        // were no touch mode.
        eng::Input* in = e ? e->service<eng::Input>() : nullptr;
        return in && in->touchMode();
    };
}

}  // namespace

// The allies and bosses come after the first two steps, whose resets would otherwise erase what
// they add. The menu is shown last, when the UI's slots are already filled and its buttons have
// something to call.
void connectGameLinks() {
    connectGameplay();
    connectPlayer();
    connectUi();
    links::connectAllies();
    connectBosses();
    // The game opens on the main menu.
    screensLink.ShowMainScreen();
}

// PlayerLinks is emptied by disconnectHero(), which thereby also removes the hooks that the allies
// and bosses put into that table.
void disconnectGameLinks() {
    GameplayLinks::get() = GameplayLinks{};
    links::disconnectHero();
    links::disconnectAllies();
    disconnectBosses();
    UiLinks::get() = UiLinks{};
}

}  // namespace brick
