#include "platform/registrystoreformat.h"

#include <charconv>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kHeader = "murvex registry 1";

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

void FormatNode(const RegNode& node, std::vector<std::string>& names, std::string& out) {
    out += "key";
    for (const std::string& name : names) {
        out += ' ';
        out += Quote(name);
    }
    out += '\n';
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
    for (const RegNode& sub : node.subKeys) {
        names.push_back(sub.name);
        FormatNode(sub, names, out);
        names.pop_back();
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

// Applies one line to the tree; current is the key of the last "key" line.
bool ParseLine(std::string_view line, RegNode& root, RegNode*& current) {
    LineReader reader(line);
    std::optional<std::string_view> what = reader.Word();
    if (!what) {
        return false;
    }
    if (*what == "key") {
        current = &root;
        while (!reader.AtEnd()) {
            std::optional<std::string> name = reader.Quoted();
            if (!name || name->empty()) {
                return false;
            }
            bool created = false;
            current = &current->EnsureSubKey(*name, "", created);
        }
        return true;
    }
    if (current == nullptr) {
        return false;
    }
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
    std::string out(kHeader);
    out += '\n';
    std::vector<std::string> names;
    FormatNode(root, names, out);
    return out;
}

std::optional<RegNode> ParseRegStore(std::string_view text) {
    std::size_t lineEnd = text.find('\n');
    if (text.substr(0, lineEnd) != kHeader) {
        return std::nullopt;
    }
    RegNode root;
    RegNode* current = nullptr;
    while (lineEnd != std::string_view::npos) {
        text.remove_prefix(lineEnd + 1);
        lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        if (line.empty()) {
            continue;
        }
        if (!ParseLine(line, root, current)) {
            return std::nullopt;
        }
    }
    return root;
}

}  // namespace platform
