#pragma once

// The real program started as a child process from a temporary program folder, with the
// runtime folder and the registry store pointed at temporary folders too. Needs a display
// (GUI tests run under xvfb-run). Processes still running at the end are killed.
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace murvex::test {

class MurvexProcessTest : public ::testing::Test {
protected:
    // Copies the built program and the data files into the program folder, marked portable;
    // zandel is a stand-in script that only leaves the file "zandel-ran" beside itself.
    void SetUp() override;
    void TearDown() override;

    pid_t Start(const std::vector<std::string>& args);
    // The exit status once the process ended within seconds; std::nullopt while it runs.
    // A process ended by a signal gives -1.
    std::optional<int> WaitForExit(pid_t pid, double seconds);
    // True once a running instance answers the hand-off channel (its window exists).
    bool WaitForWindow();

    TempDir program{"murvex-program"};
    TempDir runtime{"murvex-runtime"};
    TempDir registry{"murvex-registry"};
    std::vector<pid_t> started;
};

}  // namespace murvex::test
