/*
 * Keeps coins, upgrade stats and skin ownership as plain keys of the preference store, with the
 * scene's base values as defaults for keys not yet written. Changes read the current value, add to
 * it with clampedAdd and write it back, so no copy is held in the object. Hearts are the
 * exception: they are passed on to GameRes.
 */
#include "foundation/save/DataManager.h"

#include "engine/Engine.h"
#include "engine/scene/Fields.h"
#include "foundation/save/ClampedAdd.h"
#include "foundation/save/GameRes.h"
#include "foundation/util/AppState.h"

namespace Drevak {
namespace {
struct DataManagerState : eng::Service {
    Event<int, int, float> onAddCoin;
};

// The engine pointer is used untested, so these accessors need a running engine.
eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}
// The name goes into the key unchanged, so renaming a skin in a catalogue detaches it from the
// ownership already saved.
std::string skinKey(std::string_view skin) {
    return "Skin_" + std::string(skin);
}
}  // namespace

void DataManager::describe(eng::Fields& f) {
    f("baseCoin", baseCoin);
    f("baseHp", baseHp);
    f("baseDamage", baseDamage);
    f("baseUpgradePrice", baseUpgradePrice);
    f("skinPrice", skinPrice);
    f("skinDataCoin", skinDataCoin);
    f("skinDataRescue", skinDataRescue);
    f("SkinDataDaily", SkinDataDaily);
    f("SkinDataCard", SkinDataCard);
}

// baseCoin counts only until the first AddCoin writes the key; later changes to it do not reach
// that player.
int DataManager::coin() const {
    return prefs().getInt("coin", baseCoin);
}
int DataManager::playerLevel() const {
    return prefs().getInt("playerLevel", 1);
}
int DataManager::playerMaxHp() const {
    return prefs().getInt("playerMaxHp", baseHp);
}
int DataManager::playerDamage() const {
    return prefs().getInt("playerDamage", baseDamage);
}
int DataManager::playerUpgradePrice() const {
    return prefs().getInt("playerUpgradePrice", baseUpgradePrice);
}
std::string DataManager::currentSkin() const {
    return prefs().getString("currentSkin", "Base");
}
void DataManager::setCurrentSkin(std::string_view skin) {
    prefs().setString("currentSkin", skin);
}
std::string DataManager::currentTrySkin() const {
    return prefs().getString("currentTrySkin", "");
}
void DataManager::setCurrentTrySkin(std::string_view skin) {
    prefs().setString("currentTrySkin", skin);
}

Event<int, int, float>& DataManager::OnAddCoin() {
    return appState<DataManagerState>().onAddCoin;
}

// With 100 coins and value -30 the event carries 100 and 70. If a handler adds 5 during the event,
// 105 is read back and 75 is stored, so neither change is lost.
void DataManager::AddCoin(int value, float delayTime, std::string_view) {
    int old = coin();
    OnAddCoin().raise(old, clampedAdd(old, value), delayTime);
    // Read again: a handler may have changed the coins meanwhile.
    prefs().setInt("coin", clampedAdd(coin(), value));
}

// GameRes answers whether the hearts sufficed, but that answer is not passed on here.
void DataManager::AddHeart(int value, std::string_view where) {
    orvex::sdk::GameRes::AddHeart(value, where, true, 0);
}

// With the default price of 300, the first upgrade leaves 900 and the second 1500. The price must
// therefore be read before this call, as it gives the next one's price afterwards.
void DataManager::UpgradePlayer(int hp, int damage) {
    prefs().setInt("playerLevel", clampedAdd(playerLevel(), 1));
    prefs().setInt("playerMaxHp", clampedAdd(playerMaxHp(), hp));
    prefs().setInt("playerDamage", clampedAdd(playerDamage(), damage));
    prefs().setInt("playerUpgradePrice", clampedAdd(playerUpgradePrice(), kUpgradePriceStep));
}

void DataManager::UnlockSkin(std::string_view skinName) {
    prefs().setInt(skinKey(skinName), 1);
}

bool DataManager::IsUnlockSkin(std::string_view skinName) const {
    return skinName == "Base" || prefs().getInt(skinKey(skinName), 0) != 0;
}

// Repeated at every start with the same value; IsUnlockSkin accepts "Base" without reading the
// key.
void DataManager::onStart() {
    UnlockSkin("Base");
}

}  // namespace Drevak
