#include "sites/resultfilewriter.h"

#include "platform/files.h"
#include "sites/resultdoc.h"
#include "xml/markup.h"

namespace sites {

namespace {

thread_local ResultFileWriter* t_writer = nullptr;

bool MakeFoldersOf(const std::string& path) {
    // Program paths mix the program folder's '/' with the '\' of the parts built on it.
    const std::size_t lastSeparator = path.find_last_of("\\/");
    return lastSeparator == std::string::npos || platform::CreateFolders(path.substr(0, lastSeparator + 1));
}

}  // namespace

ResultFileWriter::ResultFileWriter(std::string path, std::function<void()> replaced,
                                   std::chrono::milliseconds interval)
    : m_path(std::move(path)), m_replaced(std::move(replaced)), m_interval(interval), m_outerWriter(t_writer) {
    t_writer = this;
    m_thread = std::thread([this] { Loop(); });
}

ResultFileWriter::~ResultFileWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    t_writer = m_outerWriter;
}

void ResultFileWriter::Offer(const CMarkup& xml) {
    {
        std::lock_guard lock(m_mutex);
        m_pending.assign(kXmlDeclaration);
        m_pending += xml.GetDocument();
        m_hasPending = true;
    }
    m_wake.notify_all();
}

void ResultFileWriter::Flush() {
    std::unique_lock lock(m_mutex);
    if (m_hasPending) WritePending(lock);
}

int ResultFileWriter::Writes() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
}

void ResultFileWriter::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_hasPending; });
        if (m_stop) return;
        if (Clock::now() < m_nextWrite) {
            m_wake.wait_until(lock, m_nextWrite, [this] { return m_stop; });
            continue;
        }
        WritePending(lock);
    }
}

void ResultFileWriter::WritePending(std::unique_lock<std::mutex>& lock) {
    (void)lock;
    m_hasPending = false;
    // The writes of a run replace one file again and again: its folders are made once, and
    // the leftovers of killed writers are swept by the run's last write, not by each of these.
    if (!m_foldersMade) m_foldersMade = MakeFoldersOf(m_path);
    const bool written = m_foldersMade && platform::ReplaceFile(m_path, m_pending, platform::Durability::kAtomicOnly,
                                                                platform::LeftoverSweep::kSkip);
    m_nextWrite = Clock::now() + m_interval;
    if (!written) return;
    ++m_writes;
    if (m_replaced) m_replaced();
}

ResultFileWriter* PartialWriterFor(const std::string& path) {
    return t_writer != nullptr && t_writer->Path() == path ? t_writer : nullptr;
}

}  // namespace sites
