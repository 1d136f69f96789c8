#pragma once

#include "app/core/linkhandoff.h"
#include "app/panes.h"

// The main frame's panes doing what a handed-over link asks.
class CFrameHandoffTarget final : public app::IHandoffTarget {
public:
    CFrameHandoffTarget(IPlaybackPane& playback, INavigationPane& navigation)
        : m_playback(playback), m_navigation(navigation) {}

    void ShowPlayerPage() override { m_playback.ShowPlayerPage(); }
    std::string ResolvePlayAddress(const std::string& pageAddress) override {
        return m_navigation.ResolvePlayAddress(pageAddress);
    }
    void NavigatePlayer(const std::string& address) override { m_playback.NavigatePlayer(address); }
    void SetPlayerTabText(const std::string& text) override { m_playback.SetTabText(1, text); }
    void SelectChannelItem(const std::string& name) override {
        m_navigation.SelectChannelItem(name);
    }
    void ReportPlay(const std::string& pageAddress) override;
    void SetKeywordText(const std::string& keyword) override {
        m_navigation.SetKeywordText(keyword);
    }
    void RunSearch() override { m_navigation.RunSearch(); }

private:
    IPlaybackPane& m_playback;
    INavigationPane& m_navigation;
};
