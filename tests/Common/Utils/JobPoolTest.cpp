#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "f_JobPool.h"

using namespace kv;
using namespace std::chrono_literals;

TEST(JobPoolTest, WorkersStayWithinTheirMaximumAndRunEveryJob) {
    TJobPool pool(2, 1);
    std::atomic<int> running{0}, most{0}, done{0};
    std::mutex mu;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 20; ++i)
        pool.Post(
            [&](intptr_t) {
                const int now = ++running;
                int seen = most;
                while (now > seen && !most.compare_exchange_weak(seen, now)) {}
                {
                    std::lock_guard<std::mutex> g(mu);
                    threads.insert(std::this_thread::get_id());
                }
                std::this_thread::sleep_for(2ms);
                --running;
                ++done;
            },
            i);
    ASSERT_TRUE(pool.WaitIdle(5000));
    EXPECT_EQ(done, 20);
    EXPECT_LE(most, 2);
    EXPECT_LE(threads.size(), 2u);
}

TEST(JobPoolTest, LongRunningPlacesAreRefusedWhenTakenAndFreedWhenAJobEnds) {
    TJobPool pool(6, 2);
    std::atomic<bool> stop{false};
    const auto loop = [&](intptr_t) {
        while (!stop) std::this_thread::sleep_for(1ms);
    };
    EXPECT_TRUE(pool.PostLongRunning(loop, 0));
    EXPECT_TRUE(pool.PostLongRunning(loop, 0));
    EXPECT_FALSE(pool.PostLongRunning(loop, 0));
    EXPECT_EQ(pool.LongRunningCount(), 2);
    // One-off jobs still run beside them.
    std::atomic<int> done{0};
    pool.Post([&](intptr_t) { ++done; }, 0);
    for (int i = 0; i < 500 && done == 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(done, 1);
    stop = true;
    ASSERT_TRUE(pool.WaitIdle(5000));
    EXPECT_TRUE(pool.PostLongRunning([](intptr_t) {}, 0));
    EXPECT_TRUE(pool.WaitIdle(5000));
}

TEST(JobPoolTest, MainJobsRunOnlyOnTheThreadThatAsksForThemInOrderWithTheirData) {
    TJobPool pool;
    std::atomic<int> woken{0};
    pool.SetMainDispatcher([&] { ++woken; });
    std::vector<intptr_t> seen;
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = true;
    pool.Post(
        [&](intptr_t) {
            for (intptr_t d : {1, 99, 3})
                pool.PostToMain(
                    [&](intptr_t data) {
                        seen.push_back(data);
                        onMain = onMain && std::this_thread::get_id() == main;
                    },
                    d);
        },
        0);
    ASSERT_TRUE(pool.WaitIdle(5000));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(pool.RunMainJobs(), 3);
    EXPECT_EQ(seen, (std::vector<intptr_t>{1, 99, 3}));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(woken, 3);
}

TEST(JobPoolTest, AFailingJobIsLoggedAndTheWorkerGoesOn) {
    TJobPool pool(1, 1);
    std::atomic<int> done{0};
    pool.Post([](intptr_t) { throw std::runtime_error("boom"); }, 0);
    pool.Post([&](intptr_t) { ++done; }, 0);
    EXPECT_TRUE(pool.PostLongRunning([](intptr_t) { throw std::runtime_error("long boom"); }, 0));
    ASSERT_TRUE(pool.WaitIdle(5000));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(pool.PostLongRunning([](intptr_t) {}, 0));
}

TEST(JobPoolTest, ADestroyedPoolLetsItsQueuedJobsRunFirst) {
    std::atomic<int> done{0};
    {
        TJobPool pool(1, 0);
        for (int i = 0; i < 10; ++i)
            pool.Post(
                [&](intptr_t) {
                    std::this_thread::sleep_for(1ms);
                    ++done;
                },
                0);
    }
    EXPECT_EQ(done, 10);
}
