/*
 * Reads and writes the SDK-side progress values through PlayerPrefsBase, and funnels heart, gold
 * and crystal changes through one shared path. The public Add methods choose a Resource and call
 * add, which runs addNow at once or posts it for later; addNow computes the result, raises the
 * gold event, reports and finally stores. The event, the level timer and the reporter pointer sit
 * in GameResState and are not written to the store.
 */
#include "foundation/save/GameRes.h"

#include <string>

#include "engine/Engine.h"
#include "foundation/save/ClampedAdd.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AppState.h"
#include "foundation/util/RoutineHost.h"
#include "foundation/util/SdkUtil.h"

namespace orvex::sdk {
namespace {
struct GameResState : eng::Service {
    Drevak::Event<int, int, float> onAddGold;
    int64_t timeStartGame = 0, timeEndGame = 0;
    float duarationPlayLv = 0;
    ResourceReporter* reporter = nullptr;
};
GameResState& state() {
    return Drevak::appState<GameResState>();
}

int get(const char* key, int def) {
    return PlayerPrefsBase::Instance().getInt(key, def);
}
void set(const char* key, int v) {
    PlayerPrefsBase::Instance().setInt(key, v);
}

/// One kind of resource: its key and default, its name in reports and its item id on the
/// server.
struct Resource {
    // The key is what saved games are found by, while name and itemId go only into reports.
    const char* key;
    int def;
    const char* name;
    int itemId;
    int value() const { return get(key, def); }
};
constexpr Resource kHeart{"game_res_heart", 4, "heart", 3};
constexpr Resource kGold{"game_res_gold", 0, "gold", 1};
constexpr Resource kCrystal{"game_res_crystal", 0, "crystal", 2};

// Summed in 64 bits so that a large gain cannot overflow. Only the lower bound is tested: a gain
// beyond the int range passes and is later held at the maximum by clampedAdd.
bool canAdd(const Resource& r, int amount) {
    return int64_t(r.value()) + amount >= 0;
}

// With 4 hearts and amount -6 the sum is -2, so 0 is stored, the reported change is -4 and the
// answer is false. With amount -4 the result is also 0, but the answer is true.
bool addNow(const Resource& r, int amount, const std::string& des, bool isLog) {
    int before = r.value();
    bool ok = int64_t(before) + amount >= 0;
    int after = ok ? Drevak::clampedAdd(before, amount) : 0;
    // Reports and the event carry the change that is stored: an overspend floors at 0.
    int change = int(int64_t(after) - before);
    // Gold is recognised by address, so callers must pass the kGold constant itself and not a
    // copy. During the event Gold() still returns the old value.
    if (&r == &kGold) state().onAddGold.raise(before, after, 0);
    if (isLog) {
        if (ResourceReporter* rep = state().reporter) {
            // The direction follows the requested amount, so a change of 0 is reported as a spend.
            bool gain = amount > 0;
            rep->LogEvent(gain ? ResourceAttribution::ResGet : ResourceAttribution::ResSpend,
                          {{r.name, std::to_string(change)}, {"des", des}});
            rep->logResource(GameRes::Level(), gain ? "source" : "sink", r.name, r.itemId, r.name, change,
                             before, after, des);
        }
    }
    set(r.key, after);
    return ok;
}

// The description is copied into a string because the caller's view may not outlive the delay.
// Capturing r by reference is possible since the Resource constants live as long as the program.
bool add(const Resource& r, int amount, std::string_view desUpdate, bool isLog, float delayTime) {
    std::string des(desUpdate);
    if (delayTime > 0) {
        Drevak::RoutineHost::post([&r, amount, des, isLog, delayTime] {
            return Drevak::RoutineHost::after(delayTime,
                                              [&r, amount, des, isLog] { addNow(r, amount, des, isLog); });
        });
        // Judged on the value of this moment; addNow tests again when the delay is over, and its
        // answer then goes nowhere.
        return canAdd(r, amount);
    }
    return addNow(r, amount, des, isLog);
}
}  // namespace

int GameRes::Level() {
    return get("game_res_level", 1);
}
void GameRes::setLevel(int v) {
    set("game_res_level", v);
}
int GameRes::Theme() {
    return get("game_res_theme", 0);
}
void GameRes::setTheme(int v) {
    set("game_res_theme", v);
}
int GameRes::Heart() {
    return kHeart.value();
}
int GameRes::Gold() {
    return kGold.value();
}
// Stores the value directly, with no event, report or lower bound; AddGold is the path that has
// them.
void GameRes::setGold(int v) {
    set(kGold.key, v);
}
int GameRes::Crystal() {
    return kCrystal.value();
}
int GameRes::Magnet() {
    return get("game_res_magnet", 0);
}
int GameRes::FirstBuilding() {
    return get("game_res_firstbuilding", 0);
}
void GameRes::setFirstBuilding(int v) {
    set("game_res_firstbuilding", v);
}
int GameRes::FirstSpin2() {
    return get("game_res_firstSpin_2", 0);
}
void GameRes::setFirstSpin2(int v) {
    set("game_res_firstSpin_2", v);
}
int GameRes::FirstSwitch() {
    return get("game_res_firstswitch", 0);
}
void GameRes::setFirstSwitch(int v) {
    set("game_res_firstswitch", v);
}
int GameRes::IsMan() {
    return get("game_res_isman", 0);
}
void GameRes::setIsMan(int v) {
    set("game_res_isman", v);
}

Drevak::Event<int, int, float>& GameRes::OnAddGold() {
    return state().onAddGold;
}

bool GameRes::AddHeart(int heart, std::string_view d, bool isLog, float delay) {
    return add(kHeart, heart, d, isLog, delay);
}
bool GameRes::AddGold(int gold, std::string_view d, bool isLog, float delay) {
    return add(kGold, gold, d, isLog, delay);
}
bool GameRes::AddCrystal(int crystal, std::string_view d, bool isLog, float delay) {
    return add(kCrystal, crystal, d, isLog, delay);
}
// Takes the same signed amount as AddHeart and changes nothing: with 4 hearts, -4 passes and -5
// does not.
bool GameRes::isAddHeart(int heart) {
    return canAdd(kHeart, heart);
}
bool GameRes::isAddGold(int gold) {
    return canAdd(kGold, gold);
}
bool GameRes::isAddCrystal(int crystal) {
    return canAdd(kCrystal, crystal);
}

// Returns a reference into the shared state, as the next two do, so that a caller can write the
// timer through it.
int64_t& GameRes::timeStartGame() {
    return state().timeStartGame;
}
int64_t& GameRes::timeEndGame() {
    return state().timeEndGame;
}
float& GameRes::duarationPlayLv() {
    return state().duarationPlayLv;
}

void GameRes::startLevel() {
    state().timeStartGame = SdkUtil::systemCurrentMiliseconds();
    state().timeEndGame = 0;
    state().duarationPlayLv = 0;
}

// The start time is left as it is, so calling this again moves the end to the later moment.
void GameRes::endLevel() {
    state().timeEndGame = state().timeStartGame >= 1 ? SdkUtil::systemCurrentMiliseconds() : 0;
}

// Only the pointer is kept; ownership stays with the caller.
void GameRes::setReporter(ResourceReporter* reporter) {
    state().reporter = reporter;
}

}  // namespace orvex::sdk
