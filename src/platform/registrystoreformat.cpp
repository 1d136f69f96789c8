#include "platform/registrystoreformat.h"

#include <charconv>
#include <vector>

namespace platform {
namespace {

// Version 1 named every key by its whole path; version 2 by its depth below the last key
// one level up, which keeps a deep tree's file as small as its keys, and ends with "end",
// so a file cut short is told from a whole one.
constexpr std::string_view kHeaderV1 = "murvex registry 1";
constexpr std::string_view kHeaderV2 = "murvex registry 2";
constexpr std::string_view kEndLine = "end";

std::string Quote(std::string_view bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

// The lines of one key, after its "key" line.
void FormatKeyBody(const RegNode& node, std::string& out) {
    if (!node.keyClass.empty()) {
        out += "class " + Quote(node.keyClass) + "\n";
    }
    if (node.deleteProtected) {
        out += "protected\n";
    }
    for (const RegValue& value : node.values) {
        out +=
            "value " + Quote(value.name) + " " + std::to_string(value.type) + " " + Quote(value.data) + "\n";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads the words of one line: bare words and quoted texts.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_rest(line) {}

    bool AtEnd() const { return m_rest.empty(); }

    std::optional<std::string_view> Word() {
        SkipBlank();
        std::size_t end = m_rest.find(' ');
        std::string_view word = m_rest.substr(0, end);
        if (word.empty() || word.front() == '"') {
            return std::nullopt;
        }
        m_rest.remove_prefix(word.size());
        return word;
    }

    std::optional<std::string> Quoted() {
        SkipBlank();
        if (m_rest.empty() || m_rest.front() != '"') {
            return std::nullopt;
        }
        std::string out;
        std::size_t i = 1;
        for (; i < m_rest.size() && m_rest[i] != '"'; ++i) {
            if (m_rest[i] != '%') {
                out += m_rest[i];
                continue;
            }
            int high = i + 2 < m_rest.size() ? HexDigit(m_rest[i + 1]) : -1;
            int low = high >= 0 ? HexDigit(m_rest[i + 2]) : -1;
            if (low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (i >= m_rest.size()) {
            return std::nullopt;
        }
        m_rest.remove_prefix(i + 1);
        return out;
    }

private:
    void SkipBlank() {
        while (!m_rest.empty() && m_rest.front() == ' ') {
            m_rest.remove_prefix(1);
        }
    }
    std::string_view m_rest;
};

// The sub-key name of parent, appended when the file keeps the registry's order (as a
// written file does), else found or put in its place.
RegNode& AddParsedSubKey(RegNode& parent, std::string name) {
    if (parent.subKeys.empty() || RegNameLess(parent.subKeys.back().name, name)) {
        parent.subKeys.emplace_back().name = std::move(name);
        return parent.subKeys.back();
    }
    bool created = false;
    return parent.EnsureSubKey(name, "", created);
}

// Where the parser stands: the keys from the root down to the last "key" line.
struct ParsePosition {
    int version = 1;
    std::vector<RegNode*> path;  // path[0] is the root; empty before the first key line
    bool ended = false;
};

bool ParseKeyLine(LineReader& reader, RegNode& root, ParsePosition& at) {
    if (at.version == 1) {
        at.path.assign(1, &root);
        while (!reader.AtEnd()) {
            std::optional<std::string> name = reader.Quoted();
            if (!name) {
                return false;
            }
            at.path.push_back(&AddParsedSubKey(*at.path.back(), std::move(*name)));
        }
        return true;
    }
    std::optional<std::string_view> depthWord = reader.Word();
    std::size_t depth = 0;
    if (!depthWord) {
        return false;
    }
    auto [end, error] = std::from_chars(depthWord->data(), depthWord->data() + depthWord->size(), depth);
    if (error != std::errc() || end != depthWord->data() + depthWord->size()) {
        return false;
    }
    if (depth == 0) {
        at.path.assign(1, &root);
        return reader.AtEnd();
    }
    // The parent is the key of the last line one level up; it must be there.
    std::optional<std::string> name = reader.Quoted();
    if (!name || depth > at.path.size() || !reader.AtEnd()) {
        return false;
    }
    at.path.resize(depth);
    // Only the parent's own sub-keys move when it gains one; the path holds none of them.
    at.path.push_back(&AddParsedSubKey(*at.path.back(), std::move(*name)));
    return true;
}

// Applies one line to the tree.
bool ParseLine(std::string_view line, RegNode& root, ParsePosition& at) {
    if (at.ended) {
        return false;  // nothing after the end
    }
    if (at.version == 2 && line == kEndLine) {
        at.ended = true;
        return true;
    }
    LineReader reader(line);
    std::optional<std::string_view> what = reader.Word();
    if (!what) {
        return false;
    }
    if (*what == "key") {
        return ParseKeyLine(reader, root, at);
    }
    if (at.path.empty()) {
        return false;
    }
    RegNode* current = at.path.back();
    if (*what == "class") {
        std::optional<std::string> keyClass = reader.Quoted();
        if (!keyClass) {
            return false;
        }
        current->keyClass = std::move(*keyClass);
    } else if (*what == "protected") {
        current->deleteProtected = true;
    } else if (*what == "value") {
        RegValue value;
        std::optional<std::string> name = reader.Quoted();
        std::optional<std::string_view> type = reader.Word();
        if (!name || !type) {
            return false;
        }
        auto [end, error] = std::from_chars(type->data(), type->data() + type->size(), value.type);
        std::optional<std::string> data = reader.Quoted();
        if (error != std::errc() || end != type->data() + type->size() || !data) {
            return false;
        }
        value.name = std::move(*name);
        value.data = std::move(*data);
        current->values.push_back(std::move(value));
    } else {
        return false;
    }
    return reader.AtEnd();
}

}  // namespace

std::string FormatRegStore(const RegNode& root) {
    std::string out(kHeaderV2);
    out += "\nkey 0\n";
    FormatKeyBody(root, out);
    // Depth first in the registry's order, with a stack instead of recursion.
    struct Level {
        const RegNode* node;
        std::size_t next;
    };
    std::vector<Level> stack{{&root, 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.node->subKeys.size()) {
            stack.pop_back();
            continue;
        }
        const RegNode& sub = level.node->subKeys[level.next++];
        out += "key " + std::to_string(stack.size()) + " " + Quote(sub.name) + "\n";
        FormatKeyBody(sub, out);
        stack.push_back({&sub, 0});
    }
    out += kEndLine;
    out += '\n';
    return out;
}

std::optional<RegNode> ParseRegStore(std::string_view text) {
    std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos || text.back() != '\n') {
        return std::nullopt;  // every line a writer writes ends with one
    }
    ParsePosition at;
    std::string_view header = text.substr(0, lineEnd);
    if (header == kHeaderV2) {
        at.version = 2;
    } else if (header != kHeaderV1) {
        return std::nullopt;
    }
    RegNode root;
    while (lineEnd != std::string_view::npos) {
        text.remove_prefix(lineEnd + 1);
        lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        if (line.empty()) {
            continue;
        }
        if (!ParseLine(line, root, at)) {
            return std::nullopt;
        }
    }
    if (at.version == 2 && !at.ended) {
        return std::nullopt;
    }
    return root;
}

}  // namespace platform
