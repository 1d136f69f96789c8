#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class CMarkup;

namespace sites {

// The result file of one search run while the adapters still add to it. Adapters write the
// file after every video or list page; replacing a file costs far more than adding an
// element, and the view can show a replacement no faster than it reads it, so the writes
// are coalesced: the first goes out at once, later ones at most once per interval, the
// latest document always winning. A background thread writes what is pending once its
// time has come, so a slow page fetch never holds back results already found.
//
// While the writer lives, WritePartialResultFile for its path on the thread that made it
// hands the document here instead of writing it.
class ResultFileWriter {
public:
    static constexpr std::chrono::milliseconds kDefaultInterval{100};

    // replaced is called (on the writer's thread or in Flush) after every replacement of
    // the file made here.
    ResultFileWriter(std::string path, std::function<void()> replaced,
                     std::chrono::milliseconds interval = kDefaultInterval);
    // Drops what is pending: the run's last write follows.
    ~ResultFileWriter();
    ResultFileWriter(const ResultFileWriter&) = delete;
    ResultFileWriter& operator=(const ResultFileWriter&) = delete;

    const std::string& Path() const { return m_path; }
    // The document as it stands goes into the file, now or once the interval has passed.
    void Offer(const CMarkup& xml);
    // Writes what is pending now (a site has finished: its results show without delay).
    void Flush();
    // Replacements made so far.
    int Writes() const;

private:
    using Clock = std::chrono::steady_clock;
    void Loop();
    // With m_mutex held: writes the pending text.
    void WritePending(std::unique_lock<std::mutex>& lock);

    const std::string m_path;
    const std::function<void()> m_replaced;
    const std::chrono::milliseconds m_interval;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_pending;
    bool m_hasPending = false;
    bool m_stop = false;
    bool m_foldersMade = false;
    int m_writes = 0;
    Clock::time_point m_nextWrite{};
    ResultFileWriter* m_outerWriter = nullptr;  // the thread's writer before this one
    std::thread m_thread;
};

// The writer that WritePartialResultFile hands path to on this thread, or null.
ResultFileWriter* PartialWriterFor(const std::string& path);

}  // namespace sites
