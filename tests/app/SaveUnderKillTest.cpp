// The real game killed at random moments while it saves. A second copy of this test
// program runs the game on a data folder and keeps it busy: coins earned every frame and
// skins and upgrades bought through the popups' own buttons. It is killed outright (SIGKILL), and after
// each kill the store must pass SQLite's integrity check, open by the game's own path
// without being set aside, and hold no half-made purchase: every skin and upgrade bought
// is paid for, and every payment bought something.
//
// The normal run kills it 20 times; BM_SAVE_KILLS sets how many.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/GameHarness.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "foundation/save/DataManager.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/progression/SkinPopupCtl.h"
#include "ui/progression/UpgradePopupCtrl.h"

namespace brick::test {
namespace {

namespace fs = std::filesystem;
using namespace Drevak;

/// What the writer has handed out, kept beside the coins in the same store.
constexpr const char* kGranted = "earned_total";
/// Made by the writer once it is buying, so that most kills land while it saves.
constexpr const char* kBusyMark = "busy";

/// The skins the shop sells for coins (not the free base skin, not those behind a level
/// or another route).
std::vector<std::string> coinSkins(const DataManager& dm) {
    std::vector<std::string> out;
    for (const Skin& s : dm.skinDataCoin->listSkin)
        if (s.skinName != "Base" && s.levelUnlock <= 0) out.push_back(s.skinName);
    return out;
}

/// Coins paid for the upgrades that took the hero from level 1 to `level`.
int upgradesPaid(int level, int firstPrice) {
    int paid = 0;
    for (int i = 0; i < level - 1; ++i)
        paid += firstPrice + i * DataManager::kUpgradePriceStep;
    return paid;
}

class Writer {
public:
    explicit Writer(const fs::path& dir, uint64_t seed) : h_(GameHarness::KeepData{dir}, seed), rng_(seed) {}

    [[noreturn]] void run(const fs::path& mark) {
        h_.pastSplash();
        DataManager& dm = *DataManager::Instance();
        auto& prefs = h_.engine().prefs();
        if (!prefs.hasKey(kGranted)) prefs.setInt(kGranted, dm.coin());
        tap(MainScreenCtl::CheckInstance()->ButtonSkin.get());
        h_.advance(0.6);
        SkinPopupCtl* shop = h_.world().findObjectOfType<SkinPopupCtl>();
        if (!shop) std::_Exit(3);
        std::ofstream{mark};
        const std::vector<std::string> forSale = coinSkins(dm);
        for (;;) {
            // Earnings every frame, so that every frame writes.
            for (int i = 0; i < 12; ++i) {
                int k = std::uniform_int_distribution<int>(1, 700)(rng_);
                dm.AddCoin(k, 0, "test");
                prefs.setInt(kGranted, prefs.getInt(kGranted) + k);
                h_.advance(1.0 / 60);
            }
            // The hero's first upgrade, the other thing coins buy, comes first, so that kills
            // meet it however slowly this machine runs the game.
            if (dm.playerLevel() == 1) shop = upgrade();
            std::vector<std::string> locked;
            for (auto& s : forSale)
                if (!dm.IsUnlockSkin(s)) locked.push_back(s);
            if (locked.empty()) {
                // All owned: the writer starts over, the ledger closed in the same frame.
                for (auto& s : forSale)
                    prefs.deleteKey("Skin_" + s);
                dm.setCurrentSkin("Base");
                prefs.setInt(kGranted, dm.coin() + upgradesPaid(dm.playerLevel(), dm.baseUpgradePrice));
                h_.advance(1.0 / 60);
                continue;
            }
            const std::string& want =
                locked[std::uniform_int_distribution<size_t>(0, locked.size() - 1)(rng_)];
            for (auto& p : shop->allPackInShop)
                if (p && p->thisPackSkinName == want) tap(p->ButtonPack.get());
            h_.advance(0.1);
            if (shop->coinButton && shop->coinButton->object().activeInHierarchy())
                tap(shop->coinButton.get());
            // Now and then another upgrade.
            if (std::uniform_int_distribution<int>(0, 2)(rng_) == 0) shop = upgrade();
        }
    }

private:
    /// Leaves the skin shop for the upgrade popup, buys an upgrade there and comes back:
    /// the shop, opened anew.
    SkinPopupCtl* upgrade() {
        if (auto* shop = h_.world().findObjectOfType<SkinPopupCtl>()) tap(shop->ButtonClose.get());
        h_.advance(0.6);
        tap(MainScreenCtl::CheckInstance()->ButtonUpgrade.get());
        h_.advance(0.6);
        if (auto* up = h_.world().findObjectOfType<UpgradePopupCtrl>()) {
            tap(up->upgradeCoin.get());
            h_.advance(0.1);
            tap(up->ButtonClose.get());
            h_.advance(0.6);
        }
        tap(MainScreenCtl::CheckInstance()->ButtonSkin.get());
        h_.advance(0.6);
        SkinPopupCtl* shop = h_.world().findObjectOfType<SkinPopupCtl>();
        if (!shop) std::_Exit(3);
        return shop;
    }

    void tap(eng::UiButton* b) {
        if (!b || !b->object().activeInHierarchy()) return;
        h_.engine().service<eng::Renderer>()->drawFrame();
        eng::PixelRect r = b->object().get<eng::UiRect>()->screenRect();
        h_.tap({r.x + r.w / 2, r.y + r.h / 2});
    }

