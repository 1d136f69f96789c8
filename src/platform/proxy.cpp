#include "platform/proxy.h"

#include <mutex>

namespace platform {
namespace {

std::mutex g_proxyMutex;
std::string g_proxyServer;  // empty: direct access

}  // namespace

void SetProxyServer(std::string_view hostPort) {
    std::lock_guard<std::mutex> lock(g_proxyMutex);
    g_proxyServer.assign(hostPort);
}

std::string GetProxyServer() {
    std::lock_guard<std::mutex> lock(g_proxyMutex);
    return g_proxyServer;
}

}  // namespace platform
