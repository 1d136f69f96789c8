/*
 * Starts a program with posix_spawn and the current environ, polls it with waitpid and WNOHANG,
 * and remembers once it has been reaped, so Kill and the destructor never touch a pid that is
 * already collected.
 */
#include "childprocess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

extern char** environ;

namespace murvex::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        // posix_spawn takes non-const char pointers; the strings in argv outlive the call.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // posix_spawn does no PATH search, so argv[0] must be a path.
    if (posix_spawn(&m_pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        m_pid = -1;
    }
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_reaped) {
        Kill(SIGKILL);
        Wait();
    }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_pid > 0 && !m_reaped) {
        pid_t done = ::waitpid(m_pid, &m_status, WNOHANG);
        if (done == m_pid) {
            m_reaped = true;
        } else if (done < 0 || std::chrono::steady_clock::now() > deadline) {
            // A timeout leaves the child running and unreaped, so Wait may be called again.
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!m_reaped || !WIFEXITED(m_status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(m_status);
}

void ChildProcess::Kill(int signal) {
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, signal);
    }
}

}  // namespace murvex::test
