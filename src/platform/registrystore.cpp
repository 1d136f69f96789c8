/*
 * Keeps the key tree in classes.reg inside one folder. ReadStore opens, checks and parses the file
 * without any lock. Modify takes an exclusive flock on classes.lock, reads the tree, runs the
 * change and writes it back through a temporary file, fsync and rename. Locking a separate file
 * keeps the lock in force while rename puts a new store file in place. Readers see either the old
 * file or the new one whole.
 */
#include "platform/registrystore.h"

#include "platform/registrystoreformat.h"
#include "platform/unixsocket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kStoreFile = "classes.reg";
constexpr const char* kTempFile = "classes.reg.tmp";
constexpr const char* kLockFile = "classes.lock";
constexpr const char* kDamagedFile = "classes.reg.damaged";

// The keys of a URL protocol take a few hundred bytes; a file beyond this is not a store
// this program wrote, and reading it whole would cost every caller dearly.
constexpr off_t kMaxStoreBytes = 16 * 1024 * 1024;

// Loops because write may take only part of the bytes; EINTR is retried and any other error
// answers false.
bool WriteWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Writes the file beside the store, flushes it to disk and moves it over the store.
bool ReplaceStoreFile(const std::filesystem::path& dir, const std::string& bytes) {
    // The temporary file sits in the same folder so that rename replaces the store within one file
    // system.
    std::filesystem::path temp = dir / kTempFile;
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.IsValid()) {
        return false;
    }
    // The new bytes reach disk before the name points at them; on failure the temporary file is
    // removed and the store is left as it was.
    if (!WriteWhole(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) {
        fd.Reset();
        ::unlink(temp.c_str());
        return false;
    }
    fd.Reset();
    if (::rename(temp.c_str(), (dir / kStoreFile).c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

UniqueFd LockExclusive(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    // An error here is ignored; the open below then fails and gives the invalid descriptor.
    std::filesystem::create_directories(dir, ec);
    UniqueFd fd(::open((dir / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.IsValid()) {
        return fd;
    }
    int rc;
    // Blocks until every other holder has closed its descriptor; a signal only restarts the wait.
    do {
        rc = ::flock(fd.Get(), LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    // Any other error closes the descriptor and answers invalid.
    if (rc != 0) {
        fd.Reset();
    }
    return fd;
}

RegistryStore::RegistryStore(std::filesystem::path dir) : m_dir(std::move(dir)) {}

bool RegistryStore::Read(RegNode& root) const { return ReadStore(root) == StoreRead::Ok; }

StoreRead RegistryStore::ReadStore(RegNode& root) const {
    UniqueFd fd(::open((m_dir / kStoreFile).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid()) {
        // Decided by this open's own error: a writer may rename the file in right after.
        if (errno == ENOENT) {
            root = RegNode{};
            return StoreRead::Ok;
        }
        return StoreRead::Failed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return StoreRead::Failed;
    }
    // A file that is not a regular file, or is over 16 MiB, is Damaged rather than Failed, so
    // Modify can set it aside.
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxStoreBytes) {
        return StoreRead::Damaged;
    }
    std::string text;
    // The size from fstat only sizes the buffer; the loop reads until end of file.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return StoreRead::Failed;
        }
        if (got == 0) {
            break;
        }
        // The limit is checked again while reading, because the file can grow after fstat.
        if (text.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxStoreBytes)) {
            return StoreRead::Damaged;  // grew while being read
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    std::optional<RegNode> parsed = ParseRegStore(text);
    if (!parsed) {
        return StoreRead::Damaged;
    }
    root = std::move(*parsed);
    return StoreRead::Ok;
}

StoreResult RegistryStore::Modify(const std::function<StoreResult(RegNode& root)>& change,
                                  DamagedStore damaged) {
    UniqueFd lock = LockExclusive(m_dir, kLockFile);
    if (!lock.IsValid()) {
        return StoreResult::Failed;
    }
    RegNode root;
    StoreRead read = ReadStore(root);
    // Only a Damaged store is moved, and only with SetAside; when the rename fails, read stays
    // Damaged and Modify fails.
    if (read == StoreRead::Damaged && damaged == DamagedStore::SetAside &&
        ::rename((m_dir / kStoreFile).c_str(), (m_dir / kDamagedFile).c_str()) == 0) {
        root = RegNode{};
        read = StoreRead::Ok;
    }
    if (read != StoreRead::Ok) {
        return StoreResult::Failed;
    }
    // The change runs with the lock held; Unchanged or Failed returns without touching the file.
    StoreResult result = change(root);
    if (result != StoreResult::Ok) {
        return result;
    }
    // The lock is released when lock goes out of scope, after the new file is in place.
    return ReplaceStoreFile(m_dir, FormatRegStore(root)) ? StoreResult::Ok : StoreResult::Failed;
}

}  // namespace platform
