/*
 * Replaces whole files by writing a temporary file beside the target and renaming it over the
 * target, and removes temporaries left by killed writers. A temporary is named after its target,
 * the writer's PID and a counter, so a sweep can tell whether its writer still runs.
 * FileReplacement owns the descriptor from construction until Commit or Discard; ReplaceFile runs
 * that sequence in one call. Paths are made native with NativePath, and failures show only in
 * return values.
 */
#include "platform/files.h"

#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

// A name no other writer uses at the same time: process id and a per-process counter.
std::string TempNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    // Example: the third temporary of process 4321 for /a/user.ini is /a/user.ini.tmp-4321-3.
    return target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

bool ProcessHasEnded(const std::string& pidText) {
    // Only plain decimal text of at most nine digits counts, so stol cannot overflow and a name
    // carrying other text is never judged ended.
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos ||
        pidText.size() > 9) {
        return false;
    }
    // Signal 0 only probes the process. ESRCH means the process is gone; any other error, such as
    // missing permission, keeps its file.
    return ::kill(static_cast<pid_t>(std::stol(pidText)), 0) != 0 && errno == ESRCH;
}

// Temporary files of target left by a writer that was killed before it could commit or
// remove them. Those of running processes are theirs to finish.
void RemoveLeftoversOf(const std::string& target) {
    const std::filesystem::path path(target);
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(path.parent_path(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string rest = name.substr(prefix.size());
        // For .tmp-4321-3, rest is "4321-3" and the pid is the text before the first '-'.
        if (ProcessHasEnded(rest.substr(0, rest.find('-')))) {
            ::unlink(it->path().c_str());
        }
    }
}

}  // namespace

bool CreateFolders(std::string_view folderPath) {
    std::filesystem::path native = NativePath(folderPath);
    if (native.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(native, ec);
    return std::filesystem::is_directory(native, ec);
}

std::vector<FolderEntry> ListFolder(std::string_view folderPath) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(NativePath(folderPath), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        bool isFolder = it->is_directory(typeEc) && !it->is_symlink(typeEc);
        entries.push_back({PathToGbk(it->path().filename()), isFolder});
    }
    return entries;
}

bool DeleteFile(std::string_view filePath) {
    return ::unlink(NativePath(filePath).c_str()) == 0;
}

bool ReplaceFile(std::string_view filePath, std::string_view bytes, Durability durability, LeftoverSweep sweep) {
    FileReplacement replacement(filePath);
    return replacement.Write(bytes.data(), bytes.size()) && replacement.Commit(durability, sweep);
}

void SweepReplacementLeftovers(std::string_view filePath) { RemoveLeftoversOf(NativePath(filePath).string()); }

FileReplacement::FileReplacement(std::string_view filePath)
    : m_target(NativePath(filePath).string()), m_temp(TempNameBeside(m_target)) {
    // O_EXCL refuses an existing file. On failure m_fd stays negative, and Write and Commit then
    // report false.
    m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Write(const char* data, size_t size) {
    while (m_fd >= 0 && !m_failed && size > 0) {
        ssize_t written = ::write(m_fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            m_failed = true;
            break;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return m_fd >= 0 && !m_failed;
}

bool FileReplacement::Commit(Durability durability, LeftoverSweep sweep) {
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    // The descriptor is closed even when fsync failed, and a failed close also counts as failure.
    bool ok = durability == Durability::kAtomicOnly || ::fsync(m_fd) == 0;
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    // On any failure the temporary is unlinked and the target keeps its old contents.
    if (!ok || std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        ::unlink(m_temp.c_str());
        return false;
    }
    if (sweep == LeftoverSweep::kSweep) {
        // The sweep runs only after a successful rename, so a failed commit never touches other
        // writers' files.
        RemoveLeftoversOf(m_target);
    }
    return true;
}

void FileReplacement::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_temp.c_str());
    }
}

}  // namespace platform
