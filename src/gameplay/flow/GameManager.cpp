/*
 * Restart and NextLevel both end in PlayGame, which picks the map, hides the menu scenery and
 * hands over to GameplayCtrl. The level controller reports back through GameWin, GameLose and
 * SecondChange, while pause and revive answers are passed on to it. Each random draw writes the
 * remaining bag and the level's map to the preference store together, and onCreate reads the bag
 * back. StandingCtrl shows the scenery for the theme that GameplayCtrl stores when a level starts.
 */
#include "gameplay/flow/GameManager.h"

#include <fmt/format.h>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"

using orvex::sdk::GameRes;
using orvex::sdk::PlayerPrefsBase;

namespace Drevak {

namespace {
GameplayLinks& links() {
    return GameplayLinks::get();
}
void logEvent(const std::string& name) {
    if (auto* a = links().analytics) a->logEvent(name);
}
/// "Level_007_play": at least three digits, longer numbers kept whole.
std::string levelEvent(int level, std::string_view what) {
    return fmt::format("Level_{:03}_{}", level, what);
}
}  // namespace

void GameManager::describe(eng::Fields& f) {
    f("standingCtrl", standingCtrl);
    f("maxLevel", maxLevel);
    f("TotalLevel", TotalLevel);
}

// Gives the map that the last draw stored for this level, or 1 when none was ever stored.
int GameManager::Getlevelrandom(int level) {
    return PlayerPrefsBase::Instance().getInt(fmt::format("current_level_random{}", level), 1);
}
void GameManager::SetlevelRandom(int level, int map) {
    PlayerPrefsBase::Instance().setInt(fmt::format("current_level_random{}", level), map);
}
// The value is 2 until one is first stored; the sword counter below starts the same way.
int GameManager::FreeSkinItem() {
    return PlayerPrefsBase::Instance().getInt("FreeSkinItem", 2);
}
void GameManager::setFreeSkinItem(int v) {
    PlayerPrefsBase::Instance().setInt("FreeSkinItem", v);
}
int GameManager::FreeSwordItem() {
    return PlayerPrefsBase::Instance().getInt("FreeSwordItem", 2);
}
void GameManager::setFreeSwordItem(int v) {
    PlayerPrefsBase::Instance().setInt("FreeSwordItem", v);
}
int GameManager::levelTempId() {
    return PlayerPrefsBase::Instance().getInt("level_temp_id", 1);
}
void GameManager::setLevelTempId(int v) {
    PlayerPrefsBase::Instance().setInt("level_temp_id", v);
}

// The first manager keeps the instance; a later one destroys its own object and returns before it
// reads the bag.
void GameManager::onCreate() {
    if (instance_ && instance_.get() != this) {
        world().destroy(&object());
        return;
    }
    instance_ = this;
    // An empty text leaves the bag empty, and ranlevelOver fills it at the next draw.
    readBag(PlayerPrefsBase::Instance().getString("mem_slv_ran", ""));
    levelLoad = 0;
}

// With TotalLevel 32, "10,7,12x,31" leaves 10 and 31 in the bag: 7 lies below kFirstBagMap and
// "12x" is not a number up to its end. A trailing comma makes an empty last part, which is dropped
// with a warning as well.
void GameManager::readBag(std::string_view text) {
    listLvRan.clear();
    size_t pos = 0;
    while (pos <= text.size() && !text.empty()) {
        size_t comma = text.find(',', pos);
        std::string_view part =
            text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        int map = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), map);
        // A damaged store must not put a map into the bag that the bag never holds.
        if (ec == std::errc() && end == part.data() + part.size() && map >= kFirstBagMap && map <= TotalLevel)
            listLvRan.push_back(map);
        else
            eng::log::warn("mem_slv_ran: \"{}\" is no map of the bag; dropped", part);
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
}

void GameManager::onDestroy() {
    // A duplicate that destroys itself must not clear the reference to the first manager.
    if (instance_.get() == this) instance_.reset();
}

void GameManager::onStart() {
    world().setTargetFrameRate(60);
    if (auto* s = links().sound) s->playMusic("musicBgMenu");
    invoke("LoadAds", 2.0f, [this] { LoadAds(); });
}

