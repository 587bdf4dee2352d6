// The background worker runs its jobs off the thread that gives them, one at a time and in
// order, and its end waits for every job given; a headless run can wait for them all.

#include "engine/core/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(BackgroundWorker, RunsEveryJobInOrderOffTheCallingThread) {
    ASSERT_TRUE(BackgroundWorker::HasThreads());
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> onCaller{0}, together{0}, mostTogether{0};
    const std::thread::id caller = std::this_thread::get_id();
    BackgroundWorker worker;
    for (int i = 0; i < 50; ++i) {
        worker.Post([&, i] {
            const int now = ++together;
            if (now > mostTogether) mostTogether = now;
            if (std::this_thread::get_id() == caller) ++onCaller;
            {
                std::lock_guard<std::mutex> lock(mutex);
                order.push_back(i);
            }
            --together;
        });
    }
    worker.WaitUntilIdle();
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i) expected[i] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(onCaller, 0);
    EXPECT_EQ(mostTogether, 1);
}

TEST(BackgroundWorker, ItsEndWaitsForTheJobsStillQueued) {
    std::atomic<int> done{0};
    {
        BackgroundWorker worker;
        for (int i = 0; i < 20; ++i) {
            worker.Post([&done] {
                std::this_thread::yield();
                ++done;
            });
        }
    }
    EXPECT_EQ(done, 20);
}

TEST(BackgroundWorker, WaitingForAllWaitsForEveryWorkerAlive) {
    std::atomic<int> done{0};
    BackgroundWorker one, two;
    for (int i = 0; i < 10; ++i) {
        one.Post([&done] { ++done; });
        two.Post([&done] { ++done; });
    }
    BackgroundWorker::WaitUntilAllIdle();
    EXPECT_EQ(done, 20);
}

}  // namespace
}  // namespace eng
