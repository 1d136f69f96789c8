#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// File operations on program paths (GBK bytes, '\' or '/' as separators). None throws.

// Creates every missing folder of folderPath, outermost first. True when it exists after.
bool CreateFolders(std::string_view folderPath);

struct FolderEntry {
    std::string name;  // GBK, without the folder
    bool isFolder = false;  // a real folder; a link to one counts as a file
};

// The entries of a folder ("." and ".." not included); empty when it cannot be read.
std::vector<FolderEntry> ListFolder(std::string_view folderPath);

// Removes one file (or link). False when it could not be removed.
bool DeleteFile(std::string_view filePath);

// Whether a replaced file must be on the disk before it takes the old one's place.
enum class Durability {
    kDurable,     // flushed to disk before the rename: survives a crash of the machine
    kAtomicOnly,  // renamed without the flush: readers still never see a part, but a crash
                  // of the machine may lose it (for files that are rewritten again soon)
};

// Whether a commit also removes the temporary files that killed writers left beside the
// file. Sweeping reads the whole folder: a writer that replaces one file many times in a
// row sweeps once (SweepReplacementLeftovers) instead of at every commit.
enum class LeftoverSweep { kSweep, kSkip };

// Replaces the file whole with bytes: writes a temporary file beside it, flushes it to
// disk (when durable) and renames it over the file, so a reader sees the old or the new
// file, never a mix. The folder must exist. False (and the old file untouched) on any failure.
bool ReplaceFile(std::string_view filePath, std::string_view bytes, Durability durability = Durability::kDurable,
                 LeftoverSweep sweep = LeftoverSweep::kSweep);

// Removes the temporary files beside filePath that writers killed before their commit left.
void SweepReplacementLeftovers(std::string_view filePath);

// A new temporary file beside filePath for writing a replacement in parts; commit it with
// CommitReplacement or drop it with DiscardReplacement.
class FileReplacement {
public:
    explicit FileReplacement(std::string_view filePath);
    ~FileReplacement();  // discards an uncommitted replacement
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const char* data, size_t size);
    // Flushes (when durable) and renames the temporary file over the target. False leaves
    // the target as it was.
    bool Commit(Durability durability = Durability::kDurable, LeftoverSweep sweep = LeftoverSweep::kSweep);
    void Discard();

private:
    std::string m_target;  // native
    std::string m_temp;    // native
    int m_fd = -1;
    bool m_failed = false;
};

}  // namespace platform