void GameManager::LoadAds() {
    AdsLink& ads = GameplayLinks::adverts();
    ads.loadFull4ThisTurn(GameRes::Level());
    ads.loadGift4ThisTurn(GameRes::Level());
    ads.showBannerTop();
}

void GameManager::gate(std::string_view where, int level, std::function<void()> then) {
    // Both the advert's callback and the code after showFull can run the step, so they share one
    // function object, and whichever comes first empties it.
    auto shared = std::make_shared<std::function<void()>>(std::move(then));
    eng::Ref<GameManager> self(this);
    bool shown = GameplayLinks::adverts().showFull(level, where, [self, shared](orvex::sdk::AD_State s) {
        // If the manager is gone by now, the step is dropped; advert states other than close and
        // failure leave it waiting.
        if (!self || !*shared) return;
        if (s == orvex::sdk::AD_CLOSE || s == orvex::sdk::AD_SHOW_FAIL) {
            // Emptied before the call, so that a second report, even one that arrives from inside
            // the step, finds nothing to run.
            auto fn = std::move(*shared);
            *shared = nullptr;
            fn();
        }
    });
    // A failure reported during showFull itself has already run the step; the second test keeps it
    // from running twice.
    if (!shown && *shared) {
        auto fn = std::move(*shared);
        *shared = nullptr;
        fn();
    }
}

void GameManager::PlayGame(int level) {
    eng::log::debug("aaa 33= levelhaha={}", level);
    // No caller passes 0 or less; such a request plays the level reached.
    if (level <= 0) level = GameRes::Level();
    CurrLevel = level;
    int map = level;
    // Until this run has drawn a map, a level above maxLevel gets a fresh draw; after that the
    // stored map is used. With maxLevel 32, level 40 and a stored 17, StartGame receives 17 while
    // CurrLevel stays 40.
    if (map > maxLevel) {
        if (levelLoad <= 0) ranlevelOver(CurrLevel);
        map = Getlevelrandom(CurrLevel);
        eng::log::debug("aaa 2= levelLoad={}, level={}", levelLoad, level);
        eng::log::debug("get level {}value = {}", CurrLevel, map);
    }
    logEvent(levelEvent(CurrLevel, "play"));
    // Must come before StartGame: when the map cannot be played, StartGame goes back through
    // BackMenu, which shows the scenery again, and a later hide would take it away.
    if (standingCtrl) standingCtrl->HideStanding();
    // After a failed start the menu is already open, so no advert follows.
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance())
        if (!ctrl->StartGame(map)) return;
    GameplayLinks::adverts().showFull(GameRes::Level(), "play_game", nullptr);
}

void GameManager::Restart() {
    logEvent(levelEvent(CurrLevel, "restart"));
    eng::Ref<GameManager> self(this);
    gate("restart_game", GameRes::Level() - 1, [self] {
        if (self) self->PlayGame(self->CurrLevel);
    });
}

// GameWin has already raised the level reached: after a first win of level 5 it is 6, so 5 leads
// to 6. A replayed level 3 leads to 4. Only a level still equal to the one reached is played
// again.
void GameManager::NextLevel(int currentLevel) {
    PlayGame(currentLevel != GameRes::Level() ? currentLevel + 1 : currentLevel);
}

void GameManager::BackMenu(bool isShow) {
    if (auto* s = links().sound) s->playMusic("musicBgMenu");
    if (standingCtrl) standingCtrl->ShowStanding(GameRes::Theme());
    // The hero leaves its parent before the level is cleared, so that it does not hang under a map
    // object while the map is destroyed.
    if (auto* hero = links().hero) {
        hero->SetParentPlayer(nullptr);
        hero->ResetCharacter(glm::vec3(0));
    }
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->clearMapToNewGame();
    if (auto* cam = links().camera) cam->CameraOnMain(glm::vec3(0));
    if (auto* screens = links().screens) screens->ShowMainScreen();
    if (isShow) GameplayLinks::adverts().showFull(GameRes::Level(), "back_menu", nullptr);
}

void GameManager::PauseGame() {
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->OnStartPause();
}

void GameManager::ResumeGame() {
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->OnEndPause();
}

