#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/save/ResourceReporter.h"
#include "foundation/util/Event.h"

namespace orvex::sdk {

/// The player's progress that the SDK also reads: level reached, scenery theme, hearts,
/// and the gold and crystal resources. Every value lives in the preference store and is
/// read from it on each access. Usable before any scene object exists.
class GameRes {
public:
    /// "game_res_level", default 1: the newest level the player may play.
    static int Level();
    static void setLevel(int v);
    /// "game_res_theme", default 0: the scenery theme of the last started level.
    static int Theme();
    static void setTheme(int v);
    /// "game_res_heart", default 4; changed only through AddHeart.
    static int Heart();
    /// "game_res_gold", default 0.
    static int Gold();
    static void setGold(int v);
    /// "game_res_crystal", default 0; changed only through AddCrystal.
    static int Crystal();
    /// "game_res_magnet", default 0.
    static int Magnet();
    /// "game_res_firstbuilding", "game_res_firstSpin_2", "game_res_firstswitch",
    /// "game_res_isman": default 0.
    static int FirstBuilding();
    static void setFirstBuilding(int v);
    static int FirstSpin2();
    static void setFirstSpin2(int v);
    static int FirstSwitch();
    static void setFirstSwitch(int v);
    static int IsMan();
    static void setIsMan(int v);

    /// Raised by a gold add before it stores: (old gold, new gold, delay 0).
    static Drevak::Event<int, int, float>& OnAddGold();

    /// Adds hearts (negative: spends). With isLog the change is reported to attribution
    /// and the event-log server. A result below 0 stores 0 and answers false.
    /// With delayTime > 0 the add runs after that many seconds of game time (standing
    /// still while game time is frozen); the answer is then whether it would pass now,
    /// so that a spend the store will floor at 0 is not reported as done.
    static bool AddHeart(int heart, std::string_view desUpdate, bool isLog, float delayTime);
    static bool AddGold(int gold, std::string_view desUpdate, bool isLog, float delayTime);
    static bool AddCrystal(int crystal, std::string_view desUpdate, bool isLog, float delayTime);
    /// Whether the current value plus the change would be 0 or more.
    static bool isAddHeart(int heart);
    static bool isAddGold(int gold);
    static bool isAddCrystal(int crystal);

    /// The play timer of a level: start and end in epoch milliseconds (start 0: no level
    /// timed), and the seconds played, which the SDK's frame step adds to while timing.
    static int64_t& timeStartGame();
    static int64_t& timeEndGame();
    static float& duarationPlayLv();
    /// Starts timing now: start = now, end = 0, duration = 0.
    static void startLevel();
    /// end = now when a level is being timed, else 0.
    static void endLevel();

    /// Installs (or, with null, removes) the reporter of resource changes. It must stay
    /// alive until removed; it is forgotten when the app ends.
    static void setReporter(ResourceReporter* reporter);
};

}  // namespace orvex::sdk
