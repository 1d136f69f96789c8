/*
 * Provides the installed-tree helpers for the product tests. TreeEntries lists root and everything
 * below it, and both Snapshot and ForeignReadOnlyTree walk that list. Snapshot records lstat facts
 * for each relative path. ForeignReadOnlyTree gives the tree to uid 65534 when run as root and
 * strips every write bit. Its destructor gives ownership back to uid 0 and restores only the
 * owner's write bit, which is enough for the temporary tree to be deleted.
 */
#include "installedtree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <system_error>
#include <vector>

#include "support/tempdir.h"

namespace murvex::test {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;  // "nobody"

// Every entry below root and root itself, deepest last.
std::vector<fs::path> TreeEntries(const fs::path& root) {
    std::vector<fs::path> entries{root};
    std::error_code ec;
    // The error_code overloads mean an unreadable folder or a failed step ends the walk early,
    // returning what was gathered so far instead of throwing.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    return entries;
}

void SetWritable(const fs::path& root, bool writable) {
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const fs::path& entry : TreeEntries(root)) {
        std::error_code ec;
        // Links are skipped because fs::permissions follows them by default and would change their
        // target instead.
        if (fs::is_symlink(fs::symlink_status(entry, ec))) {
            continue;
        }
        fs::permissions(entry, writable ? fs::perms::owner_write : write,
                        writable ? fs::perm_options::add : fs::perm_options::remove, ec);
    }
}

}  // namespace

bool IsExecutableFile(const fs::path& path) {
    // symlink_status makes a link to an executable count as false; only the owner's execute bit is
    // tested.
    return fs::is_regular_file(fs::symlink_status(path)) &&
           (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

std::pair<int, int> PngSize(const fs::path& path) {
    const std::string bytes = ReadFileBytes(path);
    // 24 bytes cover the 8-byte signature, the 4-byte chunk length, "IHDR", then width at offset
    // 16 and height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto u32 = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The value is read big-endian, so the bytes 00 00 01 00 give 256.
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {u32(16), u32(20)};
}

TreeSnapshot Snapshot(const fs::path& root) {
    TreeSnapshot snapshot;
    for (const fs::path& entry : TreeEntries(root)) {
        struct stat info {};
        if (::lstat(entry.c_str(), &info) != 0) {
            continue;
        }
        std::ostringstream facts;
        // Mode in octal, uid, size and mtime with nanoseconds: a write moves the size or the time,
        // and a chmod or chown shows in the mode or uid. The root itself is stored under ".".
        facts << std::oct << info.st_mode << std::dec << " " << info.st_uid << " " << info.st_size << " "
              << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec;
        snapshot[fs::relative(entry, root).string()] = facts.str();
    }
    return snapshot;
}

ForeignReadOnlyTree::ForeignReadOnlyTree(fs::path root) : m_root(std::move(root)) {
    // Only the superuser may change owners; lchown changes a link itself rather than its target,
    // and each result is ignored.
    if (::geteuid() == 0) {
        for (const fs::path& entry : TreeEntries(m_root)) {
            [[maybe_unused]] int ignored = ::lchown(entry.c_str(), kOtherUser, kOtherUser);
        }
    }
    SetWritable(m_root, false);
}

ForeignReadOnlyTree::~ForeignReadOnlyTree() {
    if (::geteuid() == 0) {
        for (const fs::path& entry : TreeEntries(m_root)) {
            [[maybe_unused]] int ignored = ::lchown(entry.c_str(), 0, 0);
        }
    }
    SetWritable(m_root, true);
}

}  // namespace murvex::test