void GameManager::GameWin(int coinEarned) {
    eng::log::debug("lllll{} {}", CurrLevel, GameRes::Level());
    // Only a win at the level reached moves progress on; a replay of an earlier level does not.
    // The map for the new level is drawn here already, even while PlayGame still plays authored
    // maps and does not look at it.
    if (CurrLevel == GameRes::Level()) {
        GameRes::setLevel(GameRes::Level() + 1);
        ranlevelOver(GameRes::Level());
    }
    logEvent(fmt::format("win_level{}", GameRes::Level()));
    // Progress is stored before the advert, whereas the coins and the popup wait until it closes
    // or fails.
    gate("win_level", GameRes::Level() - 1, [coinEarned] {
        if (DataManager* data = DataManager::Instance()) data->AddCoin(coinEarned, 0, "finish_level");
        if (auto* screens = links().screens) screens->ShowWinPopup(coinEarned);
    });
}

void GameManager::GameLose() {
    logEvent(levelEvent(CurrLevel, "lose"));
    gate("lose_level", GameRes::Level() - 1, [] {
        if (auto* screens = links().screens) screens->ShowLosePopup();
    });
}

void GameManager::SecondChange() {
    if (auto* screens = links().screens) screens->ShowRevivePopup();
}

void GameManager::OnRevival() {
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->handleSecondChance();
}

void GameManager::TimeoutRevive() {
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->onGameLose();
}

// Takes a random map out of the bag, so that none repeats until the bag runs empty and is
// refilled. With TotalLevel 32 a refill holds 23 maps, 10 to 32, and the index runs from 0 to 22.
void GameManager::ranlevelOver(int level) {
    if (listLvRan.empty())
        for (int m = kFirstBagMap; m <= TotalLevel; ++m)
            listLvRan.push_back(m);
    int i = world().random().range(0, int(listLvRan.size()));
    levelLoad = listLvRan[size_t(i)];
    listLvRan.erase(listLvRan.begin() + i);
    eng::log::debug("aaa = {}", levelLoad);
    eng::log::debug("aaa = levelLoad={}, n={}", levelLoad, i);
    saveListLvRan(level);
}

// Joins the bag in the form that readBag expects, such as "10,12,31". The drawn map has already
// left the bag, so a later run cannot draw it again before the refill.
void GameManager::saveListLvRan(int level) {
    std::string text;
    for (size_t i = 0; i < listLvRan.size(); ++i)
        text += (i ? "," : "") + std::to_string(listLvRan[i]);
    auto& prefs = PlayerPrefsBase::Instance();
    prefs.setString("mem_slv_ran", text);
    prefs.setInt(fmt::format("mem_lv_load{}", level), levelLoad);
    SetlevelRandom(level, levelLoad);
}

void StandingCtrl::describe(eng::Fields& f) {
    f("StandingThemes", StandingThemes);
    f("StandingAnchor", StandingAnchor);
}

void StandingCtrl::onCreate() {
    StandingAnchor = &object();
    ShowStanding(GameRes::Theme());
}

// An index without a template changes nothing, and the current scenery stays as it is.
void StandingCtrl::ShowStanding(int idTheme) {
    if (idTheme < 0 || idTheme >= int(StandingThemes.size())) return;
    copies_.resize(StandingThemes.size());
    auto& copy = copies_[size_t(idTheme)];
    // A copy that could not be made stays null, so the next request for this theme tries again.
    if (!copy) {
        eng::LoadErrors errors;
        copy = eng::Loader::instantiate(world(), StandingThemes[size_t(idTheme)], "", StandingAnchor.get(),
                                        errors);
        for (auto& l : errors.lines)
            eng::log::error("{}", l);
    }
    // The old scenery is hidden, not destroyed, so that a return to its theme reuses the copy.
    if (CurrentStanding && CurrentStanding != copy) CurrentStanding->setActive(false);
    CurrentStanding = copy;
    if (CurrentStanding) CurrentStanding->setActive(true);
}

void StandingCtrl::HideStanding() {
    if (CurrentStanding) CurrentStanding->setActive(false);
}

// Only stores the theme; the scenery follows at the next ShowStanding, for example from BackMenu.
// Values outside 0 to 3 keep the stored theme.
void StandingCtrl::SetIdTheme(int typeThemes) {
    if (typeThemes >= 0 && typeThemes <= 3) GameRes::setTheme(typeThemes);
}

}  // namespace Drevak
