#include "platform/proxy.h"

#include <mutex>

namespace platform {
namespace {

std::mutex g_proxyMutex;
std::string g_proxyServer;  // empty: direct access
std::function<void()> g_changeHandler;

}  // namespace

void SetProxyServer(std::string_view hostPort) {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(g_proxyMutex);
        g_proxyServer.assign(hostPort);
        handler = g_changeHandler;
    }
    // Outside the lock: the handler reads the option again.
    if (handler) {
        handler();
    }
}

void SetProxyChangeHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(g_proxyMutex);
    g_changeHandler = std::move(handler);
}

std::string GetProxyServer() {
    std::lock_guard<std::mutex> lock(g_proxyMutex);
    return g_proxyServer;
}

}  // namespace platform
