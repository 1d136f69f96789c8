#include "platform/instance.h"

#include "platform/runtimedir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

MarkerState CreateInstanceMarker(std::string_view name) {
    std::optional<std::filesystem::path> dir = UserRuntimeDir();
    if (!dir) {
        return MarkerState::Failed;
    }
    std::filesystem::path lockPath = *dir / RuntimeFileName(name, ".lock");
    // Close-on-exec: a program we start (the registrar, a browser) must not inherit the
    // lock and keep it after we are gone.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return MarkerState::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        // Held until the process ends: the descriptor is deliberately never closed.
        return MarkerState::Created;
    }
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? MarkerState::AlreadyExisted : MarkerState::Failed;
}

}  // namespace platform
