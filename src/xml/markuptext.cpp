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
    static constexpr std::string_view kEnds = " \t\n\r<>=\\/?!";
    std::size_t begin = SkipWhitespace(startTag, 1);
    if (begin >= startTag.size())
        return {};
    if (kEnds.find(startTag[begin]) != std::string_view::npos)
        return startTag.substr(begin, 1);
    std::size_t end = begin;
    while (end < startTag.size() && kEnds.find(startTag[end]) == std::string_view::npos)
        end += CharLength(startTag, end);
    return startTag.substr(begin, end - begin);
}

}  // namespace markup_text
