#pragma once

#include <functional>
#include <string>

typedef struct _WebKitWebView WebKitWebView;

// The way out of the built-in pages: the engine does not navigate from a res:// page to a
// web address, so a page's link that opens a new window posts its address to the program
// (window.webkit.messageHandlers.openOutside), which hands it to the desktop's browser.
// Only a built-in page may ask, only right after the user's click or key press in its
// view, and at most once a second (outsidegate.h).

// Opens the channel for view (each view has a content manager of its own, so a message
// names the view it came from) and notes the user's clicks and key presses in it.
void ListenForOpenOutside(WebKitWebView* view);

// A new window the user's click asked for: opens its web address (UTF-8, as the engine
// gives it) in the desktop's browser unless another opening came less than a second ago;
// any other address is dropped. True when it was opened.
bool OpenOutside(const std::string& utf8Address);

// What opens a web address (GBK): platform::ShellOpen unless replaced, e.g. by a test.
void SetOutsideOpener(std::function<void(const std::string&)> open);
