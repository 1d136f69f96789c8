#pragma once

#include <string_view>

namespace registrar {

enum RegisterResult { kRegisterFailed = 0, kRegistered = 1, kAlreadyRegistered = 2 };

// Registers programPath as the handler of links with scheme under HKEY_CLASSES_ROOT:
//   scheme                        "" = "<scheme>Protocol", "URL Protocol" = programPath
//   scheme\DefaultIcon            "" = "<programPath>,<iconIndex>"
//   scheme\shell\open\command     "" = "\"<programPath>\" \"%1\""
// Returns kAlreadyRegistered, writing nothing, when the scheme's key exists; on a failure
// half-way the keys written so far stay.
RegisterResult RegisterUrlProtocol(std::string_view scheme, std::string_view programPath, int iconIndex);

}  // namespace registrar
