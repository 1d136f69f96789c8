#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace drill {

// Reads files over and over on a thread of its own while an operation runs, and keeps every
// distinct content it saw, so a test can check that no reader ever met a half-written file.
// A missing file is not recorded.
class FileWatch {
public:
    explicit FileWatch(std::vector<std::filesystem::path> files);
    ~FileWatch();  // stops
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    void Stop();
    // Every content of file seen so far (its final content is read once more by Stop).
    std::set<std::string> Seen(const std::filesystem::path& file);

private:
    void ReadAll();

    const std::vector<std::filesystem::path> m_files;
    std::mutex m_mutex;
    std::map<std::filesystem::path, std::set<std::string>> m_seen;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace drill
