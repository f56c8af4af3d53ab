#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "foundation/save/SkinData.h"
#include "foundation/util/Event.h"
#include "foundation/util/Singleton.h"

namespace Drevak {

/// The player's coins, upgrade stats and skins, kept in the preference store and read
/// from it on every access. One object of the scene carries it.
class DataManager final : public Singleton<DataManager> {
public:
    void describe(eng::Fields& f) override;

    /// "coin", default baseCoin; changed only through AddCoin.
    int coin() const;
    /// "playerLevel" (default 1), "playerMaxHp" (baseHp), "playerDamage" (baseDamage),
    /// "playerUpgradePrice" (baseUpgradePrice); changed only through UpgradePlayer.
    int playerLevel() const;
    int playerMaxHp() const;
    int playerDamage() const;
    int playerUpgradePrice() const;
    /// "currentSkin", default "Base": the skin the hero wears.
    std::string currentSkin() const;
    void setCurrentSkin(std::string_view skin);
    /// "currentTrySkin", default empty: a skin worn on trial for one level.
    std::string currentTrySkin() const;
    void setCurrentTrySkin(std::string_view skin);

    /// Raised by AddCoin before it stores: (old coins, new coins, the caller's delay), so
    /// that a coin counter can count from old to new.
    static Event<int, int, float>& OnAddCoin();

    /// Adds coins (negative: spends). There is no lower bound: callers test the balance
    /// first. `delayTime` is only passed on to the event; `where` is not used.
    void AddCoin(int value, float delayTime, std::string_view where);
    /// Adds hearts through GameRes, reported, at once.
    void AddHeart(int value, std::string_view where);
    /// One upgrade: level + 1, health + hp, damage + damage, price + 600. The caller has
    /// tested the balance and paid.
    void UpgradePlayer(int hp, int damage);
    /// Marks the skin owned ("Skin_" + name = 1).
    void UnlockSkin(std::string_view skinName);
    /// "Base" is always owned; another skin when its "Skin_" key is not 0.
    bool IsUnlockSkin(std::string_view skinName) const;

    int baseCoin = 0;            ///< coins on a fresh install (set in the scene)
    int baseHp = 50;             ///< health on a fresh install
    int baseDamage = 10;         ///< damage on a fresh install
    int baseUpgradePrice = 300;  ///< coins for the first upgrade
    int skinPrice = 3000;        ///< coins for a skin of the shop

    /// The skin catalogues: sold in the shop and won on the wheel or at the win door; the
    /// rescue list; the daily reward's; the mystery cards'.
    eng::Ref<SkinData> skinDataCoin, skinDataRescue, SkinDataDaily, SkinDataCard;

    static constexpr int kUpgradePriceStep = 600;  ///< each upgrade costs this much more

protected:
    /// The base skin is owned in the store from the first launch on.
    void onStart() override;
};

}  // namespace Drevak
