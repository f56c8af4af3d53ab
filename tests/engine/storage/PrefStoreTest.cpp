/*
 * Checks that PrefStore keeps typed values in an SQLite file through a reopen, a damaged file, a
 * full or read-only disk and a kill in mid-write. Each test works in a folder of its own, sets
 * values, commits them and then looks at the result through a second store or straight through
 * SQLite. The error count is a global that the log sink adds to, so the disk test zeroes it before
 * each round.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    // The process id and test name keep runs side by side out of each other's folder. Members are
    // initialised in declaration order, so dir has to stay above file.
    fs::path dir =
        fs::temp_directory_path() / ("bm-prefs-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = dir / "prefs.db";
    void SetUp() override {
        // Clears what an earlier run that never reached TearDown may have left under the same
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The SQLite type the file holds for a key.
    int storedType(const std::string& key) {
        // Reads through a connection of its own, so the answer is what was written to the file and
        // not what a store holds in memory. A missing row gives 0, as does a NULL or a blob.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        int type = 0;
        if (sqlite3_step(st) == SQLITE_ROW) {
            // Copied into a string because SQLite's text pointer is no longer valid once the
            // statement is finalized.
            std::string t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            type = t == "integer" ? SQLITE_INTEGER
                   : t == "real"  ? SQLITE_FLOAT
                   : t == "text"  ? SQLITE_TEXT
                                  : 0;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return type;
    }
};

TEST_F(PrefStoreTest, KeepsEachValueInItsOwnTypeAndReadsAnotherTypeAsTheDefault) {
    {
        // The inner scope destroys this store before the file is examined, so the later reads
        // can't come from its memory.
        PrefStore s;
        ASSERT_TRUE(s.open(file));
        s.setInt("coin", 120);
        s.setFloat("volume", 0.5f);
        s.setString("currentSkin", "Fox");
        // Three sets before any commit count as three pending writes.
        EXPECT_EQ(s.pendingWrites(), 3u);
        s.commit();
    }
    EXPECT_EQ(storedType("coin"), SQLITE_INTEGER);
    EXPECT_EQ(storedType("volume"), SQLITE_FLOAT);
    EXPECT_EQ(storedType("currentSkin"), SQLITE_TEXT);
    PrefStore s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(s.getInt("coin", 0), 120);
    EXPECT_FLOAT_EQ(s.getFloat("volume", 1), 0.5f);
    EXPECT_EQ(s.getString("currentSkin", "Base"), "Fox");
    // A value of the wrong type reads as the default, like a missing one.
    EXPECT_EQ(s.getInt("currentSkin", 7), 7);
    // The stored integer 120 is not turned into the text "120".
    EXPECT_EQ(s.getString("coin", "none"), "none");
    EXPECT_EQ(s.getInt("missing", -1), -1);
}

TEST_F(PrefStoreTest, ADamagedFileIsMovedAsideAndANewOneBegun) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the store opens the file.
    std::ofstream(file)
        << "this is not a database, and it is long enough to look like a header................";
    PrefStore s;
    // Damage is not a failed open: the call succeeds on a new file, and movedAside() tells where
    // the old one went.
    EXPECT_TRUE(s.open(file));
    ASSERT_FALSE(s.movedAside().empty());
    std::ifstream old(s.movedAside());
    std::string first;
    std::getline(old, first);
    EXPECT_EQ(first.rfind("this is not a database", 0), 0u) << "the damaged file is kept as it was";
    s.setInt("coin", 5);
    s.commit();
    // The first store is still open here, so the value has to be readable from the file by a
    // second one right after commit.
    PrefStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("coin", 0), 5);
}

/// A small disk of its own: full after a few writes, or read-only.
class SmallDisk {
public:
    // Mounting needs rights that many test machines don't give. A failed mount leaves ok_ false,
    // and then the destructor unmounts nothing.
    explicit SmallDisk(const fs::path& at, const char* options) : at_(at) {
        fs::create_directories(at);
        ok_ = std::system(
                  ("mount -t tmpfs -o " + std::string(options) + " tmpfs " + at.string() + " 2>/dev/null")
                      .c_str()) == 0;
    }
    ~SmallDisk() {
        if (ok_) std::system(("umount " + at_.string() + " 2>/dev/null").c_str());
    }
    bool ok() const { return ok_; }

private:
    fs::path at_;
    bool ok_ = false;
};

// A global lets the sink lambda count without capturing anything.
int g_errors = 0;

TEST_F(PrefStoreTest, AFullOrReadOnlyDiskKeepsTheValuesAndSaysSoOnce) {
    for (const char* options : {"size=96k", "size=96k,ro"}) {
        SmallDisk disk(dir / "disk", options);
        if (!disk.ok()) GTEST_SKIP() << "cannot mount a small disk here";
        g_errors = 0;
        log::setSink([](LogLevel l, std::string_view) { g_errors += l == LogLevel::Error; });
        {
            // The store's scope ends before the sink is removed and before the disk is unmounted,
            // because an open file would keep the mount busy.
            PrefStore s;
            // The result is not asserted: the read-only round has an empty disk on which no file
            // can be created, and the store must still hold values.
            s.open(dir / "disk" / "prefs.db");
            std::string big(20000, 'z');
            // Twelve values of 20000 bytes make 240000, while 96k is 98304 bytes, so the disk is
            // full by the fifth value at the latest.
            for (int frame = 0; frame < 12; ++frame) {
                s.setString("big" + std::to_string(frame), big);
                s.commit();
            }
            EXPECT_EQ(s.getString("big11", ""), big)
                << options << ": the game goes on with the values in memory";
        }
        log::setSink(nullptr);
        EXPECT_EQ(g_errors, 1) << options << ": said once, not once a frame";
    }
}

TEST_F(PrefStoreTest, AKillAtAnyMomentLeavesTheLastFinishedFrame) {
    // A child writes three keys a frame and is killed at a random moment; the three must
    // always agree when the file is opened again.
    for (int round = 0; round < 12; ++round) {
        // The child never leaves this block: it loops until killed, or calls _exit, which skips
        // the destructors and the test framework's own exit work.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore s;
            if (!s.open(file)) _exit(2);
            // Carries on from the last committed frame, so the numbers keep growing from round to
            // round.
            for (int frame = s.getInt("a", 0) + 1;; ++frame) {
                s.setInt("a", frame);
                s.setString("b", std::to_string(frame));
                s.setInt("c", frame);
                s.commit();
            }
        }
        // The delay differs between rounds: rounds 0 to 5 wait 5, 12, 19, 26, 33 and 40 ms, and
        // round 6 waits 5 + 42 % 40 = 7 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + (round * 7) % 40));
        kill(child, SIGKILL);
        int status = 0;
        // kill only sends the signal. Waiting makes sure the child is gone before the file is
        // opened again.
        waitpid(child, &status, 0);
        PrefStore s;
        ASSERT_TRUE(s.open(file));
        EXPECT_TRUE(s.movedAside().empty());
        // The defaults 0, "0" and 0 agree too, so a kill before the first commit also passes.
        int a = s.getInt("a", 0);
        EXPECT_EQ(std::to_string(a), s.getString("b", "0")) << "round " << round;
        EXPECT_EQ(a, s.getInt("c", 0)) << "round " << round;
    }
}

}  // namespace
