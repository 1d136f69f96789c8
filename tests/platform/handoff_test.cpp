#include "platform/handoff.h"
#include "platform/handoffwire.h"
#include "platform/runtimedir.h"
#include "platform/unixsocket.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace wire = platform::handoffwire;
using namespace std::chrono_literals;

// Plays the main window: serves the listener's requests on its own thread, as the GUI
// thread does after CallAfter, and writes down what it was handed.
class Owner {
public:
    explicit Owner(std::string_view name, bool serve = true)
        : m_serve(serve), m_listener(name, [this] { Notified(); }), m_thread([this] { Loop(); }) {}
    ~Owner() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    platform::HandoffListener& listener() { return m_listener; }
    int notifications() const { return m_notifications; }
    std::vector<std::string> events() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    void Notified() {
        ++m_notifications;
        std::lock_guard lock(m_mutex);
        m_waiting = true;
        m_wake.notify_all();
    }
    void Loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_done || m_waiting; });
            if (m_done) {
                return;
            }
            m_waiting = false;
            if (!m_serve) {
                continue;
            }
            lock.unlock();
            m_listener.ServePending([this] { Record("raise"); },
                                    [this](const platform::HandoffRecord& r) {
                                        Record("record " + std::to_string(r.tag) + " " + r.data);
                                    });
            lock.lock();
        }
    }
    void Record(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }

    bool m_serve;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_waiting = false;
    bool m_done = false;
    std::atomic<int> m_notifications{0};
    std::vector<std::string> m_events;
    platform::HandoffListener m_listener;
    std::thread m_thread;
};

class Handoff : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1); }
    std::filesystem::path SocketPath() const { return m_runtime.path() / "murvex" / "DASKO.sock"; }

    // A raw connection to the listener, for sending what SendHandoff never would.
    platform::UniqueFd Connect() const {
        platform::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address = *platform::UnixSocketAddress(SocketPath());
        EXPECT_EQ(::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    murvex::test::TempDir m_runtime{"murvex-handoff"};
};

platform::HandoffRecord Record(std::string commandLine) { return {1, commandLine.append(1, '\0')}; }

TEST_F(Handoff, DeliversRaiseThenTheRecordBytesUnchanged) {
    Owner owner("DASKO");
    ASSERT_TRUE(owner.listener().IsListening());
    // A quoted link with GBK bytes, one of them with trail byte 0x5C.
    std::string link = "\"vexa://search/\xCA\xD3\xC6\xB5\x95\x5C\"";
    ASSERT_TRUE(platform::SendHandoff("DASKO", Record(link)));
    ASSERT_TRUE(platform::SendHandoff("DASKO", std::nullopt));
    EXPECT_EQ(owner.events(),
              (std::vector<std::string>{"raise", "record 1 " + link + std::string(1, '\0'), "raise"}));
}

TEST_F(Handoff, NoListenerMeansNoHandoff) {
    EXPECT_FALSE(platform::SendHandoff("DASKO", std::nullopt));
    {
        // A socket file with nobody behind it, as a crashed instance leaves it.
        std::filesystem::create_directories(SocketPath().parent_path());
        platform::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address = *platform::UnixSocketAddress(SocketPath());
        ASSERT_EQ(::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(SocketPath()));
    EXPECT_FALSE(platform::SendHandoff("DASKO", Record("\"vexa://x\"")));
    // The next window takes the name over despite the stale file, and removes it at the end.
    {
        Owner owner("DASKO");
        EXPECT_TRUE(platform::SendHandoff("DASKO", std::nullopt));
    }
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
    EXPECT_FALSE(platform::SendHandoff("DASKO", std::nullopt));
}

TEST_F(Handoff, TheLargestRecordPassesAndALargerOneOnlyRaisesTheWindow) {
    Owner owner("DASKO");
    std::string largest(wire::kMaxRecordBytes, 'a');
    EXPECT_TRUE(platform::SendHandoff("DASKO", platform::HandoffRecord{1, largest}));
    // The window was found: the sender ends rather than start a second full instance.
    EXPECT_TRUE(platform::SendHandoff("DASKO", platform::HandoffRecord{1, largest + "a"}));
    EXPECT_EQ(owner.events(), (std::vector<std::string>{"raise", "record 1 " + largest, "raise"}));
}

TEST_F(Handoff, RefusesBadRequestsAndGoesOnServing) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string cut = wire::RecordRequest(1, "0123456789");
    std::string oversized;
    wire::AppendU32(oversized, wire::kRecord);
    wire::AppendU32(oversized, 1);
    wire::AppendU32(oversized, wire::kMaxRecordBytes + 1);
    std::string unknownKind;
    wire::AppendU32(unknownKind, 7);
    const Case cases[] = {
        {"cut short", cut.substr(0, cut.size() - 3)},
        {"over 64 KiB", oversized + std::string(100, 'a')},
        {"unknown kind", unknownKind + wire::RecordRequest(1, "x")},
        {"stalls inside the header", cut.substr(0, 6)},
    };
    Owner owner("DASKO");
    for (const Case& c : cases) {
        // The bad sender stays connected: the listener must give up on it by itself.
        platform::UniqueFd bad = Connect();
        ASSERT_TRUE(platform::WriteAll(bad.Get(), c.bytes)) << c.what;
        EXPECT_TRUE(platform::SendHandoff("DASKO", Record("ok"))) << c.what;
        char answer = 0;
        EXPECT_FALSE(platform::ReadExact(bad.Get(), &answer, 1)) << c.what;
    }
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        expected.push_back("raise");
        expected.push_back("record 1 ok" + std::string(1, '\0'));
    }
    EXPECT_EQ(owner.events(), expected);
}

