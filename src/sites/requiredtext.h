#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sites {

// The literal texts that every match of a (Perl syntax) pattern holds, in the order they
// appear in it. Only what is certain is listed: texts inside groups, characters made
// optional by a quantifier and anything of a pattern with alternatives are left out.
// "<a href=\"(.+?)\".+?<img" gives {"<a href=\"", "\"", "<img"}.
std::vector<std::string> RequiredLiterals(std::string_view pattern);

// False when the texts cannot all be found, in order, in text from start on: then no match
// of their pattern can start there or later.
bool MayMatchFrom(const std::string& text, size_t start, const std::vector<std::string>& literals);

}  // namespace sites
