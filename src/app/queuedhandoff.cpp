/*
 * Lets a worker thread drive the panes. ResolvePlayAddress and ReportPlay run at once on the
 * calling thread through a temporary CFrameHandoffTarget. Every other call wraps its change in a
 * lambda posted to the window with CallAfter, where the changes run in order, each over a fresh
 * CFrameHandoffTarget.
 */
#include "app/queuedhandoff.h"

#include <wx/event.h>

CQueuedHandoffTarget::CQueuedHandoffTarget(wxEvtHandler& window, IPlaybackPane& playback,
                                           INavigationPane& navigation, std::function<bool()> isCurrent)
    : m_window(window), m_playback(playback), m_navigation(navigation), m_isCurrent(std::move(isCurrent)) {}

void CQueuedHandoffTarget::ShowPlayerPage() {
    Queue([](CFrameHandoffTarget& panes) { panes.ShowPlayerPage(); });
}

std::string CQueuedHandoffTarget::ResolvePlayAddress(const std::string& pageAddress) {
    return CFrameHandoffTarget(m_playback, m_navigation).ResolvePlayAddress(pageAddress);
}

void CQueuedHandoffTarget::NavigatePlayer(const std::string& address) {
    // The address is captured by value, as the caller's string may be gone before the change runs.
    Queue([address](CFrameHandoffTarget& panes) { panes.NavigatePlayer(address); });
}

void CQueuedHandoffTarget::SetPlayerTabText(const std::string& text) {
    Queue([text](CFrameHandoffTarget& panes) { panes.SetPlayerTabText(text); });
}

void CQueuedHandoffTarget::SelectChannelItem(const std::string& name) {
    Queue([name](CFrameHandoffTarget& panes) { panes.SelectChannelItem(name); });
}

void CQueuedHandoffTarget::ReportPlay(const std::string& pageAddress) {
    CFrameHandoffTarget(m_playback, m_navigation).ReportPlay(pageAddress);
}

void CQueuedHandoffTarget::SetKeywordText(const std::string& keyword) {
    Queue([keyword](CFrameHandoffTarget& panes) { panes.SetKeywordText(keyword); });
}

void CQueuedHandoffTarget::RunSearch() {
    Queue([](CFrameHandoffTarget& panes) { panes.RunSearch(); });
}

// The posted lambda holds pane pointers and a copy of isCurrent rather than this, so this object
// need not outlive it.
void CQueuedHandoffTarget::Queue(std::function<void(CFrameHandoffTarget&)> change) {
    // The frame owns the panes and joins this worker before they go; a change still queued
    // then is dropped with the frame's pending events.
    m_window.CallAfter([playback = &m_playback, navigation = &m_navigation, isCurrent = m_isCurrent,
                        change = std::move(change)] {
        // isCurrent is asked when the change runs, not when it is queued, so a change made stale
        // meanwhile is dropped.
        if (!isCurrent()) return;
        CFrameHandoffTarget panes(*playback, *navigation);
        change(panes);
    });
}
