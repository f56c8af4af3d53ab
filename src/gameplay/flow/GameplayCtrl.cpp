/*
 * Runs one level at a time: StartGame loads the map and fills counters, enemies and items,
 * gameplay then reports kills, pickups and deaths, and the win or lose sequence passes the result
 * to GameManager. The state moves from GS_INITGAME to GS_PLAYING in the late frame step, and
 * pauses, adverts and the revive offer interrupt it. Delayed work goes through startLevelRoutine,
 * so that clearMapToNewGame can stop it before the next level. The flag levelEnded_ remembers a
 * result even while a pause covers GS_GAMEOVER.
 */
#include "gameplay/flow/GameplayCtrl.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelData.h"
#include "gameplay/flow/LevelManager.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/objects/ItemCoin.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/objects/ItemHealth.h"
#include "gameplay/objects/ItemSavePoint.h"

using orvex::sdk::GameRes;

namespace Drevak {

namespace {
GameplayLinks& links() {
    return GameplayLinks::get();
}
void fx(std::string_view clip) {
    if (auto* s = links().sound) s->playSoundFx(clip);
}
}  // namespace

void GameplayCtrl::describe(eng::Fields& f) {
    f("objManager", objManager);
}

void GameplayCtrl::onCreate() {
    if (instance_ && instance_.get() != this) {
        world().destroy(&object());
        return;
    }
    instance_ = this;
}

void GameplayCtrl::onDestroy() {
    // A destroyed duplicate leaves the reference to the first controller alone.
    if (instance_.get() == this) instance_.reset();
}

// Keeps one step of history and applies no rule of its own; the end of a pause or an advert goes
// through switchStateGame, which holds the guard.
void GameplayCtrl::setState(GAME_STATE s) {
    mPreviousStateGame = mStateGame;
    mStateGame = s;
}

void GameplayCtrl::switchStateGame(GAME_STATE state) {
    // A pause menu or an advert closed after the win, the loss or the clear must not bring
    // the level back to life.
    if (state == GS_PLAYING && (levelEnded_ || mStateGame == GS_GAMEOVER || mStateGame == GS_FIRST)) return;
    setState(state);
}

// GS_INITGAME lasts only until the next late frame step, so components that test for it must do so
// before then.
void GameplayCtrl::onLateFrame() {
    if (mStateGame == GS_INITGAME) {
        mPreviousStateGame = GS_INITGAME;
        mStateGame = GS_PLAYING;
    }
}

void GameplayCtrl::onFrame() {
    debugKeys();
}

// N raises the level reached, up to maxLevel, and B lowers it, down to 1; either key clears the
// level and starts the new one.
void GameplayCtrl::debugKeys() {
    eng::Engine* engine = eng::Engine::current();
    eng::Input* input = engine ? engine->service<eng::Input>() : nullptr;
    GameManager* gm = GameManager::Instance();
    if (!input || !gm) return;
    if (input->pressed(eng::Key::N) && GameRes::Level() < gm->maxLevel) {
        GameRes::setLevel(GameRes::Level() + 1);
        clearMapToNewGame();
        StartGame(GameRes::Level());
    } else if (input->pressed(eng::Key::B) && GameRes::Level() > 1) {
        GameRes::setLevel(GameRes::Level() - 1);
        clearMapToNewGame();
        StartGame(GameRes::Level());
    }
}

// Here the number is that of a map, not of a level: callers must first turn a level above maxLevel
// into its stored map, as PlayGame does.
bool GameplayCtrl::StartGame(int level) {
    if (auto* hero = links().hero) hero->SetParentPlayer(nullptr);
    if (currMapData) clearMapToNewGame();
    LevelData* data = LevelManager::getInstance().getLevelData(level);
    if (!data) {
        eng::log::error("map {} cannot be played; back to the menu", level);
        // Drops the record of the level just cleared, so that nothing reads it from the menu.
        // BackMenu clears once more, which leaves the state at GS_FIRST, and shows no advert.
        currMapData.reset();
        if (GameManager* gm = GameManager::Instance()) gm->BackMenu(false);
        return false;
    }
    currMapData = data;
    // Must run before the screens and the door are filled in, because it sets enemyCount.
    initMap();
    if (auto* s = links().sound) {
        s->playMusic(data->isLevelBoss ? "musicBgGameBoss" : "musicBgGameplay");
    }
    if (data->isLevelBoss && objManager && objManager->winDoorInMap)
        objManager->winDoorInMap->object().setActive(false);
    if (auto* screens = links().screens) {
        screens->ResetUI();
        screens->SetHeart(GameRes::Heart());
        screens->SetEnemyCount(enemyCount, 0);
        screens->ResetStarBar(data);
    }
    if (objManager && objManager->winDoorInMap) objManager->winDoorInMap->SetTextEneMyKill(enemyCount, 0);
    glm::vec3 start = data->playerPoint ? data->playerPoint->position() : glm::vec3(0);
    if (auto* cam = links().camera) {
        cam->CamOnStart(start);
        cam->SetOffset(0, 2, -10);
    }
    // The state is set last, once map, counters and camera are ready for the components that
    // consult it.
    levelEnded_ = false;
    setState(GS_INITGAME);
    return true;
}

// Resets what belongs to a single level, the checkpoint, coins and kills, before the hero is
// placed at the start point, or at the origin if the map has none.
void GameplayCtrl::initMap() {
    LevelData& data = *currMapData;
    currSavePoint.reset();
    coinEarned = 0;
    enemyCount = int(data.listEnemies.size());
    if (data.isLevelBoss) {
        if (objManager) objManager->initBoss(data.bossInGame);
        // In a boss level the bosses alone make up the count: one boss and five listed enemies
        // show 1, though the listed enemies are still set up below.
        enemyCount = int(data.bossInGame.size());
    }
    enemyKill = 0;
    data.InitAdmix();
    if (objManager) {
        objManager->initEnemy(data.listEnemies);
        objManager->initItemGame(data.listItems);
    }
    glm::vec3 start = data.playerPoint ? data.playerPoint->position() : glm::vec3(0);
    if (auto* hero = links().hero) hero->ResetCharacter(start);
    // Stored at the start, so that the menu shows this level's scenery on return.
    if (GameManager* gm = GameManager::Instance())
        if (gm->standingCtrl) gm->standingCtrl->SetIdTheme(int(data.typeThemes));
}

void GameplayCtrl::clearMapToNewGame() {
    setState(GS_FIRST);
    levelEnded_ = false;
    // The level's routines (delayed loss, end sequence, coin bursts and returns) end with it,
    // so that none lands in the next level or the menu.
    for (auto id : levelRoutines_)
        stop(id);
    levelRoutines_.clear();
    // Spawned objects are handed back while the map still exists; the map is destroyed last.
    if (objManager) {
        objManager->clearAllEnemy();
        objManager->clearAllItem();
        objManager->clearAllFx();
    }
    if (auto* b = links().billboards) b->freeAll();
    LevelManager::getInstance().DestroyMap();
}

// Plays the same map again: with maxLevel 32, level 40 takes the map stored for it, while level 12
// is map 12.
void GameplayCtrl::restartNewGame() {
    clearMapToNewGame();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    StartGame(gm->CurrLevel > gm->maxLevel ? GameManager::Getlevelrandom(gm->CurrLevel) : gm->CurrLevel);
}

void GameplayCtrl::OnStartPause() {
    setState(GS_PAUSEGAME);
    if (objManager) objManager->pauseAllEnemy();
    if (auto* hero = links().hero) hero->OnPause();
}

// After a result, the pause turns back into GS_GAMEOVER, switchStateGame then refuses play, and
// the method returns with enemies and hero still paused. Otherwise play resumes and both are
// released.
void GameplayCtrl::OnEndPause() {
    // A pause opened after the end hands back the ended state.
    if (levelEnded_ && mStateGame == GS_PAUSEGAME) setState(GS_GAMEOVER);
    switchStateGame(GS_PLAYING);
    if (mStateGame != GS_PLAYING) return;
    if (objManager) objManager->resumeAllEnemy();
    if (auto* hero = links().hero) hero->OnResume();
}

// Ids stay listed after their routines finish, so the clear also calls stop for routines that have
// ended.
void GameplayCtrl::startLevelRoutine(eng::Routine r) {
    levelRoutines_.push_back(start(std::move(r)));
}

// Counts the kill first, so that door and screen show the new number; the coins appear 1 unit
// above the enemy's position.
void GameplayCtrl::enemyBeKill(eng::SceneObject& enemy, bool hasCoin) {
    enemyKill += 1;
    if (hasCoin) createCoin(enemy.position() + glm::vec3(0, 1, 0));
    ItemDoor* door = objManager ? objManager->winDoorInMap.get() : nullptr;
    if (door) door->SetTextEneMyKill(enemyCount, enemyKill);
    if (auto* screens = links().screens) screens->SetEnemyCount(enemyCount, enemyKill);
    // The test for equality opens the door once, at the kill that completes the count; kills
    // beyond it do not open it again.
    if (enemyKill == enemyCount && door) door->OpenDoor();
}

void GameplayCtrl::freeEnemyBeKill(eng::SceneObject& enemy) {
    if (objManager) objManager->removeEnemy(&enemy);
}

void GameplayCtrl::DelayEnemy(eng::SceneObject& enemy) {
    startLevelRoutine(returnEnemyLater(&enemy, kEnemyReturnDelay));
}

// The enemy may be gone when the wait is over, so the reference is tested again before the return.
eng::Routine GameplayCtrl::returnEnemyLater(eng::Ref<eng::SceneObject> enemy, float delay) {
    co_await eng::seconds(delay);
    if (enemy && objManager) objManager->removeEnemy(enemy.get());
}

void GameplayCtrl::createCoin(glm::vec3 position) {
    // The range leaves out its upper end; the added 1 makes the largest drop of 6 possible, so n
    // runs from 0 to 6.
    int n = world().random().range(Constant::minCoinKillEnemy, Constant::maxCoinKillEnemy + 1);
    for (int i = 0; i < n; ++i)
        if (objManager) objManager->createCoin(position, eng::BodyType::Dynamic);
}

void GameplayCtrl::CreateCoinBoss(glm::vec3 position) {
    startLevelRoutine(coinBurst(position));
}

// The first coin waits 0 seconds, the second 0.005 and the thirtieth 0.145. The waits add up to
// 0.005 * 435, about 2.2 seconds, so the burst starts dense and thins out.
eng::Routine GameplayCtrl::coinBurst(glm::vec3 position) {
    float wait = 0;
    for (int i = 0; i < kBossCoins; ++i) {
        co_await eng::seconds(wait);
        wait += kBossCoinStep;
        if (objManager) objManager->createCoin(position, eng::BodyType::Dynamic);
    }
}

// Unlike in createCoin, maxCoin itself is left out: 5 and 8 give 5, 6 or 7 coins. When maxCoin is
// not above minCoin, exactly minCoin coins drop.
void GameplayCtrl::CreateCoinOnKillBoss(glm::vec3 position, int minCoin, int maxCoin) {
    int n = maxCoin > minCoin ? world().random().range(minCoin, maxCoin) : minCoin;
    for (int i = 0; i < n; ++i)
        if (objManager) objManager->createCoin(position, eng::BodyType::Dynamic);
}

// The value counts at once, even without a coin object; only the return of the object waits. The
// sum reaches the player's store through GameWin, so a lost level pays nothing here.
void GameplayCtrl::coinBeEat(ItemCoin* coin, int value) {
    coinEarned += value;
    if (coin) startLevelRoutine(returnItemLater(eng::Ref<BaseItem>(coin), kCoinReturnDelay));
}

eng::Routine GameplayCtrl::returnItemLater(eng::Ref<BaseItem> item, float delay) {
    co_await eng::seconds(delay);
    if (item && objManager) objManager->removeItem(item.get());
}

// Offers healing in exchange for a rewarded advert. The item is removed and the hero healed only
// on AD_REWARD_OK; without the reward the item stays in the level.
void GameplayCtrl::itemHealthBeEat(ItemHealth* item, float valPercent) {
    int level = GameManager::Instance() ? GameManager::Instance()->CurrLevel : 0;
    eng::Ref<ItemHealth> heal(item);
    eng::Ref<GameplayCtrl> self(this);
    // Sound comes back in any case, but enemies resume only if switchStateGame allowed play, so an
    // advert closed after the level's end does not set them moving.
    auto unpause = [self] {
        if (!self) return;
        if (auto* s = links().sound) s->enableSoundInAds(true);
        self->switchStateGame(GS_PLAYING);
        if (self->mStateGame == GS_PLAYING && self->objManager) self->objManager->resumeAllEnemy();
    };
    int shown = GameplayLinks::adverts().showGift(
        level, "eat_item_healing", [self, heal, valPercent, unpause](orvex::sdk::AD_State state) {
            // The advert can outlast this component or the item, so both are held as references
            // and tested when a report arrives.
            if (!self) return;
            switch (state) {
                case orvex::sdk::AD_SHOW:
                    if (auto* s = links().sound) s->enableSoundInAds(false);
                    break;
                case orvex::sdk::AD_REWARD_OK:
                    if (auto* a = links().analytics) a->logEvent("show_gift_eat_health");
                    fx("effItemHealthBeEat");
                    if (self->objManager && heal) self->objManager->removeItem(heal.get());
                    if (auto* hero = links().hero) hero->OnHealing(valPercent);
                    break;
                // An advert that fails to show would otherwise leave the level paused and muted.
                case orvex::sdk::AD_CLOSE:
                case orvex::sdk::AD_SHOW_FAIL:
                    unpause();
                    break;
                default:
                    break;
            }
        });
    // Only a result of 0 pauses the level; with any other value play simply goes on.
    if (shown != 0) return;
    if (auto* s = links().sound) s->enableSoundInAds(false);
    setState(GS_PAUSEGAME);
    if (objManager) objManager->pauseAllEnemy();
}

// The hero takes the weapon before the item is removed, so a name that points into the item's own
// text is still valid.
void GameplayCtrl::swordBeCollect(ItemWeapon* item, std::string_view weapon) {
    if (auto* hero = links().hero) hero->EquipWeapon(weapon);
    if (objManager && item) objManager->removeItem(item);
}

void GameplayCtrl::setFxExplode(const eng::SceneObject& at) {
    if (objManager) objManager->createFxExplode(at);
}

void GameplayCtrl::setFxStar(const eng::SceneObject& at) {
    if (objManager) objManager->createFxStar(at);
}

void GameplayCtrl::setNewCheckPoint(ItemSavePoint* savePoint) {
    currSavePoint = savePoint;
}

void GameplayCtrl::initFirst() {
    currSavePoint.reset();
}

// During the delay the state does not change, so a win can still come first; onGameLose then finds
// the level ended and does nothing.
void GameplayCtrl::mainPlayerBeKill(float delay) {
    if (auto* screens = links().screens) screens->setItemVisible(false);
    if (delay > 0)
        startLevelRoutine(loseAfter(delay));
    else
        onGameLose();
}

eng::Routine GameplayCtrl::loseAfter(float delay) {
    co_await eng::seconds(delay);
    onGameLose();
}

void GameplayCtrl::onGameLose() {
    // The first result stands. The flag is tested too, because a pause opened after the end
    // replaces GS_GAMEOVER in the state.
    if (mStateGame == GS_GAMEOVER || levelEnded_) return;
    setState(GS_GAMEOVER);
    levelEnded_ = true;
    if (objManager) objManager->pauseAllEnemy();
    if (auto* s = links().sound) {
        s->playSoundFx("effLose");
        s->musicWait(s->clipLength("effLose"));
    }
    startLevelRoutine(endSequence(kLoseDelay, false));
}

void GameplayCtrl::onGameWin() {
    if (mStateGame == GS_GAMEOVER || levelEnded_) return;
    setState(GS_GAMEOVER);
    levelEnded_ = true;
    if (auto* s = links().sound) {
        s->playSoundFx("effWin");
        s->musicWait(s->clipLength("effWin"));
    }
    startLevelRoutine(endSequence(kWinDelay, true));
}

// A win takes 0.2 + 0.5 + 0.25 + 3.0 = 3.95 seconds until GameManager hears of it, a loss 2
// seconds. Hero, door and manager are looked up after each wait, since they may have gone in the
// meantime.
eng::Routine GameplayCtrl::endSequence(float delay, bool win) {
    if (win) {
        if (auto* cam = links().camera) cam->CamOnWin();
        co_await eng::seconds(0.2);
        ActionRescue();
        co_await eng::seconds(0.5);
        if (objManager && objManager->winDoorInMap) objManager->winDoorInMap->BreakDoor();
        co_await eng::seconds(0.25);
        ActionWin();
        co_await eng::seconds(delay);
        // Read only now, so coins taken while the win sequence ran are paid out as well.
        if (GameManager* gm = GameManager::Instance()) gm->GameWin(coinEarned);
    } else {
        if (auto* cam = links().camera) cam->CamOnLose();
        co_await eng::seconds(delay);
        if (GameManager* gm = GameManager::Instance()) gm->GameLose();
    }
}

void GameplayCtrl::ActionRescue() {
    if (auto* hero = links().hero) hero->AnimRescue();
}

// The range gives 1 to 10. The hero's first pose has no number in its name: 1 plays "1_/Happy", 4
// plays "1_/Happy 4".
void GameplayCtrl::ActionWin() {
    int n = world().random().range(1, 11);
    std::string pose = n == 1 ? std::string("1_/Happy") : fmt::format("1_/Happy {}", n);
    if (auto* hero = links().hero) hero->AnimOnWin(pose);
    if (objManager && objManager->winDoorInMap)
        objManager->winDoorInMap->AnimRescue(fmt::format("1_/Happy {}", n));
}

// Holds the level while the revive popup is open. OnRevival in GameManager answers with
// handleSecondChance, and TimeoutRevive ends the level through onGameLose.
void GameplayCtrl::onRevive() {
    setState(GS_WAIT_REVIVE);
    if (objManager) objManager->pauseAllEnemy();
    if (GameManager* gm = GameManager::Instance()) gm->SecondChange();
}

void GameplayCtrl::handleSecondChance() {
    setState(GS_PLAYING);
    fx("effRevive");
    if (objManager) objManager->resumeAllEnemy();
    mainPlayerRevive();
}

// The hero returns at the last checkpoint, else at the map's start point, else at the origin.
// Kills and coins keep their counts, since initMap does not run again.
void GameplayCtrl::mainPlayerRevive() {
    if (auto* screens = links().screens) screens->ResetUI();
    glm::vec3 at = currSavePoint                             ? currSavePoint->getPosReborn()
                   : currMapData && currMapData->playerPoint ? currMapData->playerPoint->position()
                                                             : glm::vec3(0);
    if (auto* hero = links().hero) hero->ResetCharacter(at);
}

void GameplayCtrl::TestNextLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->CurrLevel == GameRes::Level()) {
        GameRes::setLevel(GameRes::Level() + 1);
        gm->CurrLevel = GameRes::Level();
        if (gm->CurrLevel >= gm->maxLevel) {
            // The upper end is left out: with maxLevel 32 the map is one from 1 to 31. It is
            // stored under the new level before CurrLevel takes the map's number.
            int map = world().random().range(1, gm->maxLevel);
            GameManager::setLevelTempId(map);
            GameManager::SetlevelRandom(gm->CurrLevel, map);
            gm->CurrLevel = map;
        }
    } else {
        gm->CurrLevel += 1;
    }
    clearMapToNewGame();
    StartGame(gm->CurrLevel);
}

// Steps back no further than level 1 and leaves the level reached as it is.
void GameplayCtrl::TestBackLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->CurrLevel <= 1) return;
    gm->CurrLevel -= 1;
    clearMapToNewGame();
    StartGame(gm->CurrLevel);
}

}  // namespace Drevak
