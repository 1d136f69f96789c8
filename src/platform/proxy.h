#pragma once

#include <string>
#include <string_view>

namespace platform {

// The process-wide proxy option: every HTTP request of the program and every embedded
// browser goes through it. An empty server means direct access.
void SetProxyServer(std::string_view hostPort);
std::string GetProxyServer();

}  // namespace platform
