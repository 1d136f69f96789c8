#pragma once

#include <wx/webview.h>

// Serves the pages compiled into the program at res:// addresses ("res://" + executable
// path + "/" + page number + "?" + query). Whatever the path in front, only the built-in
// resources are served; nothing is read from disk.
class CResSchemeHandler : public wxWebViewHandler {
public:
    CResSchemeHandler();
    wxFSFile* GetFile(const wxString& uri) override;
};
