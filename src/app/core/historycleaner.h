#pragma once

#include "platform/folders.h"

#include <cstddef>

namespace app {

// "删除搜索记录": deletes every file under the cache folder's "cache" and then "xml" folders
// (the program folder's when it is portable), sub-folders included; the folders stay. A
// symbolic link is removed as an entry and never followed, and a "cache" or "xml" that is
// itself a link is left alone, so nothing outside the cache folder is touched. Returns the
// number of entries removed.
std::size_t DeleteProgramCaches(const platform::ProgramFolders& folders);

}  // namespace app
