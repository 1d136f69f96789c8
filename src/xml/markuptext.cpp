#include "xml/markuptext.h"

#include <cstring>

namespace markup_text {

std::size_t SkipWhitespace(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsWhitespace(text[i]))
        ++i;
    return i;
}

bool NameMatches(std::string_view token, std::string_view wanted)
{
    if (token.empty() || wanted.size() < token.size() || wanted.compare(0, token.size(), token) != 0)
        return false;
    if (wanted.size() == token.size())
        return true;
    return std::strchr(" =/[]", wanted[token.size()]) != nullptr && wanted[token.size()] != '\0';
}

std::string_view ElementName(std::string_view startTag)
{
    static constexpr ByteSet kEnds(" \t\n\r<>=\\/?!");
    std::size_t begin = SkipWhitespace(startTag, 1);
    if (begin >= startTag.size())
        return {};
    if (kEnds.Has(startTag[begin]))
        return startTag.substr(begin, 1);
    return startTag.substr(begin, RunTo(startTag, begin, kEnds) - begin);
}

}  // namespace markup_text
