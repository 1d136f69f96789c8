#include "brokenfiles.h"

#include "support/tempdir.h"

#include <cstdint>
#include <fstream>

namespace sweep {

namespace {

std::string Noise(std::size_t size) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Every eighth byte a zero; the rest spread over all byte values, '<' and '>' among them.
        bytes += i % 8 == 0 ? '\0' : static_cast<char>(state >> 16);
    }
    return bytes;
}

// Cut inside the last attribute value (of the last start tag in XML), else in the middle.
std::string Truncated(const std::string& good) {
    std::size_t value = good.rfind("=\"");
    return good.substr(0, value == std::string::npos ? good.size() / 2 : value + 3);
}

std::string Deep(const std::string& good) {
    // The document's first element stays open, so the nesting lies inside it.
    std::size_t end = good.find('>', good.find('<', good.find("?>") == std::string::npos ? 0 : good.find("?>") + 2));
    std::string text = good.substr(0, end + 1);
    text.reserve(text.size() + 3'000'000);
    for (int i = 0; i < 1'000'000; ++i) text += "<a>";
    return text;
}

std::string Widened(const std::string& good) {
    std::string text = "\xFF\xFE";
    for (char c : good) {
        text += c;
        text += '\0';
    }
    return text;
}

// A GBK lead byte right before every closing quote and line end, and a broken UTF-8
// sequence before every tag.
std::string Mangled(const std::string& good) {
    std::string text;
    bool inValue = false;
    for (char c : good) {
        if (c == '"') {
            if (inValue) text += '\xB9';
            inValue = !inValue;
        }
        if (c == '\r') text += '\xB9';
        if (c == '<') text += "\xE4\xB8";
        text += c;
    }
    return text;
}

}  // namespace

const std::vector<DamageCase>& AllDamage() {
    static const std::vector<DamageCase> cases = {
        {Damage::Truncated, "Truncated"},     {Damage::Garbage, "Garbage"},
        {Damage::HugeSparse, "HugeSparse"},   {Damage::DeepNesting, "DeepNesting"},
        {Damage::Utf16, "Utf16"},             {Damage::Utf8Bom, "Utf8Bom"},
        {Damage::InvalidMultibyte, "InvalidMultibyte"},
    };
    return cases;
}

void WriteDamaged(const std::filesystem::path& path, const std::string& good, Damage damage) {
    switch (damage) {
    case Damage::Truncated: murvex::test::WriteFileBytes(path, Truncated(good)); break;
    case Damage::Garbage: murvex::test::WriteFileBytes(path, Noise(4096)); break;
    case Damage::HugeSparse:
        murvex::test::WriteFileBytes(path, good);
        std::filesystem::resize_file(path, kHugeFileBytes);
        break;
    case Damage::DeepNesting: murvex::test::WriteFileBytes(path, Deep(good)); break;
    case Damage::Utf16: murvex::test::WriteFileBytes(path, Widened(good)); break;
    case Damage::Utf8Bom: murvex::test::WriteFileBytes(path, "\xEF\xBB\xBF" + good); break;
    case Damage::InvalidMultibyte: murvex::test::WriteFileBytes(path, Mangled(good)); break;
    }
}

}  // namespace sweep
