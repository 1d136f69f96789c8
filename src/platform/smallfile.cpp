/*
 * Reads a small regular file whole, sizing the buffer from fstat, and reports whether it was
 * missing, read or refused.
 */
#include "platform/smallfile.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

SmallFileState ReadSmallFile(std::string_view path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    // Non-blocking, so that a named pipe does not hold the program.
    int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? SmallFileState::Missing : SmallFileState::Refused;
    }
    struct stat info {};
    SmallFileState state = SmallFileState::Refused;
    // The size limit and the file type are checked before any read, so a directory, pipe or
    // oversized file ends as Refused with bytes empty.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= limit) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        state = SmallFileState::Read;
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                state = SmallFileState::Refused;
                break;
            }
            // A file that shrank gives Read with fewer bytes; anything added after fstat is not
            // read.
            if (n == 0) break;  // the file got shorter while it was read
            done += static_cast<std::size_t>(n);
        }
        // After a read error, bytes keep what was read, but the state is Refused.
        bytes.resize(done);
    }
    ::close(fd);
    return state;
}

}  // namespace platform
