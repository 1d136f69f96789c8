#pragma once

#include "platform/folders.h"

#include <string>
#include <string_view>

// Files and folders of the navigation pane: user.ini in the settings folder, the rest in the
// cache folder (both the program folder when it is portable). The paths are program paths
// (GBK, backslashes as separators).

std::string UserIniPath(const platform::ProgramFolders& folders);
// xml\search.xml
std::string SearchHistoryPath(const platform::ProgramFolders& folders);
// xml\channel.xml
std::string ChannelListPath(const platform::ProgramFolders& folders);
// xml\<cid>.xml; only for ids that IsSafeChannelId accepts.
std::string ChannelFilePath(const platform::ProgramFolders& folders, const std::string& cid);

// A channel id from the server names a file and goes raw into a request: only ASCII
// letters, digits, '-' and '_' are taken. The empty id names no channel.
bool IsSafeChannelId(std::string_view cid);

// Deletes every file below the cache folder's folder name ("cache", "xml"); folders stay. Symbolic links are removed themselves, never followed, and a folder that is itself
// a link is left alone. False when that folder is a link or could not be walked whole.
bool EmptyCacheFolder(const platform::ProgramFolders& folders, std::string_view name);
