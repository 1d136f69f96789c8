#pragma once

#include <string>
#include <vector>

// The keyword history xml\search.xml: a root element with one keyword element per keyword
// searched, in the order first searched, none twice (byte-exact comparison).

// The stored keywords in file order; empty when the file is missing or unreadable.
std::vector<std::string> LoadSearchHistory(const std::string& path);

enum class HistoryUpdate {
    AlreadyStored,  // nothing written
    Appended,       // added after the stored keywords: the keyword box's list gains it now
    Started,        // the file held no keyword: written with this one; the list shows it
                    // from the next start-up
    WriteFailed,
};

// Adds keyword to the history unless it is stored already.
HistoryUpdate UpdateSearchHistory(const std::string& path, const std::string& keyword);
