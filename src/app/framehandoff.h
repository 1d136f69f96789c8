#pragma once

#include "app/core/linkhandoff.h"
#include "app/panes.h"

// The main frame's panes doing what a handed-over link asks. A play goes through the
// navigation pane's play flow, which resolves the page beside the window's thread, so
// neither the window nor the process that handed the link over waits for a site.
class CFrameHandoffTarget final : public app::IHandoffTarget {
public:
    explicit CFrameHandoffTarget(INavigationPane& navigation) : m_navigation(navigation) {}

    void Play(const app::PlayLink& link) override {
        m_navigation.SelectChannelItem(link.title);
        m_navigation.PlayPage(link.pageAddress, link.title);
    }
    void Search(const std::string& keyword) override {
        m_navigation.SetKeywordText(keyword);
        m_navigation.RunSearch();
    }

private:
    INavigationPane& m_navigation;
};
