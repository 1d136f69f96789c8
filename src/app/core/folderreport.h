#pragma once

#include <string>
#include <vector>

namespace app {

class IMessageBox;

// The message that names the folders the program cannot create or write (GBK paths), GBK.
std::string UnusableFoldersMessage(const std::vector<std::string>& folders);

// Tells the user once, in one message box, which folders cannot be used; nothing when all
// can. The program goes on either way: without them settings or caches are not kept.
void ReportUnusableFolders(const std::vector<std::string>& folders, IMessageBox& messageBox);

}  // namespace app
