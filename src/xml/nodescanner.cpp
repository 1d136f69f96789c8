// ScanNode: one pass over the bytes of a node, stepping over double-byte characters as
// one unit. Each kind of node has its own small loop; the loops share the byte classes.
#include "xml/tokencursor.h"

#include <array>
#include <cstddef>

namespace {

using Byte = unsigned char;
constexpr std::size_t kUnterminated = static_cast<std::size_t>(-1);

enum ByteClass : Byte {
    kLead = 1,        // first byte of a double-byte character
    kSpace = 2,       // space, tab, LF, CR
    kNameEnd = 4,     // ends a name in a tag: whitespace, '/', '>' and the zero byte
    kTagStop = 8,     // needs a look inside a start tag: '>', '=', '<', the zero byte, lead bytes
    kTextStop = 16,   // ends or splits text: '<', '>', the zero byte, lead bytes
    kQuoteStop = 32,  // inside quotes: both quotes, '<', the zero byte, lead bytes
};

constexpr std::array<Byte, 256> MakeClasses() {
    std::array<Byte, 256> classes{};
    for (int c = 0x81; c <= 0xFE; ++c) classes[c] = kLead | kTagStop | kTextStop | kQuoteStop;
    for (Byte c : {' ', '\t', '\n', '\r'}) classes[c] |= kSpace | kNameEnd;
    classes['/'] |= kNameEnd;
    classes['>'] |= kNameEnd | kTagStop | kTextStop;
    classes[0] |= kNameEnd | kTagStop | kTextStop | kQuoteStop;
    classes['='] |= kTagStop;
    classes['<'] |= kTagStop | kTextStop;
    classes['<'] |= kQuoteStop;
    classes['"'] |= kQuoteStop;
    classes['\''] |= kQuoteStop;
    return classes;
}
constexpr std::array<Byte, 256> kClasses = MakeClasses();

inline bool Is(Byte c, ByteClass byteClass) { return (kClasses[c] & byteClass) != 0; }

bool StartsName(Byte c) { return c > 0x60 || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool IsQuote(Byte c) { return c == '"' || c == '\''; }

class NodeScanner {
public:
    NodeScanner(const TokenCursor& cursor, NodeToken& node)
        : m_text(reinterpret_cast<const Byte*>(cursor.text.data())), m_node(node) {}

    // One past the node's last byte; sets the node's type, flags and text.
    std::size_t Scan(TokenCursor& cursor);

private:
    std::size_t Step(std::size_t i) const {
        return i + ((Is(m_text[i], kLead) && m_text[i + 1] != 0) ? 2 : 1);
    }
    std::size_t SkipName(std::size_t i) const {
        while (!Is(m_text[i], kNameEnd)) i = Step(i);
        return i;
    }

    std::size_t ScanText(std::size_t start);
    std::size_t ScanMarkup(std::size_t start, TokenCursor& cursor);
    std::size_t ScanBang(std::size_t start);
    std::size_t ScanDoctype(std::size_t start);
    std::size_t ScanNested(std::size_t i);
    std::size_t ScanError(std::size_t start, std::size_t culprit, const char* what);
    std::size_t SkipError(std::size_t culprit);

    std::size_t FindTagEnd(std::size_t i, std::size_t nameEnd, bool errorNode);
    std::size_t FindClose(std::size_t i, Byte before) const;
    std::size_t FindDeclarationEnd(std::size_t i) const;

    const Byte* m_text;
    NodeToken& m_node;
};

std::string Offset(std::size_t offset) { return " at offset " + std::to_string(offset); }

std::size_t NodeScanner::Scan(TokenCursor& cursor) {
    std::size_t start = cursor.next;
    if (m_text[start] == 0) {
        m_node.type = NodeToken::EndOfText;
        return start;
    }
    if (m_text[start] != '<') return ScanText(start);
    std::size_t end = ScanMarkup(start, cursor);
    if (end != kUnterminated) return end;
    // The text ended inside the node: it becomes an error that names what was cut off.
    const char* what = "tag";
    switch (m_node.type) {
        case NodeToken::StartTag:
            what = "Element tag";
            break;
        case NodeToken::EndTag:
            what = "Element end tag";
            break;
        case NodeToken::CDataSection:
            what = "CDATA Section";
            break;
        case NodeToken::ProcessingInstruction:
            what = "Processing instruction";
            break;
        case NodeToken::Comment:
            what = "Comment";
            break;
        case NodeToken::Doctype:
            what = "Doctype";
            break;
        default:
            break;
    }
    m_node.type = NodeToken::Error;
    m_node.text = std::string(what) + Offset(start) + " unterminated";
    std::size_t last = start;
    while (m_text[last] != 0) ++last;
    return last;
}

// Whitespace lasts while whitespace follows; text ends before '<' or just after '>'.
std::size_t NodeScanner::ScanText(std::size_t start) {
    std::size_t i = start;
    while (Is(m_text[i], kSpace)) ++i;
    if (m_text[i] == '<' || m_text[i] == 0) {
        m_node.type = NodeToken::Whitespace;
        return i;
    }
    m_node.type = NodeToken::Text;
    for (;;) {
        while (!Is(m_text[i], kTextStop)) ++i;
        switch (m_text[i]) {
            case '<':
            case 0:
                return i;
            case '>':
                return i + 1;
            default:
                i = Step(i);
        }
    }
}

std::size_t NodeScanner::ScanMarkup(std::size_t start, TokenCursor& cursor) {
    Byte c = m_text[start + 1];
    if (c == 0) return kUnterminated;
    if (StartsName(c)) {
        m_node.type = NodeToken::StartTag;
        std::size_t nameEnd = SkipName(start + 1);
        m_node.text.assign(reinterpret_cast<const char*>(m_text) + start + 1, nameEnd - start - 1);
        return FindTagEnd(nameEnd, nameEnd, false);
    }
    if (c == '/') {
        m_node.type = NodeToken::EndTag;
        std::size_t nameEnd = SkipName(start + 2);
        cursor.nameBegin = static_cast<std::uint32_t>(start + 2);
        cursor.nameEnd = static_cast<std::uint32_t>(nameEnd);
        return FindClose(nameEnd, 0);
    }
    if (c == '?') {
        m_node.type = NodeToken::ProcessingInstruction;
        std::size_t nameEnd = SkipName(start + 2);
        m_node.text.assign(reinterpret_cast<const char*>(m_text) + start + 2, nameEnd - start - 2);
        return FindClose(nameEnd, '?');
    }
    if (c == '!') return ScanBang(start);
    return ScanError(start, start + 1, "tag name character");
}

std::size_t NodeScanner::ScanBang(std::size_t start) {
    Byte c = m_text[start + 2];
    if (c == '-') {
        if (m_text[start + 3] == '-') {
            m_node.type = NodeToken::Comment;
            return FindClose(start + 4, '-');
        }
        return ScanError(start, start + 3, "comment tag");
    }
    if (c == '[') {
        if (m_text[start + 3] == 'C') {
            m_node.type = NodeToken::CDataSection;
            return FindClose(start + 4, ']');
        }
        return ScanError(start, start + 3, "tag");
    }
    if (c == 'D') return ScanDoctype(start);
    if (c == 'E' || c == 'A' || c == 'N') {
        m_node.type = NodeToken::Doctype;
        return FindDeclarationEnd(start + 3);
    }
    return ScanError(start, start + 2, "! tag");
}

// A DOCTYPE holds nested declarations; only a '>' of its own ends it.
std::size_t NodeScanner::ScanDoctype(std::size_t start) {
    std::size_t i = start + 3;
    for (;;) {
        switch (m_text[i]) {
            case 0:
                m_node.type = NodeToken::Doctype;
                return kUnterminated;
            case '>':
                m_node.type = NodeToken::Doctype;
                return i + 1;
            case '<':
                i = ScanNested(i);
                if (i == kUnterminated) {
                    m_node.type = NodeToken::Doctype;
                    return kUnterminated;
                }
                break;
            default:
                i = Step(i);
        }
    }
}

// A declaration, comment or other markup inside a DOCTYPE, read as at the top level;
// nothing of it is recorded.
std::size_t NodeScanner::ScanNested(std::size_t i) {
    Byte c = m_text[i + 1];
    if (StartsName(c)) {
        std::size_t nameEnd = SkipName(i + 1);
        return FindTagEnd(nameEnd, nameEnd, false);
    }
    if (c == '/') return FindClose(i + 2, 0);
    if (c == '?') return FindClose(i + 2, '?');
    if (c != '!') return SkipError(i + 1);
    Byte d = m_text[i + 2];
    if (d == '-') return m_text[i + 3] == '-' ? FindClose(i + 4, '-') : SkipError(i + 3);
    if (d == 'E' || d == 'A' || d == 'N') return FindDeclarationEnd(i + 3);
    return SkipError(i + 2);
}

// A '<' followed by a byte that begins no markup. The error node runs to its '>' (quotes
// respected) or ends before the next '<'.
std::size_t NodeScanner::ScanError(std::size_t start, std::size_t culprit, const char* what) {
    m_node.type = NodeToken::Error;
    m_node.text = std::string("Incorrect ") + what + Offset(start);
    return SkipError(culprit);
}

// The rest of an error node from the byte that made it one: that byte is looked at too,
// so a '>' or '<' right there ends the node.
std::size_t NodeScanner::SkipError(std::size_t culprit) {
    switch (m_text[culprit]) {
        case 0:
            return kUnterminated;
        case '<':
            return culprit;
        case '>':
            return culprit + 1;
        default:
            return FindTagEnd(culprit + 1, culprit + 1, true);
    }
}

// Runs to the '>' that ends a start tag (or an error node), skipping quoted values. Marks
// an empty element when "/>" ends the tag and the '/' is not part of an unquoted value.
// An error node ends before any '<', even one inside quotes: what follows is markup again.
std::size_t NodeScanner::FindTagEnd(std::size_t i, std::size_t nameEnd, bool errorNode) {
    // Where the last '=' character stood; a trail byte '=' is no such character.
    std::size_t lastEquals = kUnterminated;
    for (;;) {
        while (!Is(m_text[i], kTagStop)) ++i;
        Byte c = m_text[i];
        if (c == '>') {
            if (!errorNode && m_node.type == NodeToken::StartTag && i > nameEnd && m_text[i - 1] == '/' &&
                (i - 1 == nameEnd || Is(m_text[i - 2], kSpace) || IsQuote(m_text[i - 2])))
                m_node.flags |= NodeToken::EmptyElement;
            return i + 1;
        }
        if (c == 0) return kUnterminated;
        if (c == '<') {
            if (errorNode) return i;
            ++i;
        } else if (c == '=') {
            bool followsEquals = lastEquals + 1 == i;
            lastEquals = i;
            if (followsEquals) {
                ++i;
                continue;
            }
            // A value is expected: a quote opens it; any other byte makes it unquoted.
            std::size_t j = i + 1;
            while (Is(m_text[j], kSpace)) ++j;
            i = j;
            if (!IsQuote(m_text[j])) continue;
            Byte quote = m_text[j];
            i = j + 1;
            for (;;) {
                while (!Is(m_text[i], kQuoteStop)) ++i;
                if (m_text[i] == quote) {
                    ++i;
                    break;
                }
                if (m_text[i] == 0) return kUnterminated;
                if (m_text[i] == '<' && errorNode) return i;
                i = Step(i);
            }
        } else {
            i = Step(i);
        }
    }
}

// Runs to a '>' that has `before` twice in front of it ("-->", "]]>"), once for '?'
// ("?>"), or to any '>' when before is 0.
std::size_t NodeScanner::FindClose(std::size_t i, Byte before) const {
    for (;;) {
        Byte c = m_text[i];
        if (c == 0) return kUnterminated;
        if (c == '>') {
            if (before == 0 || (m_text[i - 1] == before && (before == '?' || m_text[i - 2] == before)))
                return i + 1;
        }
        i = Step(i);
    }
}

// A markup declaration: '>' outside quotes ends it.
std::size_t NodeScanner::FindDeclarationEnd(std::size_t i) const {
    Byte quote = 0;
    for (;;) {
        Byte c = m_text[i];
        if (c == 0) return kUnterminated;
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
        i = Step(i);
    }
}

}  // namespace

int ScanNode(TokenCursor& cursor, NodeToken& node) {
    node.start = cursor.next;
    node.flags = 0;
    node.type = NodeToken::Error;
    NodeScanner scanner(cursor, node);
    std::size_t end = scanner.Scan(cursor);
    node.length = static_cast<std::uint32_t>(end - node.start);
    cursor.next = static_cast<std::uint32_t>(end);
    return node.type;
}