TEST_F(Handoff, SilentClientsDoNotHoldAHandoffBack) {
    Owner owner("DASKO");
    std::vector<platform::UniqueFd> silent;
    for (int i = 0; i < 15; ++i) {
        silent.push_back(Connect());
    }
    // One more that sends half a record and stops.
    silent.push_back(Connect());
    ASSERT_TRUE(platform::WriteAll(silent.back().Get(), wire::RecordRequest(1, "0123456789").substr(0, 14)));

    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(platform::SendHandoff("DASKO", Record("\"vexa://x\"")));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 500ms);
    EXPECT_EQ(owner.events(),
              (std::vector<std::string>{"raise", "record 1 \"vexa://x\"" + std::string(1, '\0')}));
    // Served beside them, not after them: every silent client is still connected, no
    // answer and no hang-up waiting for it.
    for (const platform::UniqueFd& fd : silent) {
        char byte = 0;
        EXPECT_EQ(::recv(fd.Get(), &byte, 1, MSG_DONTWAIT), -1);
        EXPECT_EQ(errno, EAGAIN);
    }
}

TEST_F(Handoff, ManyClientsPushOutTheOldestSilentOne) {
    Owner owner("DASKO");
    std::vector<platform::UniqueFd> silent;
    for (int i = 0; i < 100; ++i) {
        silent.push_back(Connect());
    }
    ASSERT_TRUE(platform::SendHandoff("DASKO", std::nullopt));
    // The first ones were let go to make room; the listener holds no more than it bounds.
    char byte = 0;
    EXPECT_TRUE(platform::ReadExact(silent.front().Get(), &byte, 1, std::chrono::steady_clock::now() + 5s) ==
                false);
    EXPECT_EQ(::recv(silent.front().Get(), &byte, 1, MSG_DONTWAIT), 0);  // closed by the listener
    EXPECT_EQ(owner.events(), std::vector<std::string>{"raise"});
}

TEST_F(Handoff, DestroyingTheListenerDropsAWaitingRequest) {
    std::atomic<bool> sent{true};
    std::thread sender;
    {
        Owner owner("DASKO", /*serve=*/false);
        sender = std::thread([&] { sent = platform::SendHandoff("DASKO", Record("\"vexa://x\"")); });
        while (owner.notifications() == 0) {
            std::this_thread::sleep_for(5ms);
        }
    }  // must not hang although the request was never served
    sender.join();
    EXPECT_FALSE(sent);
}

TEST_F(Handoff, RefusesAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    Owner owner("DASKO");
    // Loosen the folder and the socket so that only the credentials check stands in the way.
    for (const auto& folder : {m_runtime.path(), SocketPath().parent_path()}) {
        std::filesystem::permissions(folder, std::filesystem::perms::all);
    }
    std::filesystem::permissions(SocketPath(), std::filesystem::perms::all);
    pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        platform::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address = *platform::UnixSocketAddress(SocketPath());
        if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::_exit(3);
        }
        char answer = 0;
        bool answered = platform::WriteAll(fd.Get(), wire::RecordRequest(1, "stranger")) &&
                        platform::ReadExact(fd.Get(), &answer, 1);
        ::_exit(answered ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(owner.events().empty());
}

}  // namespace
