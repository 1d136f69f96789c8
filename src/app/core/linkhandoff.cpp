/*
 * Turns a handed-over command-line record into a play or search request for the window layer.
 * ParseHandoffRecord checks the record's tag, cuts its text at the first NUL and drops quotes,
 * then picks the action from a lower-cased copy. It then percent-decodes each '/'-separated field
 * of the original text on its own; a play address also goes through DecodePageAddress and must
 * pass IsSitePageAddress. CarryOutHandoff parses the record and calls the target's Play or Search
 * only for a parsed link.
 */
#include "app/core/linkhandoff.h"

#include "app/core/gbktext.h"
#include "app/core/linkescapes.h"
#include "sites/sitehosts.h"

#include <string_view>

namespace app {

namespace {

constexpr std::size_t kActionPosition = 7;  // just after "vexa://"

}  // namespace

std::string DecodePageAddress(const std::string& encoded) {
    static const std::pair<const char*, const char*> kCodes[] = {
        {"ata", "http://"}, {"auka", ".youku."}, {"aca", "com"}, {"ada", "."},
        {"axa", "/"},       {"aha", "html"},     {"\"", ""},
    };
    std::string address = encoded;
    for (const auto& [code, text] : kCodes) {
        ReplaceAll(address, code, text);
    }
    return address;
}

bool IsSitePageAddress(const std::string& address) {
    // The sites' page hosts: Youku's video host and the main hosts of Tudou, 56 and 6room.
    static const std::string kPagePrefixes[] = {kYoukuVideoPrefix, kTudouSitePrefix,
                                                 k56SitePrefix, k6roomSitePrefix};
    // A prefix counts only when the address ends there or goes on with '/', '?' or '#', so a
    // longer host that merely begins with the prefix's host is not taken.
    for (const std::string& prefix : kPagePrefixes) {
        if (address.compare(0, prefix.size(), prefix) == 0 &&
            (address.size() == prefix.size() ||
             std::string_view("/?#").find(address[prefix.size()]) != std::string_view::npos)) {
            return true;
        }
    }
    return false;
}

HandoffLink ParseHandoffRecord(const platform::HandoffRecord& record) {
    // Tag 1 is the tag MakeHandoffRecord in startup.cpp writes; any other record is ignored.
    if (record.tag != 1) {
        return {};
    }
    // The text ends at the first NUL, as the sender terminates it.
    std::string text(record.data.c_str());
    ReplaceAll(text, "\"", "");
    // Only the action test uses the lower-cased copy; the fields are cut from text, so titles and
    // addresses keep their case.
    const std::string lowered = AsciiLower(text);

    if (FindText(lowered, "video") == kActionPosition) {
        PlayLink link{DecodePageAddress(DecodeLinkEscapes(Field(text, '/', 4))),
                      DecodeLinkEscapes(Field(text, '/', 3))};
        if (!IsSitePageAddress(link.pageAddress)) {
            return {};
        }
        return link;
    }
    if (FindText(lowered, "search") == kActionPosition) {
        std::string keyword = Field(text, '/', 3);
        // '+' becomes a space before percent-decoding, so an escaped "%2B" still yields a literal
        // '+'.
        ReplaceAll(keyword, "+", " ");
        return SearchLink{AsciiLower(DecodeLinkEscapes(keyword))};
    }
    return {};
}

void CarryOutHandoff(const platform::HandoffRecord& record, IHandoffTarget& target) {
    HandoffLink link = ParseHandoffRecord(record);
    // std::monostate matches neither branch, so a refused or unknown link calls nothing on the
    // target.
    if (const auto* play = std::get_if<PlayLink>(&link)) {
        target.Play(*play);
    } else if (const auto* search = std::get_if<SearchLink>(&link)) {
        target.Search(search->keyword);
    }
}

}  // namespace app
