#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The process-wide proxy option: every HTTP request of the program and every embedded
// browser goes through it. An empty server means direct access.
void SetProxyServer(std::string_view hostPort);
std::string GetProxyServer();

// Runs after every change of the option, on the thread that made it, so the embedded
// browsers can follow the change at once. One handler at a time; an empty one removes it.
void SetProxyChangeHandler(std::function<void()> handler);

}  // namespace platform
