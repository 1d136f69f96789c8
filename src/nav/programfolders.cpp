/*
 * Builds the pane's file paths by joining fixed names onto the settings and cache folder strings,
 * checks channel ids before they become file names, and empties cache folders without following
 * links.
 */
#include "nav/programfolders.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Plain concatenation: the folder strings must already end in a separator.
std::string UserIniPath(const platform::ProgramFolders& folders) { return folders.settings + "user.ini"; }

std::string SearchHistoryPath(const platform::ProgramFolders& folders) { return folders.cache + "xml\\search.xml"; }

std::string ChannelListPath(const platform::ProgramFolders& folders) { return folders.cache + "xml\\channel.xml"; }

std::string ChannelFilePath(const platform::ProgramFolders& folders, const std::string& cid) {
    return folders.cache + "xml\\" + cid + ".xml";
}

bool IsSafeChannelId(std::string_view cid) {
    if (cid.empty()) return false;  // no channel: its file would be xml\.xml
    for (char c : cid) {
        // Explicit ASCII ranges, so GBK bytes and any locale's extra letters are refused.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

bool EmptyCacheFolder(const platform::ProgramFolders& folders, std::string_view name) {
    std::error_code ec;
    fs::path folder = platform::NativePath(folders.cache + std::string(name));
    auto status = fs::symlink_status(folder, ec);
    // A folder that is missing or cannot be examined counts as already empty.
    if (ec || !fs::exists(status)) return true;
    if (fs::is_symlink(status) || !fs::is_directory(status)) return false;

    bool whole = true;
    // The iterator does not descend into linked folders unless told to.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return false;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            whole = false;
            break;
        }
        auto entryStatus = it->symlink_status(ec);
        if (ec) {
            whole = false;
            continue;
        }
        // Folders are kept; everything else, links included, is removed. A failed removal marks
        // the walk incomplete, but the walk goes on.
        if (fs::is_directory(entryStatus)) continue;
        if (!fs::remove(it->path(), ec)) whole = false;
    }
    return whole;
}
