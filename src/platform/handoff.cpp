#include "platform/handoff.h"

#include "platform/handoffwire.h"
#include "platform/runtimedir.h"
#include "platform/unixsocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

namespace wire = handoffwire;

// How long a sender may take to send one whole request before the listener gives up on it.
constexpr std::chrono::milliseconds kStallTimeout{1500};

std::optional<std::filesystem::path> SocketPath(std::string_view name) {
    std::optional<std::filesystem::path> dir = UserRuntimeDir();
    if (!dir) {
        return std::nullopt;
    }
    return *dir / RuntimeFileName(name, ".sock");
}

struct Request {
    bool restoreAndRaise = false;
    HandoffRecord record;
};

// How many connections are held at once. A newcomer beyond that pushes out the one that
// has been sending its request longest, so silent clients cannot lock the hand-off out.
constexpr std::size_t kMaxConnections = 32;

// One client: the bytes of the request it is sending, until that request is whole; then it
// waits (not read) until the owner handled the request and the answer went back.
struct Connection {
    std::uint64_t id = 0;
    UniqueFd fd;
    std::string bytes;
    std::chrono::steady_clock::time_point deadline;
    bool waitingForAnswer = false;
};

enum class ReadState { NeedMore, Complete, Refused };

// Reads what has arrived of the connection's request, never beyond its end.
ReadState ReadAvailable(Connection& connection) {
    for (;;) {
        std::size_t size = wire::RequestSize(connection.bytes);
        if (size == 0) {
            return ReadState::Refused;
        }
        if (connection.bytes.size() == size) {
            return ReadState::Complete;
        }
        char buffer[4096];
        std::size_t want = std::min(sizeof buffer, size - connection.bytes.size());
        ssize_t got = ::recv(connection.fd.Get(), buffer, want, MSG_DONTWAIT);
        if (got > 0) {
            connection.bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return ReadState::NeedMore;
        } else {
            return ReadState::Refused;  // the sender hung up or the socket failed
        }
    }
}

Request ParseRequest(const std::string& bytes) {
    Request request;
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    if (wire::ReadU32(raw) == wire::kRestoreAndRaise) {
        request.restoreAndRaise = true;
    } else {
        request.record.tag = wire::ReadU32(raw + 4);
        request.record.data = bytes.substr(12);
    }
    return request;
}

}  // namespace

// The listener's thread serves every connection at once from one poll loop; only whole
// requests reach the owner, in the order they were completed.
struct HandoffListener::Impl {
    std::function<void()> notify;
    std::filesystem::path socketPath;
    struct stat boundSocket {};
    UniqueFd listenFd;
    UniqueFd wakeRead;
    UniqueFd wakeWrite;
    std::thread thread;

    // The loop's own.
    std::vector<Connection> connections;
    std::uint64_t nextId = 1;

    // Shared with the owner's thread.
    std::mutex mutex;
    std::deque<std::pair<std::uint64_t, Request>> waiting;
    std::vector<std::uint64_t> answered;
    bool stopping = false;

    bool Listen(std::string_view name);
    void Run();
    void Accept();
    void ReadFrom(Connection& connection);
    void SendAnswers();
    void Wake();
};

bool HandoffListener::Impl::Listen(std::string_view name) {
    std::optional<std::filesystem::path> path = SocketPath(name);
    if (!path) {
        return false;
    }
    std::optional<sockaddr_un> address = UnixSocketAddress(*path);
    if (!address) {
        return false;
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.IsValid()) {
        return false;
    }
    // A socket file left by a crashed instance would make bind fail; a live one is taken
    // over, as the newest main window is the one found first.
    ::unlink(path->c_str());
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return false;
    }
    ::chmod(path->c_str(), 0600);
    if (::listen(fd.Get(), 64) != 0 || ::stat(path->c_str(), &boundSocket) != 0) {
        ::unlink(path->c_str());
        return false;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::unlink(path->c_str());
        return false;
    }
    wakeRead.Reset(pipeFds[0]);
    wakeWrite.Reset(pipeFds[1]);
    listenFd = std::move(fd);
    socketPath = *path;
    return true;
}

void HandoffListener::Impl::Wake() {
    const char wake = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakeWrite.Get(), &wake, 1);  // full pipe: already awake
}

void HandoffListener::Impl::Run() {
    std::vector<pollfd> entries;
    for (;;) {
        entries.assign({{listenFd.Get(), POLLIN, 0}, {wakeRead.Get(), POLLIN, 0}});
        auto now = std::chrono::steady_clock::now();
        auto nextDeadline = now + std::chrono::hours(1);
        for (const Connection& connection : connections) {
            // A connection waiting for its answer is not read: one request at a time each.
            entries.push_back(
                {connection.fd.Get(), static_cast<short>(connection.waitingForAnswer ? 0 : POLLIN), 0});
            if (!connection.waitingForAnswer) {
                nextDeadline = std::min(nextDeadline, connection.deadline);
            }
        }
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextDeadline - now).count() + 1;
        if (::poll(entries.data(), entries.size(), static_cast<int>(std::max<long long>(wait, 0))) < 0 &&
            errno != EINTR) {
            return;
        }
        if (entries[1].revents != 0) {
            char drained[64];
            while (::read(wakeRead.Get(), drained, sizeof drained) > 0) {
            }
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    return;
                }
            }
            SendAnswers();
        }
        // Read before accepting or dropping any: the entries still line up with the connections.
        for (std::size_t i = 0; i < connections.size() && i + 2 < entries.size(); ++i) {
            if ((entries[i + 2].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && connections[i].fd.IsValid() &&
                !connections[i].waitingForAnswer) {
                ReadFrom(connections[i]);
            }
        }
        // A sender that did not finish its request in time, or that failed, is let go.
        now = std::chrono::steady_clock::now();
        std::erase_if(connections, [&](const Connection& c) {
            return !c.fd.IsValid() || (!c.waitingForAnswer && c.deadline <= now);
        });
        if (entries[0].revents != 0) {
            Accept();
        }
    }
}

