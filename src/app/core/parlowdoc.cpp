#include "app/core/parlowdoc.h"

#include "app/core/gbktext.h"
#include "app/core/messagebox.h"

namespace app {

bool CParlowDoc::OnOpenDocument(const std::string& path, IMessageBox& messageBox) {
    std::size_t at = FindText(path, "qov:");
    if (at == std::string::npos) {
        return true;
    }
    m_strLink = path.substr(at);
    ReplaceAll(m_strLink, "qov:\\", "voq:\\\\");
    ReplaceAll(m_strLink, "\\", "/");
    messageBox.Show(m_strLink, "FG");
    return true;
}

}  // namespace app
