/*
 * Tests CGuiThreadCall, which runs tasks on the GUI thread through a posting function given at
 * construction. FakeGuiQueue plays that thread's queue: the poster appends tasks under a mutex,
 * and the test thread, acting as the GUI thread, runs them with RunAll. RunAndWait runs at once
 * when called on the constructing thread, but from a worker it blocks until the posted task has
 * run. Close releases blocked workers and turns queued and later-posted tasks into nothing.
 */
#include "player/guithreadcall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Stands in for the GUI thread's queue: tasks wait until the test thread runs them.
class FakeGuiQueue {
public:
    CGuiThreadCall::Poster Poster() {
        // The poster captures this, so the queue must outlive every CGuiThreadCall that posts to
        // it.
        return [this](CGuiThreadCall::Task task) {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        };
    }
    size_t Size() {
        std::lock_guard lock(m_mutex);
        return m_tasks.size();
    }
    void RunAll() {
        std::deque<CGuiThreadCall::Task> tasks;
        {
            std::lock_guard lock(m_mutex);
            // Swapping the tasks out under the lock and running them unlocked lets a task post
            // again without deadlocking on m_mutex.
            tasks.swap(m_tasks);
        }
        for (auto& task : tasks) {
            task();
        }
    }
    // Waits (bounded) until a worker has posted something.
    bool WaitForTask() {
        // 500 tries of 10 ms each bound the wait to about five seconds.
        for (int i = 0; i < 500 && Size() == 0; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return Size() > 0;
    }

private:
    std::mutex m_mutex;
    std::deque<CGuiThreadCall::Task> m_tasks;
};

TEST(GuiThreadCall, OnTheGuiThreadRunsAtOnce) {
    FakeGuiQueue queue;
    CGuiThreadCall call(queue.Poster());
    int runs = 0;
    call.RunAndWait([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(GuiThreadCall, AWorkerWaitsUntilTheGuiThreadHasRunItsTask) {
    FakeGuiQueue queue;
    CGuiThreadCall call(queue.Poster());
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> returned = false;
    std::thread worker([&] {
        call.RunAndWait([&] { ranOn = std::this_thread::get_id(); });
        returned = true;
    });
    ASSERT_TRUE(queue.WaitForTask());
    // The pause gives the worker time to return if RunAndWait were not waiting for the task.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(returned);  // still waiting: the task has not run
    queue.RunAll();
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(ranOn, gui);
}

TEST(GuiThreadCall, CloseReleasesWaitersAndDropsQueuedTasks) {
    FakeGuiQueue queue;
    auto call = std::make_unique<CGuiThreadCall>(queue.Poster());
    std::atomic<int> runs = 0;
    call->Post([&] { ++runs; });
    std::thread worker([&] { call->RunAndWait([&] { ++runs; }); });
    ASSERT_TRUE(queue.WaitForTask());
    // Waits until both the Post task and the worker's task are queued, so Close has two pending
    // tasks to drop.
    while (queue.Size() < 2) {
        std::this_thread::sleep_for(1ms);
    }
    call->Close();
    worker.join();  // returns although its task never ran
    // The poster is taken before the owner is destroyed and still accepts a task afterwards. runs
    // staying 0 shows that neither the queued tasks nor the late one ran.
    CGuiThreadCall::Poster late = call->MakePoster();
    call.reset();
    late([&] { ++runs; });
    queue.RunAll();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(GuiThreadCall, APosterOutlivesItsOwnerWhileOpen) {
    FakeGuiQueue queue;
    CGuiThreadCall call(queue.Poster());
    CGuiThreadCall::Poster post = call.MakePoster();
    int runs = 0;
    // The copied poster is called from another thread while its owner is open, and its task still
    // reaches the queue and runs.
    std::thread([&] { post([&] { ++runs; }); }).join();
    queue.RunAll();
    EXPECT_EQ(runs, 1);
}

}  // namespace
