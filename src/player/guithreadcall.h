#pragma once

#include <functional>
#include <memory>
#include <thread>

// Carries window changes that worker threads ask for over to the GUI thread. The GUI
// thread is the one that constructs the object; post hands a task to it (for a window,
// wxTheApp->CallAfter). Close, on the GUI thread, before the windows go away: later and
// still queued tasks are dropped, and every waiting worker returns, so none waits forever.
class CGuiThreadCall {
public:
    using Task = std::function<void()>;
    using Poster = std::function<void(Task)>;

    explicit CGuiThreadCall(Poster post);
    ~CGuiThreadCall();
    CGuiThreadCall(const CGuiThreadCall&) = delete;
    CGuiThreadCall& operator=(const CGuiThreadCall&) = delete;

    // Runs task on the GUI thread: at once when called there, otherwise posted, and the
    // caller waits until it has run (or was dropped by Close).
    void RunAndWait(Task task);
    // Posts task to the GUI thread without waiting (also from the GUI thread itself).
    void Post(Task task);
    // Posts as Post does, and stays usable after this object is gone (tasks are dropped
    // then): for threads that may outlive the window.
    Poster MakePoster() const;
    void Close();

private:
    struct Shared;
    static void PostTo(const std::shared_ptr<Shared>& shared, Task task);

    std::shared_ptr<Shared> m_shared;
    std::thread::id m_guiThread;
};
