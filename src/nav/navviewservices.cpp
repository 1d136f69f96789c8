/*
 * Carries NavPane's requests onto the view's controls. Methods wrapped in OnGuiThread may be
 * called from any thread. The others touch controls directly and must run on the GUI thread.
 * Caption changes call FitControls, so the pane is laid out again when a label needs another
 * width. The timers are the view's own three, reached through Timer(NavTimer).
 */
#include "nav/navviewservices.h"

#include "app/panes.h"
#include "app/pictureex.h"
#include "app/wxtext.h"
#include "nav/navpane.h"
#include "nav/navtreectrl.h"
#include "nav/navview.h"
#include "platform/shell.h"
#include "player/webbrowser2.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/thread.h>

void CNavViewServices::OnGuiThread(std::function<void()> work) {
    // On the main thread the work runs before this returns. From another thread it is queued with
    // CallAfter and runs later.
    if (wxThread::IsMain()) {
        work();
    } else {
        m_view.CallAfter(std::move(work));
    }
}

void CNavViewServices::SetStatusCaption(const std::string& text) {
    // The text is captured by value because queued work can outlive the caller's string.
    OnGuiThread([this, text] {
        // A search over all sites names each one: more than the button shows, so the
        // whole line is in its tip too.
        m_view.StatusButton()->SetLabel(GbkToWx(text));
        m_view.StatusButton()->SetToolTip(GbkToWx(text));
        m_view.FitControls();
    });
}

void CNavViewServices::SetFoundLabel(const std::string& text) {
    OnGuiThread([this, text] {
        m_view.FoundLabel()->SetLabel(GbkToWx(text));
        m_view.FitControls();
    });
}

void CNavViewServices::ShowBusyAnimation(bool show) {
    OnGuiThread([this, show] { m_view.BusyAnimation()->Show(show); });
}

void CNavViewServices::ShowPlayerPage() {
    OnGuiThread([this] {
        // Playback may be null when there is no player pane; the request is then dropped.
        if (IPlaybackPane* playback = m_view.Playback()) {
            playback->ShowPlayerPage();
        }
    });
}

void CNavViewServices::SetPlayerTabText(const std::string& text) {
    OnGuiThread([this, text] {
        if (IPlaybackPane* playback = m_view.Playback()) {
            playback->SetTabText(1, text);
        }
    });
}

void CNavViewServices::SearchResultsChanged() {
    // Queued also from the GUI thread: the search reads the file after the current handler.
    m_view.CallAfter([this] { m_view.Pane().Search().OnResultsChanged(*m_view.SearchTree()); });
}

// Starting a timer that is already running restarts it with the new period.
void CNavViewServices::StartTimer(NavTimer timer, int periodMs) { m_view.Timer(timer).Start(periodMs); }

void CNavViewServices::StopTimer(NavTimer timer) { m_view.Timer(timer).Stop(); }

// There is no thread hop here, so this must be called on the GUI thread, like the paging and box
// setters below.
void CNavViewServices::SetPageLabel(const std::string& text) {
    m_view.PageLabel()->SetLabel(GbkToWx(text));
    m_view.FitControls();
}

void CNavViewServices::EnablePrevPage(bool enable) { m_view.PrevButton()->Enable(enable); }

void CNavViewServices::EnableNextPage(bool enable) { m_view.NextButton()->Enable(enable); }

void CNavViewServices::SetSearchBoxes(const std::string& keyword, const std::string& source,
                                      const std::string& type) {
    m_view.KeywordBox()->SetValue(GbkToWx(keyword));
    m_view.SourceBox()->SetValue(GbkToWx(source));
    m_view.TypeBox()->SetValue(GbkToWx(type));
}

void CNavViewServices::AppendKeywordToList(const std::string& keyword) {
    // Append adds the keyword to the drop-down list as it is; a repeated keyword appears twice.
    m_view.KeywordBox()->Append(GbkToWx(keyword));
}

void CNavViewServices::NavigatePlayer(const std::string& address) {
    if (IPlaybackPane* playback = m_view.Playback()) {
        playback->NavigatePlayer(address);
    }
}

void CNavViewServices::NavigatePreview(const std::string& address) {
    m_view.Preview()->Navigate(address);
}

void CNavViewServices::ShowMessage(const std::string& text) {
    OnGuiThread([this, text] { m_view.ShowMessage(text); });
}

// The address is handed to the platform shell to open.
void CNavViewServices::OpenInBrowser(const std::string& address) { platform::ShellOpen(address); }
