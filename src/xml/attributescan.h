#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where an attribute lies in a start tag (or an XML declaration), as offsets into the tag.
struct AttributeScan {
    bool found = false;
    bool quoted = false;
    // Written without '=' (<a b>): the value is the name itself, valueBegin/valueEnd span it.
    bool valueless = false;
    std::size_t valueBegin = 0;  // the value's bytes, without quotes
    std::size_t valueEnd = 0;
    std::size_t replaceBegin = 0;  // what a new value replaces: the quotes too when quoted
    std::size_t replaceEnd = 0;
    // Not found: where a new attribute goes, just after the last attribute or the tag name.
    std::size_t insertAt = 0;

    std::string_view Value(std::string_view tag) const {
        return tag.substr(valueBegin, valueEnd - valueBegin);
    }
};

// Looks for the attribute `name` in tag, scanning from offset `from` (just after the '<',
// or after "<?" for a declaration); the first unquoted token is the tag's own name.
AttributeScan ScanAttribute(std::string_view tag, std::size_t from, std::string_view name);

// One attribute of a start tag as ScanAttribute reads it: its name, and its value where
// ScanAttribute would find one for that name (a name followed by '=' and then the end of
// the text has none).
struct AttributeSpan {
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    bool hasValue = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// Every attribute of tag in order, in one pass. For any name, the first span whose name
// matches it (NameMatches) answers as ScanAttribute(tag, from, name) does: a reader of
// several attributes of one element scans its start tag once.
void ScanAllAttributes(std::string_view tag, std::size_t from, std::vector<AttributeSpan>& spans);
