#include "registrar/runlock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>

#include "platform/registry.h"

namespace registrar {

platform::UniqueFd LockRegistrarRun() {
    std::filesystem::path dir = platform::RegistryDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    platform::UniqueFd fd(::open((dir / "registrar.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.IsValid()) {
        return fd;
    }
    int rc;
    do {
        rc = ::flock(fd.Get(), LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        fd.Reset();
    }
    return fd;
}

}  // namespace registrar
