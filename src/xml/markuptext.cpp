/*
 * Byte-level checks on markup text: skipping whitespace, deciding whether a name can be written
 * into a tag, and reading the element name from a start tag.
 */
#include "xml/markuptext.h"


namespace markup_text {

std::size_t SkipWhitespace(std::string_view text, std::size_t i) {
    while (i < text.size() && IsWhitespace(text[i])) ++i;
    return i;
}

bool IsWritableName(std::string_view name) {
    // The explicit length of 15 keeps the trailing zero byte in the set.
    static constexpr ByteSet kMarkup(std::string_view(" \t\n\r<>/=\"'&!?\\\0", 15));
    if (name.empty()) return false;
    unsigned char first = static_cast<unsigned char>(name[0]);
    // The first byte must be above 0x60 (lower case and high bytes), upper case, '_' or ':'.
    if (!(first > 0x60 || (first >= 'A' && first <= 'Z') || first == '_' || first == ':')) return false;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t n = CharLength(name, i);
        // A single byte is markup, or a lead byte that lost its trail byte.
        if (n == 1 && (kMarkup.Has(name[i]) || IsLeadByte(static_cast<unsigned char>(name[i])))) return false;
        i += n;
    }
    return true;
}

std::string_view ElementName(std::string_view startTag) {
    // Reads from just after '<'; for "<a b='1'>" it gives "a", and a tag whose name starts with an
    // ending byte, such as "<?xml", gives that byte alone.
    static constexpr ByteSet kEnds(" \t\n\r<>=\\/?!");
    std::size_t begin = SkipWhitespace(startTag, 1);
    if (begin >= startTag.size()) return {};
    if (kEnds.Has(startTag[begin])) return startTag.substr(begin, 1);
    return startTag.substr(begin, RunTo(startTag, begin, kEnds) - begin);
}

}  // namespace markup_text
