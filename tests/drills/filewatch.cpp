/*
 * A thread started in the constructor rereads every listed file about every 2 ms and adds each
 * whole content to that file's set under m_mutex. Stop sets the flag, joins the thread and takes
 * one last reading. Seen copies a set out under the same lock.
 */
#include "filewatch.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace drill {

FileWatch::FileWatch(std::vector<std::filesystem::path> files) : m_files(std::move(files)) {
    m_thread = std::thread([this] {
        while (!m_stop) {
            ReadAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

FileWatch::~FileWatch() { Stop(); }

void FileWatch::Stop() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
        // Runs only after a real join, so a second Stop, such as the destructor's, adds no
        // reading.
        ReadAll();
    }
}

std::set<std::string> FileWatch::Seen(const std::filesystem::path& file) {
    std::lock_guard lock(m_mutex);
    return m_seen[file];
}

void FileWatch::ReadAll() {
    for (const std::filesystem::path& file : m_files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::lock_guard lock(m_mutex);
        m_seen[file].insert(bytes.str());
    }
}

}  // namespace drill
