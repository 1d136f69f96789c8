/*
 * Helpers for Unix stream sockets: building an address, reading an exact byte count with or
 * without a deadline and cancel descriptor, writing everything, and asking for the peer's uid. The
 * deadline form of ReadExact alternates a poll wait with one recv until the count is filled.
 */
#include "platform/unixsocket.h"

#include <poll.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<sockaddr_un> UnixSocketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& native = path.native();
    // The path and its terminating NUL must fit in sun_path; the memcpy below copies that NUL too.
    if (native.empty() || native.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, native.c_str(), native.size() + 1);
    return address;
}

namespace {

// Waits until fd can be read; false on timeout, error or cancellation.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point deadline, int cancelFd) {
    for (;;) {
        // The remaining time is recomputed on each pass, so EINTR retries never extend the
        // deadline; less than one millisecond left counts as expired.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entries[2] = {{fd, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        // With no cancelFd only the first entry is polled, and entries[1].revents stays 0. A
        // readable cancelFd wins even when fd is also ready. A hang-up on fd returns true, and
        // recv then reports it.
        int rc = ::poll(entries, cancelFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (rc > 0) {
            return entries[1].revents == 0;
        }
        if (rc < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool ReadSome(int fd, char*& at, std::size_t& left) {
    ssize_t got = ::recv(fd, at, left, 0);
    if (got > 0) {
        at += got;
        left -= static_cast<std::size_t>(got);
        return true;
    }
    // recv returning 0 (end of stream) or failing with anything but EINTR gives false; EINTR gives
    // true without advancing, so the caller tries again.
    return got < 0 && errno == EINTR;
}

}  // namespace

bool ReadExact(int fd, void* buffer, std::size_t size, std::chrono::steady_clock::time_point deadline,
               int cancelFd) {
    char* at = static_cast<char*>(buffer);
    std::size_t left = size;
    while (left > 0) {
        if (!WaitReadable(fd, deadline, cancelFd) || !ReadSome(fd, at, left)) {
            return false;
        }
    }
    return true;
}

bool ReadExact(int fd, void* buffer, std::size_t size) {
    char* at = static_cast<char*>(buffer);
    std::size_t left = size;
    while (left > 0) {
        // Without poll, each recv blocks until data, end of stream or an error.
        if (!ReadSome(fd, at, left)) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE failure instead of SIGPIPE. Partial sends
        // loop until all bytes are gone.
        ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<uid_t> PeerUid(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // SO_PEERCRED gives the credentials the peer had when the connection was made.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}

}  // namespace platform
