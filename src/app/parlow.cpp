#include "app/parlow.h"

#include "app/aboutdlg.h"
#include "app/core/commandline.h"
#include "app/core/folderreport.h"
#include "app/core/platformstartuphost.h"
#include "app/core/settings.h"
#include "app/core/startup.h"
#include "app/mainfrm.h"
#include "app/resourceids.h"
#include "app/skinengine.h"
#include "app/wxtext.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <wx/filedlg.h>
#include <wx/image.h>

#include <csignal>
#include <filesystem>

namespace {

// The end of a desktop session, a kill or Ctrl+C in a terminal close the window as the user
// would, so the workers stop and the hand-off channel is taken down. wx calls this from the
// event loop, not from the signal itself.
void CloseMainWindow(int) {
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
        top->Close(true);
    }
}

}  // namespace

bool CParlowApp::OnInit() {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(platform::Utf8ToGbk(std::string(argv[i].utf8_str())));
    }
    if (!InitInstance(args)) {
        if (m_bHandedOver) {
            // The link reached the running window: a success, which the framework reports
            // only for a start that runs (OnRun then ends at once, and OnExit follows).
            return true;
        }
        ExitInstance();  // the framework runs no OnExit after a failed OnInit
        return false;
    }
    return true;
}

int CParlowApp::OnRun() { return m_bHandedOver ? 0 : wxApp::OnRun(); }

int CParlowApp::OnExit() { return ExitInstance(); }

bool CParlowApp::InitInstance(const std::vector<std::string>& args) {
    SetAppName("parlow");
    m_folders = platform::LocateProgramFolders();
    // Made before the first setting is written; reported only by the instance that stays.
    const std::vector<std::string> unusableFolders = platform::PrepareUserFolders(m_folders);
    app::ProfileSettings settings(app::SettingsPath(m_folders));
    app::PlatformStartupHost host(m_messageBox);
    app::CheckProtocolRegistration(settings, host, m_folders.program);

    m_rawCommandLine = app::RawCommandLine(args);
    app::InstanceOutcome instance = app::ClaimSingleInstance(host, m_rawCommandLine);
    m_bHandedOver = instance == app::InstanceOutcome::HandedOver;
    if (instance == app::InstanceOutcome::Failed || m_bHandedOver) {
        return false;
    }

    wxInitAllImageHandlers();
    app::SkinStartup skin = app::ReadSkinStartup(settings, m_folders.data);
    SkinEngineStart(nullptr, nullptr, skin.skinPath);
    if (skin.theme) {
        SkinEngineApplyTheme(*skin.theme, 1.0f);
    }

    std::error_code ec;
    std::string workingDir = platform::PathToGbk(std::filesystem::current_path(ec));
    if (std::optional<std::string> path = app::DocumentPathFromArguments(args, workingDir)) {
        m_document.OnOpenDocument(*path, m_messageBox);
    } else {
        m_document.OnNewDocument();
    }

    m_pMainFrame = new CMainFrame(m_document, m_folders, m_messageBox);
    SetTopWindow(m_pMainFrame);
    Bind(wxEVT_MENU, &CParlowApp::OnCommand, this);
    m_pMainFrame->SetTitle(GbkToWx(Gbk("Lumio 网络视频客户端")));
    m_pMainFrame->Show();
    m_pMainFrame->Update();
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SetSignalHandler(signal, CloseMainWindow);
    }
    InitialUpdate();
    // Told once, over the window, which goes on without what it cannot keep.
    CallAfter([this, unusableFolders] { app::ReportUnusableFolders(unusableFolders, m_messageBox); });
    // A link of the first instance is carried out as a second instance's would be, once the
    // window shows and the navigation pane has done its start-up work.
    if (std::optional<platform::HandoffRecord> link = app::StartupLinkRecord(m_rawCommandLine)) {
        m_pMainFrame->CallAfter([frame = m_pMainFrame, record = *link] { frame->OnCopyData(record); });
    }
    return true;
}

int CParlowApp::ExitInstance() {
    SkinEngineStop();
    return 0;
}

void CParlowApp::InitialUpdate() {
    if (m_pMainFrame) {
        m_pMainFrame->OnInitialUpdate(m_document.m_strLink);
    }
}

void CParlowApp::OnCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
    case ids::ID_APP_ABOUT: OnAppAbout(); break;
    case ids::ID_FILE_NEW: OnFileNew(); break;
    case ids::ID_FILE_OPEN: OnFileOpen(); break;
    default: event.Skip(); break;
    }
}

void CParlowApp::OnAppAbout() {
    CAboutDlg about(m_pMainFrame);
    about.ShowModal();
}

void CParlowApp::OnFileNew() {
    m_document.OnNewDocument();
    InitialUpdate();
}

void CParlowApp::OnFileOpen() {
    wxFileDialog dialog(m_pMainFrame, wxFileSelectorPromptStr, "", "", "*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    std::string path = platform::Utf8ToGbk(std::string(dialog.GetPath().utf8_str()));
    if (std::optional<std::string> full = app::DocumentPathFromArguments({path}, "")) {
        m_document.OnOpenDocument(*full, m_messageBox);
        InitialUpdate();
    }
}
