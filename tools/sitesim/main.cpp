// sitesim [--port N] [--routes FILE]...
// Serves the routes of the given files on 127.0.0.1:N (a free port when N is 0 or not
// given), prints "port N" once it listens, and runs until SIGTERM or SIGINT.
#include "control.h"
#include "request.h"
#include "response.h"
#include "routetable.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A client that stops reading must not hold a connection thread for ever.
constexpr int kSocketTimeoutSeconds = 60;

void Serve(sitesim::RouteTable& routes, int fd) {
    timeval timeout{kSocketTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sitesim::Request request;
    if (!sitesim::ReadRequest(fd, request)) {
        close(fd);
        return;
    }
    if (request.host == sitesim::kControlHost) {
        sitesim::ControlAnswer answer = sitesim::HandleControl(routes, request);
        sitesim::SendPlain(fd, answer.status, answer.body);
        close(fd);
        return;
    }
    routes.LogRequest(request.line, request.head);
    std::optional<sitesim::Route> route = routes.Find(request.host, request.target);
    bool open = true;
    if (route) {
        open = sitesim::SendRoute(fd, *route, request.method != "HEAD", request.range);
    } else {
        sitesim::SendPlain(fd, 404, "sitesim: no route for " + request.host + " " + request.target + "\n");
    }
    if (open) {
        shutdown(fd, SHUT_WR);
        close(fd);
    }
}

int Listen(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 128) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int BoundPort(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

}  // namespace

int main(int argc, char** argv) {
    sitesim::RouteTable routes;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--routes" && i + 1 < argc) {
            std::string error;
            if (!routes.LoadFile(argv[++i], error)) {
                std::fprintf(stderr, "sitesim: %s\n", error.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: sitesim [--port N] [--routes FILE]...\n");
            return 2;
        }
    }

    // Only the main thread takes the stop signals; every thread started below inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    int listener = Listen(port);
    if (listener < 0) {
        std::fprintf(stderr, "sitesim: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
        return 1;
    }
    std::printf("port %d\n", BoundPort(listener));
    std::fflush(stdout);

    std::thread([&routes, listener] {
        for (;;) {
            int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                std::thread(Serve, std::ref(routes), fd).detach();
            } else {
                // Out of descriptors or the like: give running connections a moment to end.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }).detach();

    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Connection threads may still be running: leave without tearing down shared state.
    std::fflush(stdout);
    _exit(0);
}
