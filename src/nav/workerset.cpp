/*
 * Runs each piece of work on its own thread. Start first joins and drops the finished threads, so
 * the list holds only running or unreaped ones.
 */
#include "nav/workerset.h"

WorkerSet::~WorkerSet() { JoinAll(); }

void WorkerSet::Start(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (*it->done) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_workers.push_back({std::thread([work = std::move(work), done] {
                             work();
                             *done = true;
                         }),
                         done});
}

void WorkerSet::JoinAll() {
    std::list<Worker> workers;
    {
        std::lock_guard lock(m_mutex);
        // Joining outside the lock lets a running worker call Start without a deadlock.
        workers.swap(m_workers);
    }
    for (Worker& worker : workers) worker.thread.join();
}
