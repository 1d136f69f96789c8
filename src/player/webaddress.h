#pragma once

#include <string_view>

// True for an http or https address (scheme in any case): the only addresses the built-in
// pages link to and the only ones the program hands to the desktop's browser.
bool IsWebAddress(std::string_view address);

// True for a res:// address (scheme in any case): the program's own pages.
bool IsBuiltInPageAddress(std::string_view address);

enum class BrowserAddressKind {
    Web,          // http, https or res (scheme in any case): loaded as it is
    ProgramFile,  // a full local path the program built from its folder
    Refused,      // empty, relative, with a ".." step, or another scheme (file:, data:, ...)
};

// What the browser wrapper does with an address given to Navigate (GBK).
BrowserAddressKind ClassifyBrowserAddress(std::string_view address);
