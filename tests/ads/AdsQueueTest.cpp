/*
 * Exercises the queue that carries actions from any thread to the main loop, where a frame drains
 * those that are due. Undelayed actions run in posting order, and delayed ones wait for the first
 * drain after their time. The queue lives on a scene object, so it can be used only while that
 * object exists.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "ads/AdsFixture.h"

using namespace adstest;

namespace {

class AdsQueue : public AdsFixture {
protected:
    std::vector<std::string> ran;
    std::function<void()> note(std::string s) {
        return [this, s] { ran.push_back(s); };
    }
};
using AdsQueueThread = AdsQueue;

}  // namespace

TEST_F(AdsQueue, DelayedEntryRunsInFirstDrainAtLeastItsDelayAfterPosting) {
    // The frames add up to 20 + 20 + 10 = 50 ms, so reaching the delay exactly is enough to run
    // the entry.
    queue->Enqueue(note("late"), 0.05f);
    frame(0.02f);
    frame(0.02f);
    EXPECT_TRUE(ran.empty()) << "40 ms after posting";
    frame(0.01f);
    EXPECT_EQ(ran, std::vector<std::string>{"late"});
    EXPECT_EQ(AdsProcessCB::pending(), 0u);
}

TEST_F(AdsQueue, ActionsPostedByAnActionRunNowWhenUndelayedAndLaterWhenDelayed) {
    queue->Enqueue([this] {
        ran.push_back("first");
        queue->Enqueue(note("same drain"));
        queue->Enqueue(note("later"), 0.05f);
    });
    queue->Enqueue(note("second"));
    frame();
    // The nested undelayed action joins behind the one already waiting, so it runs after second
    // but still within this frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "same drain"}));
    advance(0.06);
    EXPECT_EQ(ran.back(), "later");
}

TEST_F(AdsQueueThread, EntriesPostedFromAnotherThreadRunInPostingOrderWhenDue) {
    std::thread([this] {
        auto& q = AdsProcessCB::Instance();
        q.Enqueue(note("slow"), 0.1f);
        q.Enqueue(note("a"), 0);
        q.Enqueue(note("b"));
    }).join();
    frame();
    // The slow entry was posted first, yet it must not hold up those behind it that are already
    // due.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    advance(0.06);
    EXPECT_EQ(ran.size(), 2u) << "80 ms after posting";
    advance(0.03);
    EXPECT_EQ(ran.back(), "slow");
}

TEST_F(AdsQueueThread, ManyThreadsPostWhileTheMainLoopDrains) {
    constexpr int kThreads = 4, kEach = 300;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread posts to its own list, but only the main loop writes to the lists, so
            // they need no lock. The done counter rises after a thread's last post, so pending is
            // final once all are counted.
            for (int i = 0; i < kEach; ++i)
                AdsProcessCB::Instance().Enqueue([&seen, t, i] { seen[size_t(t)].push_back(i); });
            ++done;
        });
    // The frame limit keeps a stuck queue from hanging the test.
    for (int f = 0; f < 10000 && (done < kThreads || AdsProcessCB::pending() > 0); ++f)
        frame();
    for (auto& th : threads)
        th.join();
    frame();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[size_t(t)].size(), size_t(kEach));
        EXPECT_TRUE(std::is_sorted(seen[size_t(t)].begin(), seen[size_t(t)].end())) << "thread " << t;
    }
}

TEST_F(AdsQueue, AFailingActionLeavesTheEntriesBehindItForTheNextDrain) {
    queue->Enqueue([] { throw std::runtime_error("boom"); });
    queue->Enqueue(note("after"));
    frame();
    // The exception ends this drain without escaping frame. The failed entry is already removed,
    // so the next drain starts with the one behind it.
    EXPECT_TRUE(ran.empty());
    frame();
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(AdsQueue, PostingWithoutTheQueueInTheSceneFailsLoudly) {
    EXPECT_TRUE(AdsProcessCB::Exists());
    queue->Enqueue(note("dropped with the scene"));
    engine->world().destroyNow(root);
    EXPECT_FALSE(AdsProcessCB::Exists());
    EXPECT_THROW(AdsProcessCB::Instance(), std::runtime_error);
    // Destroying the scene object also discards the waiting entry, so it can't run later in
    // another scene.
    EXPECT_EQ(AdsProcessCB::pending(), 0u);
}
