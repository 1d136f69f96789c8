// zandel: registers murvex, lying in the same folder, as the handler of vexa links, in the
// registry store and on the desktop. Shows nothing, reports nothing, always ends with 0.
#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/registry.h"
#include "registrar/desktopentry.h"
#include "registrar/keypath.h"
#include "registrar/urlprotocol.h"

namespace {

constexpr const char* kScheme = "vexa";

std::filesystem::path OwnFolder() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int main() {
    registrar::DeleteKeyTree(platform::RegKey::ClassesRoot(), kScheme);
    std::filesystem::path program = OwnFolder() / "murvex";
    registrar::RegisterUrlProtocol(kScheme, platform::PathToGbk(program), 0);
    if (registrar::WriteDesktopEntry(program, kScheme)) {
        registrar::MakeDefaultSchemeHandler(kScheme);
    }
    return 0;
}
