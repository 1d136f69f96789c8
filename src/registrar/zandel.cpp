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
    const std::string program = platform::ProgramDir() + "murvex";
    // One reading and one writing of the store for the whole registration. A damaged store
    // (cut short, not a store, too large) is set aside rather than left to fail every start.
    platform::RegRunBatch(
        [&] {
            registrar::DeleteKeyTree(platform::RegKey::ClassesRoot(), kScheme);
            registrar::RegisterUrlProtocol(kScheme, program, 0);
        },
        platform::DamagedStorePolicy::SetAside);
    if (registrar::WriteDesktopEntry(platform::GbkToUtf8(program), kScheme)) {
        registrar::MakeDefaultSchemeHandler(kScheme);
    }
    return 0;
}
