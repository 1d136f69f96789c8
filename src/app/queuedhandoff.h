#pragma once

#include "app/core/linkhandoff.h"
#include "app/framehandoff.h"

#include <functional>
#include <string>

class wxEvtHandler;

// What a handed-over play link asks, carried out on a worker thread: the video's page is
// fetched and the play reported right there, so neither the window nor the sending process
// waits for a site; every change to the panes is queued to the window's thread, in order,
// and dropped when a newer link has come in meanwhile (isCurrent answers on that thread).
class CQueuedHandoffTarget final : public app::IHandoffTarget {
public:
    CQueuedHandoffTarget(wxEvtHandler& window, IPlaybackPane& playback, INavigationPane& navigation,
                         std::function<bool()> isCurrent);

    void ShowPlayerPage() override;
    std::string ResolvePlayAddress(const std::string& pageAddress) override;
    void NavigatePlayer(const std::string& address) override;
    void SetPlayerTabText(const std::string& text) override;
    void SelectChannelItem(const std::string& name) override;
    void ReportPlay(const std::string& pageAddress) override;
    void SetKeywordText(const std::string& keyword) override;
    void RunSearch() override;

private:
    void Queue(std::function<void(CFrameHandoffTarget&)> change);

    wxEvtHandler& m_window;
    IPlaybackPane& m_playback;
    INavigationPane& m_navigation;
    const std::function<bool()> m_isCurrent;
};
