/*
 * Builds and shows the single message that lists the folders the program cannot create or write.
 */
#include "app/core/folderreport.h"

#include "app/core/messagebox.h"
#include "platform/codepage.h"

namespace app {

std::string UnusableFoldersMessage(const std::vector<std::string>& folders) {
    std::string text = platform::Utf8ToGbk("无法创建或写入以下文件夹，设置和搜索结果将不会被保存：");
    for (const std::string& folder : folders) {
        text += "\n" + folder;
    }
    return text;
}

void ReportUnusableFolders(const std::vector<std::string>& folders, IMessageBox& messageBox) {
    if (!folders.empty()) {
        // The UTF-8 text is converted to GBK to match the GBK folder paths, with one folder per
        // line; an empty title is passed.
        messageBox.Show(UnusableFoldersMessage(folders), "");
    }
}

}  // namespace app
