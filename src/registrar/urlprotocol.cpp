/*
 * Writes the three keys of a link scheme under the classes root, but only after checking that the
 * scheme's key is not there yet.
 */
#include "registrar/urlprotocol.h"

#include "platform/registry.h"
#include "registrar/keypath.h"

#include <string>

namespace registrar {
namespace {

// A text value as the registry keeps it: with its terminating NUL.
std::string Text(std::string text) {
    // The registry keeps text values with their NUL, so WriteStringValue receives the terminator
    // as part of data.
    text.push_back('\0');
    return text;
}

}  // namespace

RegisterResult RegisterUrlProtocol(std::string_view scheme, std::string_view programPath, int iconIndex) {
    if (scheme.empty() || programPath.empty()) {
        return kRegisterFailed;
    }
    // An existing key is left as it is, even if its values name another program.
    if (platform::CanOpenClassesRootKey(scheme)) {
        return kAlreadyRegistered;
    }
    const platform::RegKey root = platform::RegKey::ClassesRoot();
    const std::string program(programPath);
    const std::string icon = std::string(scheme) + "\\DefaultIcon";
    const std::string command = std::string(scheme) + "\\shell\\open\\command";
    // Each key is created before its value is set, and && stops at the first failure, keeping what
    // was written; program /opt/m/murvex with index 0 gives the icon value /opt/m/murvex,0.
    bool ok =
        CreateKeyPath(root, scheme) &&
        WriteStringValue(root, scheme, "", platform::kRegSz, Text(std::string(scheme) + "Protocol")) &&
        WriteStringValue(root, scheme, "URL Protocol", platform::kRegSz, Text(program)) &&
        CreateKeyPath(root, icon) &&
        WriteStringValue(root, icon, "", platform::kRegSz, Text(program + "," + std::to_string(iconIndex))) &&
        CreateKeyPath(root, command) &&
        WriteStringValue(root, command, "", platform::kRegSz, Text("\"" + program + "\" \"%1\""));
    return ok ? kRegistered : kRegisterFailed;
}

}  // namespace registrar
