#include "player/parlowview.h"

#include "platform/codepage.h"
#include "player/externalplayer.h"
#include "player/pageresources.h"
#include "player/playercommands.h"
#include "player/webaddress.h"
#include "sites/playedpages.h"
#include "player/offlinenotice.h"
#include "sites/lwbase.h"
#include "sites/service.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <thread>

namespace {

// "节目导视": the label of both tabs until a play names tab 1.
const char kProgrammeGuide[] = "\xE8\x8A\x82\xE7\x9B\xAE\xE5\xAF\xBC\xE8\xA7\x86";

wxString FromGbk(const std::string& text) { return wxString::FromUTF8(platform::GbkToUtf8(text)); }

// The built-in pages in place of the Flash films the pane once showed while idle.
constexpr const char* kIdlePage = "idle";
constexpr const char* kNothingPlayed = "还没有播放视频：请先双击右边的一个视频。";

}  // namespace

CParlowView::CParlowView(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN),
      m_gui([](CGuiThreadCall::Task task) { wxTheApp->CallAfter(std::move(task)); }),
      m_showMessage([this](const std::string& text) { wxMessageBox(FromGbk(text), "parlow", wxOK, this); }) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);  // the browsers cover the pane; nothing to erase
    m_tabs = new CTabStrip(this, IDC_TABS, wxRect(0, 0, 65, 25));
    m_tabs->InsertItem(0, wxString::FromUTF8(kProgrammeGuide));
    m_tabs->InsertItem(1, wxString::FromUTF8(kProgrammeGuide));
    m_tabs->m_onTabClick = [this](int tab) { OnTabClick(tab); };
    CreateBrowsers();

    // Relative to the working folder, as it always was; a missing file leaves it empty.
    if (wxFileName::FileExists("images/treebg.bmp")) {
        wxLogNull quiet;
        m_bmpBackground.LoadFile("images/treebg.bmp", wxBITMAP_TYPE_BMP);
    }
    Bind(wxEVT_SIZE, &CParlowView::OnSize, this);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC validate(this); });
    SetPlayerCommandHandler([this](const std::string& command) {
        CallAfter([this, command] { command == "external" ? PlayOutside() : OpenVideoPage(); });
    });
}

CParlowView::~CParlowView() {
    SetPlayerCommandHandler({});
    m_gui.Close();
}

void CParlowView::CreateBrowsers() {
    const wxRect start(0, 20, 0, 480);

    m_playerBrowser.Create("CWebBrowser2", "PLAYER", 0, start, this, IDC_PLAYER);
    m_playerBrowser.Navigate(BuiltInPageAddress(kIdlePage));

    m_noticeBrowser.Create("CWebBrowser2", "WEB", 0, start, this, IDC_NOTICE);
    ShowOfflinePageOnFailure(m_noticeBrowser);
    m_noticeBrowser.Navigate(std::string(kServiceBaseAddress) + "gonggao.php");
    m_pCurrentBrowser = &m_noticeBrowser;

    m_adBrowser.Create("CWebBrowser", "WEB", 0, start, this, IDC_AD);
    ShowOfflinePageOnFailure(m_adBrowser);
    StartAdBand();

    m_bottomBrowser.Create("CWebBrowser", "WEB", 0, start, this, IDC_BOTTOM);
    m_bottomBrowser.Navigate(BuiltInPageAddress(kStripPage));
}

void CParlowView::StartAdBand() {
    // The advertisement address is tried first and the band shows it only when it answers
    // with something. The fetch runs beside the GUI thread, so a slow or unreachable server
    // never holds the window at start-up; the band is set when the answer is in.
    const std::string adAddress = std::string(kServiceBaseAddress) + "ad.php?type=1";
    const std::string fallback = BuiltInPageAddress(kStripPage);
    CGuiThreadCall::Poster post = m_gui.MakePoster();
    std::thread([this, post, adAddress, fallback] {
        const bool answered = !FetchPageText(adAddress).empty();
        // Dropped unharmed when the view is gone by then.
        post([this, address = answered ? adAddress : fallback] { m_adBrowser.Navigate(address); });
    }).detach();
}

void CParlowView::ShowPlayerPage() {
    m_gui.RunAndWait([this] {
        SelectPlayerTab();
        m_tabs->SetCurSel(kPlayerTab);
        m_pCurrentBrowser = &m_playerBrowser;
        Relayout();
    });
}

void CParlowView::ShowNoticePage() {
    m_gui.RunAndWait([this] {
        SelectNoticeTab();
        m_tabs->SetCurSel(kNoticeTab);
        m_pCurrentBrowser = &m_noticeBrowser;
        Relayout();
    });
}

void CParlowView::SetTabText(int index, const std::string& text) {
    m_gui.RunAndWait([this, index, label = FromGbk(text)] { m_tabs->SetItemText(index, label); });
}

void CParlowView::SetLayoutMode(int mode) {
    m_gui.RunAndWait([this, mode] { SetWindowMode(mode); });
    ShowPlayerPage();
}

void CParlowView::SetContextMenuHost(IContextMenuHost* host) { m_playerBrowser.m_pContextMenu = host; }

void CParlowView::Relayout() {
    const wxSize size = GetSize();
    const PlaybackLayout layout = ComputePlaybackLayout(*this, size.x, size.y);
    m_tabs->SetSize(layout.tabs.left, layout.tabs.top, layout.tabs.Width(), layout.tabs.Height());
    m_tabs->SetItemWidth(layout.tabWidth);
    m_pCurrentBrowser->MoveTo(layout.currentBrowser);
    m_adBrowser.MoveTo(layout.adBand);
    m_bottomBrowser.MoveTo(layout.bottomStrip);
    // The other one goes to an empty rectangle and out of sight (the toolkit still shows a
    // web view of no size); its page stays loaded and running.
    CWebBrowser2& hidden = m_pCurrentBrowser == &m_playerBrowser ? m_noticeBrowser : m_playerBrowser;
    hidden.MoveTo(layout.hiddenBrowser);
    hidden.Hide();
    m_pCurrentBrowser->Show();
    m_pCurrentBrowser->Refresh(true);
    m_pCurrentBrowser->Update();
}

void CParlowView::OnSize(wxSizeEvent& event) {
    event.Skip();
    Relayout();
}

void CParlowView::OnTabClick(int tab) {
    if (tab == kNoticeTab) {
        ShowNoticePage();
    } else if (tab == kPlayerTab) {
        ShowPlayerPage();
    }
}

std::string CParlowView::CurrentVideoPage() const {
    const std::string& shown = m_playerBrowser.GetLastAddress();
    // After "打开原网页" the player shows the page itself.
    return IsWebAddress(shown) ? shown : PlayedPageOf(shown);
}

void CParlowView::PlayOutside() {
    const std::string page = CurrentVideoPage();
    if (page.empty()) {
        m_showMessage(platform::Utf8ToGbk(kNothingPlayed));
    } else if (!StartExternalPlayer(page)) {
        m_showMessage(ExternalPlayerFailureText());
    }
}

void CParlowView::OpenVideoPage() {
    const std::string page = CurrentVideoPage();
    if (page.empty()) {
        m_showMessage(platform::Utf8ToGbk(kNothingPlayed));
        return;
    }
    ShowPlayerPage();
    m_playerBrowser.Navigate(page);
}
