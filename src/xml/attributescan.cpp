#include "xml/attributescan.h"

#include "xml/markuptext.h"

#include <cstring>

namespace {

struct Token {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;  // where the scan goes on
    bool quoted = false;
    bool closed = false;  // a quoted token's closing quote was there
};

constexpr markup_text::ByteSet kValueEnds(" \t\n\r>");
constexpr markup_text::ByteSet kNameEnds("= \t\n\r>/?");
constexpr markup_text::ByteSet kDoubleQuote("\"");
constexpr markup_text::ByteSet kSingleQuote("'");

// Where a quoted value that begins at `begin` ends: at its closing quote, stepping over
// double-byte characters (whose trail byte may be anything but zero). Most values are
// plain ASCII, where the first quote byte is the answer; the stepping walk only starts at
// the first byte that may lead a double-byte character.
std::size_t QuotedValueEnd(std::string_view tag, std::size_t begin, char quote) {
    const void* found = std::memchr(tag.data() + begin, quote, tag.size() - begin);
    std::size_t end = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - tag.data())
                                       : tag.size();
    std::size_t high = markup_text::FirstHighByte(tag, begin, end);
    if (high == end) return end;
    return markup_text::RunTo(tag, high, quote == '"' ? kDoubleQuote : kSingleQuote);
}

Token ReadToken(std::string_view tag, std::size_t i, bool valueExpected) {
    Token token;
    char c = tag[i];
    if (c == '"' || c == '\'') {
        token.quoted = true;
        token.begin = i + 1;
        token.end = QuotedValueEnd(tag, token.begin, c);
        token.closed = token.end < tag.size();
        token.next = token.closed ? token.end + 1 : token.end;
        return token;
    }
    token.begin = i;
    token.end = markup_text::RunTo(tag, i, valueExpected ? kValueEnds : kNameEnds);
    // An unquoted value that would be empty (<a b=>) is empty; anything else is one byte.
    if (token.end == i && !valueExpected) token.end = i + 1;
    token.next = token.end;
    return token;
}

}  // namespace

AttributeScan ScanAttribute(std::string_view tag, std::size_t from, std::string_view name) {
    AttributeScan scan;
    bool tagNameSkipped = false;
    bool valueExpected = false;
    bool matched = false;  // the previous token was the wanted name
    Token previous;
    auto foundValueless = [&] {
        // The wanted attribute stands without '=': its value is its own name.
        scan.found = scan.valueless = true;
        scan.valueBegin = scan.replaceBegin = previous.begin;
        scan.valueEnd = scan.replaceEnd = previous.end;
        return scan;
    };
    std::size_t i = from;
    for (;;) {
        std::size_t spaceBegin = i;
        i = markup_text::SkipWhitespace(tag, i);
        if (i >= tag.size()) {
            if (matched && !valueExpected) return foundValueless();
            scan.insertAt = spaceBegin;
            return scan;
        }
        Token token = ReadToken(tag, i, valueExpected);
        i = token.next;
        if (token.quoted || valueExpected) {
            if (matched) {
                scan.found = true;
                scan.quoted = token.quoted;
                scan.valueBegin = token.begin;
                scan.valueEnd = token.end;
                scan.replaceBegin = token.quoted ? token.begin - 1 : token.begin;
                scan.replaceEnd = token.closed ? token.end + 1 : token.end;
                return scan;
            }
            valueExpected = false;
            continue;
        }
        std::string_view text = tag.substr(token.begin, token.end - token.begin);
        if (!tagNameSkipped) {
            tagNameSkipped = true;
            continue;
        }
        if (text == "=") {
            valueExpected = true;
            continue;
        }
        if (matched) return foundValueless();
        if (text[0] == '>' || text[0] == '/' || text[0] == '?') {
            scan.insertAt = spaceBegin;
            return scan;
        }
        matched = markup_text::NameMatches(text, name);
        previous = token;
    }
}

void ScanAllAttributes(std::string_view tag, std::size_t from, std::vector<AttributeSpan>& spans) {
    spans.clear();
    bool tagNameSkipped = false;
    bool valueExpected = false;
    bool pending = false;  // the last span's name waits for what follows it
    auto resolveValueless = [&] {
        AttributeSpan& span = spans.back();
        span.hasValue = true;
        span.valueBegin = span.nameBegin;
        span.valueEnd = span.nameEnd;
        pending = false;
    };
    std::size_t i = from;
    for (;;) {
        i = markup_text::SkipWhitespace(tag, i);
        if (i >= tag.size()) {
            if (pending && !valueExpected) resolveValueless();
            return;
        }
        Token token = ReadToken(tag, i, valueExpected);
        i = token.next;
        if (token.quoted || valueExpected) {
            if (pending) {
                AttributeSpan& span = spans.back();
                span.hasValue = true;
                span.valueBegin = token.begin;
                span.valueEnd = token.end;
                pending = false;
            }
            valueExpected = false;
            continue;
        }
        std::string_view text = tag.substr(token.begin, token.end - token.begin);
        if (!tagNameSkipped) {
            tagNameSkipped = true;
            continue;
        }
        if (text == "=") {
            valueExpected = true;
            continue;
        }
        if (pending) resolveValueless();
        if (text[0] == '>' || text[0] == '/' || text[0] == '?') return;
        spans.push_back({token.begin, token.end, false, 0, 0});
        pending = true;
        // The usual form, name="value", read at once: what the loop would make of the '='
        // token and the quoted token after it.
        if (i + 1 < tag.size() && tag[i] == '=' && (tag[i + 1] == '"' || tag[i + 1] == '\'')) {
            AttributeSpan& span = spans.back();
            span.hasValue = true;
            span.valueBegin = i + 2;
            span.valueEnd = QuotedValueEnd(tag, span.valueBegin, tag[i + 1]);
            i = span.valueEnd < tag.size() ? span.valueEnd + 1 : span.valueEnd;
            pending = false;
        }
    }
}
