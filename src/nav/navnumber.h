#pragma once

#include <string>
#include <string_view>

// The leading decimal digits of text as a number; 0 when text does not begin with a digit.
// Digits beyond what an int holds saturate rather than wrap.
int LeadingNumber(std::string_view text);

// A number in a server reply: whitespace first (FetchPageText puts CR LF in front of every
// body), then the leading digits.
int ReplyNumber(std::string_view reply);

// A reply text without the whitespace around it.
std::string TrimReply(std::string_view reply);

// Whether text is one or more decimal digits and nothing else.
bool IsDecimalNumber(std::string_view text);
