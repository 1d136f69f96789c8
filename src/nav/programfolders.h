#pragma once

#include <string>
#include <string_view>

// Files and folders of the navigation pane under the program directory. programDir is GBK
// with its trailing separator; the paths are program paths (backslashes as separators).

std::string UserIniPath(const std::string& programDir);
// xml\search.xml
std::string SearchHistoryPath(const std::string& programDir);
// xml\channel.xml
std::string ChannelListPath(const std::string& programDir);
// xml\<cid>.xml; only for ids that IsSafeChannelId accepts.
std::string ChannelFilePath(const std::string& programDir, const std::string& cid);

// A channel id from the server names a file and goes raw into a request: only ASCII
// letters, digits, '-' and '_' are taken. The empty id names no channel.
bool IsSafeChannelId(std::string_view cid);

// Deletes every file below the program directory's folder name ("cache", "xml"); folders
// stay. Symbolic links are removed themselves, never followed, and a folder that is itself
// a link is left alone. False when that folder is a link or could not be walked whole.
bool EmptyProgramFolder(const std::string& programDir, std::string_view name);
