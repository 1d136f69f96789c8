#include "player/guithreadcall.h"

#include <condition_variable>
#include <mutex>

// Shared with the posted tasks, which may still sit in the GUI thread's queue after the
// owner is gone.
struct CGuiThreadCall::Shared {
    Poster post;
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
};

CGuiThreadCall::CGuiThreadCall(Poster post)
    : m_shared(std::make_shared<Shared>()), m_guiThread(std::this_thread::get_id()) {
    m_shared->post = std::move(post);
}

CGuiThreadCall::~CGuiThreadCall() { Close(); }

void CGuiThreadCall::Post(Task task) { PostTo(m_shared, std::move(task)); }

CGuiThreadCall::Poster CGuiThreadCall::MakePoster() const {
    return [shared = m_shared](Task task) { PostTo(shared, std::move(task)); };
}

void CGuiThreadCall::PostTo(const std::shared_ptr<Shared>& shared, Task task) {
    // Posting under the lock: once Close has returned, nothing more reaches the queue.
    std::lock_guard lock(shared->mutex);
    if (shared->closed) {
        return;
    }
    shared->post([shared, task = std::move(task)] {
        // Runs on the GUI thread, as Close does, so closed cannot change meanwhile.
        bool closed;
        {
            std::lock_guard inner(shared->mutex);
            closed = shared->closed;
        }
        if (!closed) {
            task();
        }
    });
}

void CGuiThreadCall::RunAndWait(Task task) {
    if (std::this_thread::get_id() == m_guiThread) {
        task();
        return;
    }
    auto done = std::make_shared<bool>(false);
    std::shared_ptr<Shared> shared = m_shared;
    PostTo(shared, [shared, done, task = std::move(task)] {
        task();
        std::lock_guard lock(shared->mutex);
        *done = true;
        shared->changed.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return *done || shared->closed; });
}

void CGuiThreadCall::Close() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->closed = true;
    m_shared->changed.notify_all();
}
