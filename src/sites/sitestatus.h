#pragma once

#include "sites/lwbase.h"

#include <string>
#include <vector>

// The state of each site during a search over several sites, as one status line (GBK):
// "优酷 12 · 6房间 11 · 土豆 … · 56 连接失败". A site is waiting until it is asked,
// answering while it is asked, then done with the number of videos it added, or failed
// with the reason of its last failed page (after the number when it added some).
class SiteStatusLine {
public:
    explicit SiteStatusLine(std::vector<std::string> siteNames);

    void Answering(std::size_t site);
    void Done(std::size_t site, int videos);
    void Failed(std::size_t site, int videos, const PageFetchFailure& why);

    std::string Text() const;
    bool AnyFailed() const;
    // The failed sites alone, as they read in Text(): "56 错误 403" (short enough for the
    // status button once the search is over).
    std::string FailedText() const;

    // "连接失败", "传输中断", "错误 404", "超出限制", "空白页面".
    static std::string FailureText(const PageFetchFailure& why);

private:
    enum class State { kWaiting, kAnswering, kDone, kFailed };
    struct Site {
        std::string name;
        State state = State::kWaiting;
        int videos = 0;
        PageFetchFailure failure;
    };
    std::string Join(bool failedOnly) const;

    std::vector<Site> m_sites;
};
