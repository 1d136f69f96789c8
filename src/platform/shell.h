#pragma once

#include <string>
#include <vector>

namespace platform {

// Shell "open": an address (it holds "://") goes to xdg-open; anything else is a program
// path (GBK), spawned with args and not waited for. False when nothing could be started.
bool ShellOpen(const std::string& target, const std::vector<std::string>& args = {});

}  // namespace platform
