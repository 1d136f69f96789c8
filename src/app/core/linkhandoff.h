#pragma once

#include "platform/handoff.h"

#include <string>
#include <variant>

namespace app {

// A handed-over link vexa://video/T/E: play the site page decoded from E, named T.
struct PlayLink {
    std::string pageAddress;
    std::string title;
};

// A handed-over link vexa://search/K: search for K with the view's source and type.
struct SearchLink {
    std::string keyword;
};

using HandoffLink = std::variant<std::monostate, PlayLink, SearchLink>;

// What the main frame does with a handed-over link, carried out by the window layer.
class IHandoffTarget {
public:
    virtual ~IHandoffTarget() = default;
    virtual void ShowPlayerPage() = 0;
    // The player address for a site page address; empty when it cannot be resolved.
    virtual std::string ResolvePlayAddress(const std::string& pageAddress) = 0;
    virtual void NavigatePlayer(const std::string& playerAddress) = 0;
    virtual void SetPlayerTabText(const std::string& text) = 0;
    // Selects the channel tree's node with this name, whichever tree is shown.
    virtual void SelectChannelItem(const std::string& name) = 0;
    // Tells the service's server the page was played; the reply is dropped.
    virtual void ReportPlay(const std::string& pageAddress) = 0;
    virtual void SetKeywordText(const std::string& keyword) = 0;
    // The search command, exactly as if the search button had been pressed.
    virtual void RunSearch() = 0;
};

// Undoes the link's address code: "ata" -> "http://", "auka" -> ".youku.", "aca" -> "com",
// "ada" -> ".", "axa" -> "/", "aha" -> "html", quotes dropped, in that order.
std::string DecodePageAddress(const std::string& encoded);

// True for an http address whose host is one of the sites' page hosts. A handed-over link
// comes from any web page; nothing else may make the program fetch and run a page.
bool IsSitePageAddress(const std::string& address);

// Reads the record's text: lower-cased ASCII, quotes removed, cut at '/'. "video" or "search"
// must start at position 7, which the registered scheme "vexa://" gives and "qov://" or the
// "voq" form do not. A play link whose address is not a site page is refused.
HandoffLink ParseHandoffRecord(const platform::HandoffRecord& record);

// Plays or searches what the record names; anything else changes nothing.
void CarryOutHandoff(const platform::HandoffRecord& record, IHandoffTarget& target);

}  // namespace app
