#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The user's own base folders as the XDG base directory rules give them (native paths). A
// variable that is unset, empty or relative is ignored, as those rules say, and its default
// under the home folder is taken.

// $HOME when it is an absolute path, else the home folder of the user's account entry.
std::filesystem::path HomeDir();
std::filesystem::path XdgConfigHome();  // $XDG_CONFIG_HOME, else ~/.config
std::filesystem::path XdgCacheHome();   // $XDG_CACHE_HOME, else ~/.cache
std::filesystem::path XdgDataHome();    // $XDG_DATA_HOME, else ~/.local/share

// The rule itself: value (the variable's text, or null when unset) when it is absolute,
// else home / fallback.
std::filesystem::path XdgBaseDir(const char* value, const std::filesystem::path& home, std::string_view fallback);

}  // namespace platform
