/*
 * Checks that JoinAll waits for every started task, and that a task started after JoinAll is still
 * waited for by the destructor.
 */
#include "nav/workerset.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(WorkerSet, EveryStartedWorkHasRunWhenJoinAllReturns) {
    std::atomic<int> runs{0};
    {
        WorkerSet workers;
        for (int i = 0; i < 20; ++i) workers.Start([&] { ++runs; });
        workers.JoinAll();
        EXPECT_EQ(runs, 20);
        workers.Start([&] { ++runs; });
    }  // the destructor joins the last one
    EXPECT_EQ(runs, 21);
}

}  // namespace
