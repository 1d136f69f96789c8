/*
 * Builds the one-line GBK status of a search over several sites and the caption naming only the
 * failed ones. The constructor puts every site in the waiting state; Answering, Done and Failed
 * each move one site, addressed by its position in the constructor's list. Text and FailedText
 * both render through Join, which reads each site's state, video count and failure. The captions
 * are converted from UTF-8 once and shared by every status line.
 */
#include "sites/sitestatus.h"

#include "platform/codepage.h"

namespace {

// The texts of the line, converted once (the statics are made thread-safely).
struct Texts {
    std::string separator = platform::Utf8ToGbk(" · ");
    std::string waiting = platform::Utf8ToGbk("等待");
    std::string answering = platform::Utf8ToGbk("…");
    std::string notConnected = platform::Utf8ToGbk("连接失败");
    std::string cutOff = platform::Utf8ToGbk("传输中断");
    std::string errorStatus = platform::Utf8ToGbk("错误");
    std::string overLimit = platform::Utf8ToGbk("超出限制");
    std::string empty = platform::Utf8ToGbk("空白页面");
};

const Texts& GbkTexts() {
    static const Texts texts;
    return texts;
}

}  // namespace

SiteStatusLine::SiteStatusLine(std::vector<std::string> siteNames) {
    // Each name becomes one entry in the given order; duplicate names stay separate entries, told
    // apart only by position.
    for (std::string& name : siteNames) m_sites.push_back({std::move(name), State::kWaiting, 0, {}});
}

// at() throws std::out_of_range for a position beyond the names given to the constructor, as in
// Done and Failed.
void SiteStatusLine::Answering(std::size_t site) { m_sites.at(site).state = State::kAnswering; }

void SiteStatusLine::Done(std::size_t site, int videos) {
    m_sites.at(site).state = State::kDone;
    m_sites.at(site).videos = videos;
}

void SiteStatusLine::Failed(std::size_t site, int videos, const PageFetchFailure& why) {
    m_sites.at(site).state = State::kFailed;
    // The count is kept on failure too, so a site that added videos before a page failed still
    // shows them.
    m_sites.at(site).videos = videos;
    m_sites.at(site).failure = why;
}

bool SiteStatusLine::AnyFailed() const {
    for (const Site& site : m_sites) {
        if (site.state == State::kFailed) return true;
    }
    return false;
}

std::string SiteStatusLine::FailureText(const PageFetchFailure& why) {
    const Texts& texts = GbkTexts();
    switch (why.kind) {
        case PageFetchFailure::kCutOff:
            return texts.cutOff;
        case PageFetchFailure::kErrorStatus:
            // Example: a status of 403 gives the error caption, a space, then "403".
            return texts.errorStatus + " " + std::to_string(why.status);
        case PageFetchFailure::kOverLimit:
            return texts.overLimit;
        case PageFetchFailure::kEmpty:
            return texts.empty;
        case PageFetchFailure::kNone:
        case PageFetchFailure::kNotConnected:
            break;
    }
    // kNone, kNotConnected and any value the switch does not list all end here, with the
    // not-connected caption.
    return texts.notConnected;
}

std::string SiteStatusLine::Text() const { return Join(false); }

std::string SiteStatusLine::FailedText() const { return Join(true); }

std::string SiteStatusLine::Join(bool failedOnly) const {
    const Texts& texts = GbkTexts();
    std::string text;
    for (const Site& site : m_sites) {
        if (failedOnly && site.state != State::kFailed) continue;
        // The separator goes only between entries, so sites skipped by failedOnly add none; with
        // no sites, or no failed sites, the result is empty.
        if (!text.empty()) text += texts.separator;
        text += site.name;
        switch (site.state) {
            case State::kWaiting:
                text += " " + texts.waiting;
                break;
            case State::kAnswering:
                text += " " + texts.answering;
                break;
            case State::kDone:
                text += " " + std::to_string(site.videos);
                break;
            case State::kFailed:
                // Zero videos shows only the reason, as in "56 <reason>"; 12 videos gives "56 12
                // <reason>".
                if (site.videos > 0) text += " " + std::to_string(site.videos);
                text += " " + FailureText(site.failure);
                break;
        }
    }
    return text;
}
