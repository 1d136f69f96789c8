// zandel: registers murvex, lying in the same folder, as the handler of vexa links, in the
// registry store and on the desktop. Shows nothing, reports nothing, always ends with 0.
#include "platform/codepage.h"
#include "platform/programdir.h"
#include "platform/registry.h"
#include "registrar/desktopentry.h"
#include "registrar/keypath.h"
#include "registrar/runlock.h"
#include "registrar/urlprotocol.h"

#include <filesystem>
#include <string>

namespace {

constexpr const char* kScheme = "vexa";

}  // namespace

int main() {
    platform::UniqueFd running = registrar::LockRegistrarRun();
    registrar::DeleteKeyTree(platform::RegKey::ClassesRoot(), kScheme);
    const std::string program = platform::ProgramDir() + "murvex";
    registrar::RegisterUrlProtocol(kScheme, program, 0);
    if (registrar::WriteDesktopEntry(platform::GbkToUtf8(program), kScheme)) {
        registrar::MakeDefaultSchemeHandler(kScheme);
    }
    return 0;
}
