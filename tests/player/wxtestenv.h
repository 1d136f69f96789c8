#pragma once

#include <chrono>
#include <functional>
#include <string>

class wxWebView;

namespace murvex::test {

// Runs the window system's events (timers, calls after, web engine replies) until done
// answers true or timeout passes; false on timeout.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Starts a load in view and waits until the page has loaded and, for the program's own
// pages, its own script has marked it done; false on timeout.
bool LoadPage(wxWebView* view, const std::function<void()>& startLoading, bool ownPage = true);

// The page's answer to a script expression, as text ("" when the script fails).
std::string Evaluate(wxWebView* view, const std::string& expression);

}  // namespace murvex::test
