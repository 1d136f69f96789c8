#include "platform/profile.h"

#include "platform/files.h"
#include "platform/profilefile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

namespace platform {
namespace {

// Every reader of the original passes a 260-byte buffer: one byte goes to the NUL.
constexpr size_t kValueLimit = 259;

std::string_view TrimBlanks(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// "[name]" -> name; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    size_t close = line.find(']');
    return TrimBlanks(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// "key = value" -> key; nullopt for a line without '='.
std::optional<std::string_view> KeyName(std::string_view line) {
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return TrimBlanks(line.substr(0, equals));
}

struct KeyPlace {
    std::optional<size_t> sectionLine;  // the section's header line
    std::optional<size_t> keyLine;      // the key's line inside that section
    size_t sectionEnd = 0;              // one past the section's last non-blank line
};

KeyPlace FindKey(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    KeyPlace place;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionName(lines[i])) {
            if (place.sectionLine) {
                break;  // the first section of that name is the one that counts
            }
            inSection = SameName(*name, section);
            if (inSection) {
                place.sectionLine = i;
                place.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (!TrimBlanks(lines[i]).empty()) {
            place.sectionEnd = i + 1;
        }
        auto name = KeyName(lines[i]);
        if (name && !place.keyLine && SameName(*name, key)) {
            place.keyLine = i;
        }
    }
    return place;
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key, std::string_view file) {
    std::vector<std::string> lines = ReadProfileFile(file).lines;
    KeyPlace place = FindKey(lines, section, key);
    if (!place.keyLine) {
        return std::nullopt;
    }
    const std::string& line = lines[*place.keyLine];
    return std::string(TrimBlanks(std::string_view(line).substr(line.find('=') + 1)));
}

}  // namespace

std::string ReadProfileText(std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::string_view file) {
    std::string value = ReadValue(section, key, file).value_or(std::string(defaultValue));
    if (value.size() > kValueLimit) {
        value.resize(kValueLimit);
    }
    return value;
}

int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   std::string_view file) {
    std::optional<std::string> value = ReadValue(section, key, file);
    if (!value) {
        return defaultValue;
    }
    long long number = 0;
    for (char c : *value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(number);
}

bool WriteProfileText(std::string_view section, std::string_view key,
                      std::optional<std::string_view> value, std::string_view file) {
    ProfileFile current = ReadProfileFile(file);
    if (current.state == SmallFileState::Refused) {
        return false;  // what the program cannot read it must not replace
    }
    std::vector<std::string>& lines = current.lines;
    KeyPlace place = FindKey(lines, section, key);
    if (!value) {
        if (!place.keyLine) {
            return true;  // nothing to delete; a missing file stays missing
        }
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*place.keyLine));
    } else {
        // A line break inside the value would start a new line of the file and break the
        // keys after it: it is stored as a blank.
        std::string flat(*value);
        std::replace_if(flat.begin(), flat.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        std::string keyLine = std::string(key) + "=" + flat;
        if (place.keyLine) {
            lines[*place.keyLine] = keyLine;
        } else if (place.sectionLine) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.sectionEnd), keyLine);
        } else {
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(keyLine);
        }
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    if (text.size() > kMaxProfileBytes) {
        return false;  // a file the next read would refuse would lose every setting
    }
    return ReplaceFile(file, text);
}

}  // namespace platform
