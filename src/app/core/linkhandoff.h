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
    // Plays the page through the one play flow of the navigation pane (the channel tree's
    // node named by the title is selected too).
    virtual void Play(const PlayLink& link) = 0;
    // The keyword goes into the keyword box and the search runs, exactly as if the search
    // button had been pressed.
    virtual void Search(const std::string& keyword) = 0;
};

// Undoes the link's address code: "ata" -> "http://", "auka" -> ".youku.", "aca" -> "com",
// "ada" -> ".", "axa" -> "/", "aha" -> "html", quotes dropped, in that order.
std::string DecodePageAddress(const std::string& encoded);

// True for an http address whose host is one of the sites' page hosts. A handed-over link
// comes from any web page; nothing else may make the program fetch and run a page.
bool IsSitePageAddress(const std::string& address);

// Reads the record's text up to its first NUL, quotes removed, cut at '/'. Only the
// scheme and action are read without regard to case: "video" or "search" must start at
// position 7, which the registered scheme "vexa://" gives and "qov://" or the "voq" form do
// not. Each field is then percent-decoded (linkescapes.h) on its own, so an escaped '/'
// never makes a field. The title and the page address keep their case; a keyword is
// searched in lower case, with '+' read as a space as form encoders write it. A play link
// whose address is not a site page is refused.
HandoffLink ParseHandoffRecord(const platform::HandoffRecord& record);

// Plays or searches what the record names; anything else changes nothing.
void CarryOutHandoff(const platform::HandoffRecord& record, IHandoffTarget& target);

}  // namespace app
