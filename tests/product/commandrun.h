#pragma once

#include <string>
#include <vector>

namespace murvex::test {

struct CommandResult {
    int status = -1;     // the exit code; -1 when the command could not start or ended by a signal
    std::string output;  // standard output and standard error, interleaved as written
};

// Runs argv[0] (searched on PATH) with the test's environment and waits for it to end.
CommandResult RunCommand(const std::vector<std::string>& argv);

}  // namespace murvex::test
