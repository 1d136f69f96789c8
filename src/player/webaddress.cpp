/*
 * Sorts the addresses the browser wrapper is given into web, program-file and refused kinds by
 * prefix and character tests alone. Scheme prefixes compare without regard to case. A local path
 * must start with a separator and carry no "://", no NUL and no ".." segment.
 */
#include "player/webaddress.h"

#include <algorithm>
#include <cctype>

namespace {

// lowerPrefix must already be lower case, because only the text side is folded. Each byte goes
// through unsigned char, so bytes above 0x7F reach tolower as non-negative values.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(),
                      [](char lower, char c) { return lower == std::tolower(static_cast<unsigned char>(c)); });
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

bool IsBuiltInPageAddress(std::string_view address) { return StartsWithNoCase(address, "res://"); }

BrowserAddressKind ClassifyBrowserAddress(std::string_view address) {
    if (IsWebAddress(address) || IsBuiltInPageAddress(address)) {
        return BrowserAddressKind::Web;
    }
    if (address.empty() || (address[0] != '/' && address[0] != '\\') || address.find("://") != std::string_view::npos ||
        address.find('\0') != std::string_view::npos) {
        return BrowserAddressKind::Refused;
    }
    // A ".." step would lead out of the program's folder. (A GBK trail byte 0x5C read as a
    // separator can only make the test refuse more.)
    std::size_t start = 0;
    // The loop runs up to and including size, so the segment after the last separator is also
    // tested. For "/a/..\b" the segments are "", "a" and "..", and it refuses at the third.
    while (start <= address.size()) {
        std::size_t end = address.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = address.size();
        if (address.substr(start, end - start) == "..") {
            return BrowserAddressKind::Refused;
        }
        start = end + 1;
    }
    return BrowserAddressKind::ProgramFile;
}
