#pragma once

#include <string>

namespace app {

// One line for the program's log that tells of a toolkit assertion: where it failed, the
// condition and the toolkit's message. The user never sees a box for it; the line is what a
// developer finds in the terminal or the session's journal.
std::string AssertionLine(const std::string& file, int line, const std::string& function,
                          const std::string& condition, const std::string& message);

}  // namespace app
