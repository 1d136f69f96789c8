#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A file descriptor closed when the object goes away.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }
    int Release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// The socket address of path; std::nullopt when the path does not fit in sun_path.
std::optional<sockaddr_un> UnixSocketAddress(const std::filesystem::path& path);

// Reads exactly size bytes; false on end of stream, an error, when deadline passes first
// (a sender that stalls must not hold the reader), or when cancelFd (if given) becomes
// readable.
bool ReadExact(int fd, void* buffer, std::size_t size, std::chrono::steady_clock::time_point deadline,
               int cancelFd = -1);

// Reads exactly size bytes, waiting as long as it takes; false on end of stream or error.
bool ReadExact(int fd, void* buffer, std::size_t size);

// Writes all bytes; false on error. Never raises SIGPIPE.
bool WriteAll(int fd, std::string_view bytes);

// The user id of the process at the other end of a connected Unix socket.
std::optional<uid_t> PeerUid(int fd);

}  // namespace platform