    GameHarness h_;
    std::mt19937_64 rng_;
};

/// The writer: runs only as the child of the test below.
TEST(SaveUnderKill, Writer) {
    const char* dir = std::getenv("BM_KILL_WRITER_DIR");
    if (!dir) GTEST_SKIP() << "the game the kill test starts and kills";
    const char* seed = std::getenv("BM_KILL_WRITER_SEED");
    Writer w(dir, seed ? std::strtoull(seed, nullptr, 10) : 1);
    w.run(fs::path(dir) / kBusyMark);
}

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return why;
    }
    sqlite3_stmt* st = nullptr;
    std::string result = "no answer";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

TEST(SaveUnderKill, AKillAtAnyMomentLeavesAStoreThatOpensAndNoHalfMadePurchase) {
    const char* env = std::getenv("BM_SAVE_KILLS");
    const int kills = env && *env ? std::atoi(env) : 20;
    const fs::path dir = fs::temp_directory_path() / ("bm-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937_64 rng(20261229);

    // The skins for sale and their price, from the game's own data.
    std::vector<std::string> forSale;
    int price = 0, startCoins = 0, firstUpgrade = 0;
    {
        GameHarness h;
        forSale = coinSkins(*DataManager::Instance());
        price = DataManager::Instance()->skinPrice;
        startCoins = DataManager::Instance()->baseCoin;
        firstUpgrade = DataManager::Instance()->baseUpgradePrice;
    }
    ASSERT_FALSE(forSale.empty());
    ASSERT_GT(price, 0);

    int busyKills = 0, purchasesSeen = 0, upgradesSeen = 0;
    auto started = std::chrono::steady_clock::now();
    for (int k = 0; k < kills; ++k) {
        fs::remove(dir / kBusyMark);
        // Everything the child needs is made before the fork: between fork and exec it
        // only moves descriptors.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "BM_KILL_WRITER_", 15) != 0) env.emplace_back(*e);
        env.push_back("BM_KILL_WRITER_DIR=" + dir.string());
        env.push_back("BM_KILL_WRITER_SEED=" + std::to_string(k + 1));
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char arg0[] = "bm_tests", arg1[] = "--gtest_filter=SaveUnderKill.Writer";
        char* argv[] = {arg0, arg1, nullptr};
        int log = ::open((dir / "writer.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(log, 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(log, 1);
            dup2(log, 2);
            execve("/proc/self/exe", argv, envp.data());
            _exit(127);
        }
        ::close(log);
        // Most kills land while the game buys and saves; one in five anywhere from the
        // launch on, the store's opening among them.
        bool anyMoment = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
        if (!anyMoment) {
            for (int i = 0; i < 6000 && !fs::exists(dir / kBusyMark); ++i) {
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, WNOHANG), 0)
                    << "the game ended by itself (status " << status << "); see " << (dir / "writer.log");
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ASSERT_TRUE(fs::exists(dir / kBusyMark)) << "the game did not start buying within 30 s";
            ++busyKills;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(
            std::uniform_int_distribution<int>(anyMoment ? 0 : 1, anyMoment ? 2500 : 1500)(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << k << ": the game ended before it was killed (status " << status << ")";

        const fs::path file = dir / "prefs.db";
        if (!fs::exists(file)) continue;  // killed before the store was made
        ASSERT_EQ(integrity(file), "ok") << "kill " << k;
        eng::PrefStore s;
        ASSERT_TRUE(s.open(file)) << "kill " << k;
        ASSERT_TRUE(s.movedAside().empty()) << "kill " << k << ": the game set its store aside as damaged";
        int owned = 0;
        for (auto& name : forSale)
            owned += s.getInt("Skin_" + name, 0) != 0;
        purchasesSeen = std::max(purchasesSeen, owned);
        if (!s.hasKey(kGranted)) {
            EXPECT_EQ(owned, 0) << "kill " << k << ": skins owned before any coins were counted";
            continue;
        }
        const int level = s.getInt("playerLevel", 1);
        upgradesSeen = std::max(upgradesSeen, level - 1);
        if (level > 1) {
            ASSERT_EQ(s.getInt("playerUpgradePrice", -1),
                      firstUpgrade + (level - 1) * DataManager::kUpgradePriceStep)
                << "kill " << k << ": the hero's level and the next upgrade's price disagree";
        }
        const int coins = s.getInt("coin", startCoins);
        ASSERT_EQ(coins, s.getInt(kGranted) - owned * price - upgradesPaid(level, firstUpgrade))
            << "kill " << k << ": " << owned << " skins owned at " << price << " each, hero level " << level
            << ", " << s.getInt(kGranted) << " coins earned, " << coins << " left: a purchase is half made";
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "save under kill: %d kills (%d while buying) in %.1f s; up to %d skins owned at once, the hero "
        "up to %d upgrades\n",
        kills, busyKills, seconds, purchasesSeen, upgradesSeen);
    EXPECT_GT(purchasesSeen, 0) << "no kill came after a skin was bought: the test saw none";
    EXPECT_GT(upgradesSeen, 0) << "no kill came after an upgrade was bought: the test saw none";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace brick::test
