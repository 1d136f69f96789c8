#pragma once

#include <functional>
#include <string>

typedef struct _WebKitWebView WebKitWebView;

// The way out of the built-in pages: the engine does not navigate from a res:// page to a
// web address, so a page's link that opens a new window posts its address to the program
// (window.webkit.messageHandlers.openOutside), which hands it to the desktop's browser.

// Opens the channel for view and every view related to it (they share its scripts' setup).
void ListenForOpenOutside(WebKitWebView* view);

// Opens a web address (UTF-8, as the engine gives it) in the desktop's browser; any other
// address is dropped.
void OpenOutside(const std::string& utf8Address);

// What opens a web address (GBK): platform::ShellOpen unless replaced, e.g. by a test.
void SetOutsideOpener(std::function<void(const std::string&)> open);
