#pragma once

#include <string>

namespace murvex::test {

// Standard base64 of bytes, '=' padded.
std::string Base64(const std::string& bytes);

// The 56 video page's query for an information object: two base64 passes, each behind one
// skipped character; the first pass's result starts with as many filler characters as the
// code of the query's first character ('!' = 33).
std::string VideoPageQuery(const std::string& object);

}  // namespace murvex::test
