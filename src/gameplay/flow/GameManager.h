#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Drevak {

class StandingCtrl;

/// The game hub between the menus and the level controller: turns a level number into a map
/// number, starts, restarts and leaves levels, advances the level reached after a win,
/// pays out a level's coins, opens the end popups behind an interstitial, and logs the
/// level events. Levels above `maxLevel` play maps drawn from the random map bag, the
/// maps 10 to `TotalLevel` in a shuffled order kept in the preference store.
class GameManager final : public eng::Component {
public:
    static GameManager* Instance() { return instance_.get(); }

    eng::Ref<StandingCtrl> standingCtrl;
    int maxLevel = 32;           ///< last authored level
    int CurrLevel = 0;           ///< level being played
    int star = 0;                ///< stars taken in the current level
    int TotalLevel = 32;         ///< highest map of the bag
    int levelLoad = 0;           ///< last map drawn in this run
    std::vector<int> listLvRan;  ///< the bag: maps not yet drawn

    static constexpr int kFirstBagMap = 10;

    void describe(eng::Fields& f) override;

    static int Getlevelrandom(int level);
    static void SetlevelRandom(int level, int map);
    static int FreeSkinItem();
    static void setFreeSkinItem(int v);
    static int FreeSwordItem();
    static void setFreeSwordItem(int v);
    static int levelTempId();
    static void setLevelTempId(int v);

    void PlayGame(int level);
    void Restart();
    void NextLevel(int currentLevel);
    void BackMenu(bool isShow);
    void PauseGame();
    void ResumeGame();
    void GameWin(int coinEarned);
    void GameLose();
    void SecondChange();
    void OnRevival();
    void TimeoutRevive();
    /// Draws the next map from the bag for level L and stores it.
    void ranlevelOver(int level);
    void LoadAds();
    /// Reads the bag from its text: decimal map numbers joined by ","; anything that is
    /// not a map number of the bag is dropped.
    void readBag(std::string_view text);

private:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void saveListLvRan(int level);
    /// Runs `then` behind an interstitial: at once when none shows, else at its close or failure.
    void gate(std::string_view where, int level, std::function<void()> then);

    static inline eng::Ref<GameManager> instance_;
};

/// The menu scenery: the standing platform of the theme of the last level started.
class StandingCtrl final : public eng::Component {
public:
    std::vector<std::string> StandingThemes;  ///< template paths, by TypeThemes
    eng::Ref<eng::SceneObject> StandingAnchor;
    eng::Ref<eng::SceneObject> CurrentStanding;

    void describe(eng::Fields& f) override;
    void ShowStanding(int idTheme);
    void HideStanding();
    void SetIdTheme(int typeThemes);

private:
    void onCreate() override;
    std::vector<eng::Ref<eng::SceneObject>> copies_;  ///< one per theme, made on first request
};

}  // namespace Drevak
