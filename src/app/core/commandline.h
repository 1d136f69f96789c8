#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The raw command line a second instance hands over: the arguments (GBK) after the program
// name, each in double quotes as the protocol handler's command quotes its link, separated
// by single spaces. No arguments give the empty text.
std::string RawCommandLine(const std::vector<std::string>& args);

// The document the framework opens for these arguments: the first one that is not an
// option ("-..."), made absolute against workingDir, every '/' turned into '\' and runs of
// separators merged. std::nullopt when there is none (a new, empty document).
std::optional<std::string> DocumentPathFromArguments(const std::vector<std::string>& args,
                                                     const std::string& workingDir);

}  // namespace app
