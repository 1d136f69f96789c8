/*
 * Helpers for the site tests: GBK conversion of literal texts, paths of fixtures under the build's
 * fixture folder, the four sites' route files, the request line the simulator logs, and a counter
 * of whole-file writes built on Linux inotify.
 */
#include "sitetest.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "platform/codepage.h"
#include "support/tempdir.h"

namespace sitetest {

std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

std::string FixturePath(const std::string& relative) {
    return std::string(MURVEX_FIXTURE_DIR) + "/sites/" + relative;
}

std::string FixtureBytes(const std::string& relative) {
    return murvex::test::ReadFileBytes(FixturePath(relative));
}

std::vector<std::string> AllSiteRoutes() {
    return {FixturePath("youku/routes.txt"), FixturePath("6room/routes.txt"), FixturePath("tudou/routes.txt"),
            FixturePath("56/routes.txt")};
}

std::string Get(const std::string& address) { return "GET " + address + " HTTP/1.1"; }

// Watches the parent folder rather than the file, so writes are seen even before the file exists
// or when it is replaced by a rename. Events are filtered by file name later.
WriteCounter::WriteCounter(const std::filesystem::path& file) : m_name(file.filename().string()) {
    std::filesystem::create_directories(file.parent_path());
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // If inotify cannot be set up, m_fd stays negative, every read in Count fails at once, and
    // Count returns 0.
    if (m_fd >= 0) {
        inotify_add_watch(m_fd, file.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
}

WriteCounter::~WriteCounter() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

int WriteCounter::Count() {
    // Aligned for inotify_event so that events can be read in place from the buffer.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        // The fd is non-blocking, so read returns -1 once no events are pending, which ends the
        // loop.
        const ssize_t length = read(m_fd, buffer, sizeof buffer);
        if (length <= 0) {
            break;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && m_name == event->name) {
                ++m_count;
            }
            // Each record is the fixed header followed by len bytes of name; this steps to the
            // next record.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    // m_count keeps its total between calls, so Count reports every write since construction.
    return m_count;
}

}  // namespace sitetest
