#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "gameplay/flow/Constant.h"

namespace Drevak {

class BaseItem;
class ItemCoin;
class ItemHealth;
class ItemSavePoint;
class ItemWeapon;
class LevelData;
class ObjGameManager;

/// The level controller: starts and clears a level, owns the GAME_STATE that gameplay
/// consults, counts kills and coins, remembers the last checkpoint, runs the heal offer
/// and the timed win and lose sequences, and hands the result to GameManager. The first
/// one made is the instance; a later one destroys its own object.
class GameplayCtrl final : public eng::Component {
public:
    static GameplayCtrl* Instance() { return instance_.get(); }

    eng::Ref<ObjGameManager> objManager;
    eng::Ref<LevelData> currMapData;        ///< the loaded map's record; stale once cleared
    eng::Ref<ItemSavePoint> currSavePoint;  ///< last checkpoint lit in this level
    int coinEarned = 0;
    int enemyCount = 0;
    int enemyKill = 0;

    void describe(eng::Fields& f) override;

    GAME_STATE getStateGame() const { return mStateGame; }
    GAME_STATE getPreviousStateGame() const { return mPreviousStateGame; }

    /// Starts the map with this number. A map that is missing or broken is logged and the
    /// game goes back to the menu, with the progress untouched; returns false then.
    bool StartGame(int level);
    /// Ends the level: every spawned object back to the pool, the level's routines
    /// stopped, billboards freed, the map destroyed.
    void clearMapToNewGame();
    void restartNewGame();
    void OnStartPause();
    void OnEndPause();
    /// Sets the state. Play is not resumed once the level has ended or been cleared.
    void switchStateGame(GAME_STATE state);

    void enemyBeKill(eng::SceneObject& enemy, bool hasCoin);
    void freeEnemyBeKill(eng::SceneObject& enemy);
    void DelayEnemy(eng::SceneObject& enemy);
    void createCoin(glm::vec3 position);
    void CreateCoinBoss(glm::vec3 position);
    void CreateCoinOnKillBoss(glm::vec3 position, int minCoin, int maxCoin);
    void coinBeEat(ItemCoin* coin, int value);
    void itemHealthBeEat(ItemHealth* item, float valPercent);
    void swordBeCollect(ItemWeapon* item, std::string_view weapon);
    void setFxExplode(const eng::SceneObject& at);
    void setFxStar(const eng::SceneObject& at);
    void setNewCheckPoint(ItemSavePoint* savePoint);
    void itemStarBeEat() {}

    void mainPlayerBeKill(float delay);
    void onGameWin();
    void onGameLose();
    void onRevive();
    void handleSecondChance();
    void handleTimeOutRevive() { onGameLose(); }
    void initFirst();
    void handleStateInitGame() { switchStateGame(GS_PLAYING); }

    void TestNextLevel();
    void TestBackLevel();

    static constexpr float kCoinReturnDelay = 1.5f;  ///< seconds a taken coin shows its value
    static constexpr float kEnemyReturnDelay = 3.0f;
    static constexpr int kBossCoins = 30;
    static constexpr float kBossCoinStep = 0.005f;  ///< each boss coin waits this much longer
    static constexpr float kWinDelay = 3.0f;
    static constexpr float kLoseDelay = 2.0f;

private:
    void onCreate() override;
    void onStart() override { initFirst(); }
    void onFrame() override;
    void onLateFrame() override;
    void onDestroy() override;

    void setState(GAME_STATE s);
    void initMap();
    void ActionRescue();
    void ActionWin();
    void mainPlayerRevive();
    /// Starts a routine that belongs to the current level and ends with it.
    void startLevelRoutine(eng::Routine r);
    eng::Routine loseAfter(float delay);
    eng::Routine endSequence(float delay, bool win);
    eng::Routine coinBurst(glm::vec3 position);
    eng::Routine returnItemLater(eng::Ref<BaseItem> item, float delay);
    eng::Routine returnEnemyLater(eng::Ref<eng::SceneObject> enemy, float delay);
    void debugKeys();

    GAME_STATE mStateGame = GS_FIRST;
    GAME_STATE mPreviousStateGame = GS_FIRST;
    std::vector<eng::RoutineId> levelRoutines_;
    bool levelEnded_ = false;  ///< won or lost: no pause, advert or second result brings it back
    static inline eng::Ref<GameplayCtrl> instance_;
};

}  // namespace Drevak
