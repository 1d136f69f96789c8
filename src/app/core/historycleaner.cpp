/*
 * Empties the "cache" and "xml" folders under the cache folder. Each is walked recursively, every
 * entry that is not a directory is removed and the directories are kept. DeleteProgramCaches adds
 * the two counts.
 */
#include "app/core/historycleaner.h"

#include "platform/paths.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

std::size_t EmptyFolder(const fs::path& folder) {
    std::error_code ec;
    // A folder that is a link, is missing, or is not a directory gives 0.
    if (fs::is_symlink(fs::symlink_status(folder, ec)) || !fs::is_directory(folder, ec)) {
        return 0;
    }
    std::size_t removed = 0;
    // Without follow_directory_symlink the walk never enters a linked folder.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::file_status status = it->symlink_status(ec);
        // A status error is cleared and the entry skipped so the walk goes on; an error from
        // increment ends the loop.
        if (ec || fs::is_directory(status)) {
            ec.clear();
            continue;
        }
        std::error_code removeError;
        // A failed removal is not counted.
        if (fs::remove(it->path(), removeError)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

std::size_t DeleteProgramCaches(const platform::ProgramFolders& folders) {
    fs::path dir = platform::NativePath(folders.cache);
    return EmptyFolder(dir / "cache") + EmptyFolder(dir / "xml");
}

}  // namespace app
