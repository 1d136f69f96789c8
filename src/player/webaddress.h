#pragma once

#include <string_view>

// True for an http or https address (scheme in any case): the only addresses the built-in
// pages link to and the only ones the program hands to the desktop's browser.
bool IsWebAddress(std::string_view address);
