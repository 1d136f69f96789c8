#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace murvex::test {

// A program started by a test with the test's environment; killed and reaped when the
// object goes away if it still runs.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // The exit code; std::nullopt when it did not end in time or was ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    void Kill(int signal);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
};

}  // namespace murvex::test
