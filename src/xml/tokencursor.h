#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The parser's place in the document text. The text must be followed by a zero byte (a
// std::string's text is), which marks the end of the text like any zero byte inside it.
struct TokenCursor {
    std::string_view text;
    std::uint32_t next = 0;       // offset of the next node
    std::uint32_t nameBegin = 0;  // bounds of the last end-tag name read, end exclusive
    std::uint32_t nameEnd = 0;

    std::string_view Name() const { return text.substr(nameBegin, nameEnd - nameBegin); }
};

// One scanned node of the text.
struct NodeToken {
    enum Type : int {
        EndTag = 0,
        StartTag = 1,
        Text = 2,
        Whitespace = 4,
        CDataSection = 8,
        ProcessingInstruction = 16,
        Comment = 32,
        Doctype = 64,
        Error = -1,
        EndOfText = -2,
    };
    static constexpr std::uint32_t EmptyElement = 0x10000;  // start tag ends with "/>"

    int type = Error;
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    std::uint32_t flags = 0;
    std::string text;  // name of a start tag or processing instruction, message of an error
};

// Scans the node at the cursor's next offset into node, moves the cursor past it and
// returns the node's type.
int ScanNode(TokenCursor& cursor, NodeToken& node);
