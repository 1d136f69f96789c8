#include "response.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace sitesim {
namespace {

constexpr size_t kMegabyte = 1024 * 1024;
// One line of the filler body, LF included: 64 bytes.
constexpr char kFillerLine[] = "<p>sitesim filler text 012345678 abcdefghijklmnopqrstuvwxyz</p>\n";
static_assert(sizeof kFillerLine - 1 == 64);

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool SendHead(int fd, int status, const std::string& contentType, size_t length, const std::string& location) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    if (!location.empty()) {
        head += "Location: " + location + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    return SendAll(fd, head.data(), head.size());
}

// Closes with a TCP reset instead of an orderly end.
void ResetConnection(int fd) {
    linger hard{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(fd);
}

}  // namespace

std::string FillerLines(size_t bytes) {
    std::string filler;
    filler.reserve(bytes);
    while (filler.size() < bytes) {
        filler.append(kFillerLine, std::min(sizeof kFillerLine - 1, bytes - filler.size()));
    }
    return filler;
}

void SendPlain(int fd, int status, const std::string& body) {
    if (SendHead(fd, status, "text/plain", body.size(), "")) {
        SendAll(fd, body.data(), body.size());
    }
}

bool SendRoute(int fd, const Route& route, bool withBody) {
    const Fault& fault = route.fault;
    switch (fault.kind) {
        case Fault::Kind::None:
            break;
        case Fault::Kind::Delay:
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
            break;
        case Fault::Kind::Reset: {
            size_t half = route.body.size() / 2;
            if (SendHead(fd, route.status, route.contentType, route.body.size(), "")) {
                SendAll(fd, route.body.data(), half);
            }
            ResetConnection(fd);
            return false;
        }
        case Fault::Kind::Empty:
            SendHead(fd, 200, route.contentType, 0, "");
            return true;
        case Fault::Kind::Status:
            if (SendHead(fd, fault.status, route.contentType, fault.body.size(), "") && withBody) {
                SendAll(fd, fault.body.data(), fault.body.size());
            }
            return true;
        case Fault::Kind::Redirect:
            if (SendHead(fd, 302, route.contentType, fault.body.size(), fault.location) && withBody) {
                SendAll(fd, fault.body.data(), fault.body.size());
            }
            return true;
        case Fault::Kind::Big: {
            size_t total = static_cast<size_t>(fault.megabytes) * kMegabyte;
            std::string megabyte = FillerLines(kMegabyte);
            if (SendHead(fd, route.status, route.contentType, total, "") && withBody) {
                for (int i = 0; i < fault.megabytes && SendAll(fd, megabyte.data(), megabyte.size()); ++i) {
                }
            }
            return true;
        }
    }
    if (SendHead(fd, route.status, route.contentType, route.body.size(), "") && withBody) {
        SendAll(fd, route.body.data(), route.body.size());
    }
    return true;
}

}  // namespace sitesim
