#pragma once

#include <string>

namespace platform {

// Full path of the running executable (the real file behind /proc/self/exe), GBK; empty
// when it cannot be read. Never cut, however long.
std::string ExecutablePath();

// Folder of the running executable with a trailing '/', GBK.
std::string ProgramDir();

}  // namespace platform
