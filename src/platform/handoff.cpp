#include "platform/handoff.h"

#include "platform/handoffwire.h"
#include "platform/runtimedir.h"
#include "platform/unixsocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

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

enum class RequestState { None, Waiting, Serving, Done };

}  // namespace

struct HandoffListener::Impl {
    std::function<void()> notify;
    std::filesystem::path socketPath;
    struct stat boundSocket {};
    UniqueFd listenFd;
    UniqueFd wakeRead;
    UniqueFd wakeWrite;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable changed;
    Request pending;
    RequestState state = RequestState::None;
    bool stopping = false;

    bool Listen(std::string_view name);
    void Run();
    void Serve(int connection);
    std::optional<Request> ReadRequest(int connection);
    bool Handle(Request request);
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
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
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
    if (::listen(fd.Get(), 8) != 0 || ::stat(path->c_str(), &boundSocket) != 0) {
        ::unlink(path->c_str());
        return false;
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ::unlink(path->c_str());
        return false;
    }
    wakeRead.Reset(pipeFds[0]);
    wakeWrite.Reset(pipeFds[1]);
    listenFd = std::move(fd);
    socketPath = *path;
    return true;
}

void HandoffListener::Impl::Run() {
    for (;;) {
        pollfd entries[2] = {{listenFd.Get(), POLLIN, 0}, {wakeRead.Get(), POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (entries[1].revents != 0) {
            return;
        }
        UniqueFd connection(::accept4(listenFd.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection.IsValid()) {
            // Out of descriptors, say: pause rather than spin on a socket that stays readable.
            if (errno != EINTR && errno != ECONNABORTED) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            continue;
        }
        // The folder already keeps other users out; the credentials check holds even when
        // someone loosened its mode.
        std::optional<uid_t> peer = PeerUid(connection.Get());
        if (peer && *peer == ::geteuid()) {
            Serve(connection.Get());
        }
        std::lock_guard lock(mutex);
        if (stopping) {
            return;
        }
    }
}

void HandoffListener::Impl::Serve(int connection) {
    for (;;) {
        std::optional<Request> request = ReadRequest(connection);
        if (!request || !Handle(std::move(*request))) {
            return;
        }
        const char answer = wire::kHandled;
        if (!WriteAll(connection, std::string_view(&answer, 1))) {
            return;
        }
    }
}

// The next request of a connection; std::nullopt at its end, and for anything the
// listener refuses: an unknown kind, an oversized record, a cut or stalled request.
std::optional<Request> HandoffListener::Impl::ReadRequest(int connection) {
    auto deadline = std::chrono::steady_clock::now() + kStallTimeout;
    unsigned char word[4];
    if (!ReadExact(connection, word, sizeof word, deadline, wakeRead.Get())) {
        return std::nullopt;
    }
    Request request;
    std::uint32_t kind = wire::ReadU32(word);
    if (kind == wire::kRestoreAndRaise) {
        request.restoreAndRaise = true;
        return request;
    }
    if (kind != wire::kRecord) {
        return std::nullopt;
    }
    unsigned char header[8];
    if (!ReadExact(connection, header, sizeof header, deadline, wakeRead.Get())) {
        return std::nullopt;
    }
    request.record.tag = wire::ReadU32(header);
    std::uint32_t count = wire::ReadU32(header + 4);
    if (count > wire::kMaxRecordBytes) {
        return std::nullopt;
    }
    request.record.data.resize(count);
    if (!ReadExact(connection, request.record.data.data(), count, deadline, wakeRead.Get())) {
        return std::nullopt;
    }
    return request;
}

// Hands the request to the owner's thread and waits until it was served; false when the
// listener is being destroyed first (the request is then dropped unanswered).
bool HandoffListener::Impl::Handle(Request request) {
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            return false;
        }
        pending = std::move(request);
        state = RequestState::Waiting;
    }
    if (notify) {
        notify();
    }
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return state == RequestState::Done || stopping; });
    bool served = state == RequestState::Done;
    state = RequestState::None;
    pending = Request{};
    return served;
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
    m_impl->changed.notify_all();
    if (m_impl->thread.joinable()) {
        const char wake = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_impl->wakeWrite.Get(), &wake, 1);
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
    Request request;
    {
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->state != RequestState::Waiting) {
            return;
        }
        request = m_impl->pending;
        m_impl->state = RequestState::Serving;
    }
    // The handlers run without the lock: they may take as long as they like, and the
    // listener's thread only waits for the answer.
    if (request.restoreAndRaise) {
        if (onRestoreAndRaise) {
            onRestoreAndRaise();
        }
    } else if (onRecord) {
        onRecord(request.record);
    }
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->state = RequestState::Done;
    }
    m_impl->changed.notify_all();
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
