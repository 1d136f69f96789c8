#pragma once

// Helpers for tests of an installed tree: its state, made foreign and read-only, and the
// facts of its files.
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace murvex::test {

bool IsExecutableFile(const std::filesystem::path& path);

// Width and height from a PNG file's header; (0, 0) when it is none.
std::pair<int, int> PngSize(const std::filesystem::path& path);

// Every entry below root by its relative path, with its kind, size, time and permissions:
// two snapshots differ when anything below root was made, removed or written.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot Snapshot(const std::filesystem::path& root);

// The tree as a system-wide install leaves it for an ordinary user: owned by another user
// (when the test runs as the superuser, which may change owners) and without write
// permission for anyone. The permissions come back when the object goes, so the tree can be
// removed.
class ForeignReadOnlyTree {
public:
    explicit ForeignReadOnlyTree(std::filesystem::path root);
    ~ForeignReadOnlyTree();
    ForeignReadOnlyTree(const ForeignReadOnlyTree&) = delete;
    ForeignReadOnlyTree& operator=(const ForeignReadOnlyTree&) = delete;

private:
    std::filesystem::path m_root;
};

}  // namespace murvex::test