void HandoffListener::Impl::Accept() {
    for (;;) {
        UniqueFd fd(::accept4(listenFd.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd.IsValid()) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors, say: pause rather than spin on a socket that stays readable.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return;
        }
        // The folder already keeps other users out; the credentials check holds even when
        // someone loosened its mode.
        std::optional<uid_t> peer = PeerUid(fd.Get());
        if (!peer || *peer != ::geteuid()) {
            continue;
        }
        if (connections.size() >= kMaxConnections) {
            auto oldest = connections.end();
            for (auto it = connections.begin(); it != connections.end(); ++it) {
                if (!it->waitingForAnswer &&
                    (oldest == connections.end() || it->deadline < oldest->deadline)) {
                    oldest = it;
                }
            }
            if (oldest == connections.end()) {
                continue;  // every place holds a request the owner has yet to handle
            }
            connections.erase(oldest);
        }
        Connection connection;
        connection.id = nextId++;
        connection.fd = std::move(fd);
        connection.deadline = std::chrono::steady_clock::now() + kStallTimeout;
        connections.push_back(std::move(connection));
    }
}

void HandoffListener::Impl::ReadFrom(Connection& connection) {
    switch (ReadAvailable(connection)) {
        case ReadState::NeedMore:
            return;
        case ReadState::Refused:
            connection.fd.Reset();
            return;
        case ReadState::Complete:
            break;
    }
    connection.waitingForAnswer = true;
    {
        std::lock_guard lock(mutex);
        waiting.emplace_back(connection.id, ParseRequest(connection.bytes));
    }
    connection.bytes.clear();
    if (notify) {
        notify();
    }
}

// Answers the requests the owner has handled; the next request of each connection gets
// its own time.
void HandoffListener::Impl::SendAnswers() {
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(mutex);
        ids.swap(answered);
    }
    for (std::uint64_t id : ids) {
        for (Connection& connection : connections) {
            if (connection.id != id) {
                continue;
            }
            const char answer = wire::kHandled;
            if (::send(connection.fd.Get(), &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
                connection.fd.Reset();
            }
            connection.waitingForAnswer = false;
            connection.deadline = std::chrono::steady_clock::now() + kStallTimeout;
        }
    }
}

HandoffListener::HandoffListener(std::string_view name, std::function<void()> notify)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->notify = std::move(notify);
    if (m_impl->Listen(name)) {
        m_impl->thread = std::thread([impl = m_impl.get()] { impl->Run(); });
    }
}

HandoffListener::~HandoffListener() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    if (m_impl->thread.joinable()) {
        m_impl->Wake();
        m_impl->thread.join();
    }
    // Remove the socket file only while it is still ours: a later instance may have
    // taken the name over.
    struct stat current {};
    if (!m_impl->socketPath.empty() && ::stat(m_impl->socketPath.c_str(), &current) == 0 &&
        current.st_dev == m_impl->boundSocket.st_dev && current.st_ino == m_impl->boundSocket.st_ino) {
        ::unlink(m_impl->socketPath.c_str());
    }
}

bool HandoffListener::IsListening() const { return m_impl->thread.joinable(); }

void HandoffListener::ServePending(const std::function<void()>& onRestoreAndRaise,
                                   const std::function<void(const HandoffRecord&)>& onRecord) {
    for (;;) {
        std::pair<std::uint64_t, Request> next;
        {
            std::lock_guard lock(m_impl->mutex);
            if (m_impl->waiting.empty() || m_impl->stopping) {
                return;
            }
            next = std::move(m_impl->waiting.front());
            m_impl->waiting.pop_front();
        }
        // The handlers run without the lock: they may take as long as they like, and the
        // listener's thread goes on serving the other connections meanwhile.
        const Request& request = next.second;
        if (request.restoreAndRaise) {
            if (onRestoreAndRaise) {
                onRestoreAndRaise();
            }
        } else if (onRecord) {
            onRecord(request.record);
        }
        {
            std::lock_guard lock(m_impl->mutex);
            m_impl->answered.push_back(next.first);
        }
        m_impl->Wake();
    }
}

bool SendHandoff(std::string_view name, const std::optional<HandoffRecord>& record) {
    std::optional<std::filesystem::path> path = SocketPath(name);
    if (!path) {
        return false;
    }
    std::optional<sockaddr_un> address = UnixSocketAddress(*path);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!address || !fd.IsValid() ||
        ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return false;
    }
    std::optional<uid_t> peer = PeerUid(fd.Get());
    if (!peer || *peer != ::geteuid()) {
        return false;
    }
    auto request = [&fd](const std::string& bytes) {
        char answer = 0;
        return WriteAll(fd.Get(), bytes) && ReadExact(fd.Get(), &answer, 1) && answer == wire::kHandled;
    };
    if (!request(wire::RestoreAndRaiseRequest())) {
        return false;
    }
    // A record longer than any listener takes is dropped, but the running window was found
    // and raised: the caller must end, not start a second full instance beside it.
    if (!record || record->data.size() > wire::kMaxRecordBytes) {
        return true;
    }
    return request(wire::RecordRequest(record->tag, record->data));
}

}  // namespace platform
