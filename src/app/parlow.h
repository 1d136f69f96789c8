#pragma once

#include "app/core/parlowdoc.h"
#include "app/wxmessagebox.h"
#include "platform/folders.h"

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

class CMainFrame;

// The application: start-up in the program's order, the single document and its frame,
// the About box and the document commands.
class CParlowApp : public wxApp {
public:
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // The start-up sequence for these arguments (GBK, program name excluded); false ends
    // the process. Split from OnInit so the window tests can run it in their own process.
    bool InitInstance(const std::vector<std::string>& args);
    // True when InitInstance ended because the running instance took the command line.
    bool HandedOver() const { return m_bHandedOver; }
    int ExitInstance();

    const std::string& RawCommandLine() const { return m_rawCommandLine; }
    CMainFrame* MainFrame() const { return m_pMainFrame; }
    app::CParlowDoc& Document() { return m_document; }

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();

private:
    void OnCommand(wxCommandEvent& event);
    void InitialUpdate();

    platform::ProgramFolders m_folders;
    std::string m_rawCommandLine;
    app::CParlowDoc m_document;
    CWxMessageBox m_messageBox;
    CMainFrame* m_pMainFrame = nullptr;
    bool m_bHandedOver = false;
};

wxDECLARE_APP(CParlowApp);
