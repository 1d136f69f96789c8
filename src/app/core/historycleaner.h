#pragma once

#include <string>

namespace app {

// "删除搜索记录": deletes every file under the program directory's "cache" and then "xml"
// folders, sub-folders included; the folders stay. A symbolic link is removed as an entry
// and never followed, and a "cache" or "xml" that is itself a link is left alone, so
// nothing outside the program folder is touched. Returns the number of entries removed.
std::size_t DeleteProgramCaches(const std::string& programDir);

}  // namespace app
