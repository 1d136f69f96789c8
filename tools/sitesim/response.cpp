/*
 * Writes HTTP/1.1 answers to a connected socket. SendRoute first carries out the route's fault,
 * then serves the body whole, or one byte range through ParseByteRange and SendRange. Every
 * answer's head goes through SendHead, which always sends Content-Length and Connection: close,
 * and all bytes go through SendAll. Only the Reset fault closes the socket itself, and it reports
 * this with a false return.
 */
#include "response.h"

#include <algorithm>
#include <cctype>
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
// Keeps each line exactly 64 bytes, so one megabyte holds 16384 whole lines.
static_assert(sizeof kFillerLine - 1 == 64);

// A status missing from this list still gets the phrase "Status", so the status line keeps its
// three parts.
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 206: return "Partial Content";
        case 404: return "Not Found";
        case 416: return "Range Not Satisfiable";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. A partial send moves the pointer on,
// EINTR retries, and zero or an error returns false.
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

bool SendHead(int fd, int status, const std::string& contentType, size_t length, const std::string& location,
              const std::string& extra = "") {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    if (!location.empty()) {
        head += "Location: " + location + "\r\n";
    }
    // extra is pasted in as it is, so it must be complete header lines, each ending in CRLF.
    head += extra;
    head += "Connection: close\r\n\r\n";
    return SendAll(fd, head.data(), head.size());
}

// Closes with a TCP reset instead of an orderly end.
void ResetConnection(int fd) {
    // l_onoff 1 with l_linger 0 makes close discard unsent data and send a reset.
    linger hard{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(fd);
}

bool ParseNumber(const std::string& text, size_t& value) {
    // At most 18 digits keeps stoull from overflowing, since such numbers stay below 10^18.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
        return false;
    }
    value = std::stoull(text);
    return true;
}

// A plain route's answer to a Range request: 206 with the part, or 416.
void SendRange(int fd, const Route& route, bool withBody, const std::string& range) {
    const size_t size = route.body.size();
    size_t first = 0, last = 0;
    if (!ParseByteRange(range, size, first, last)) {
        SendHead(fd, 416, route.contentType, 0, "", "Content-Range: bytes */" + std::to_string(size) + "\r\n");
        return;
    }
    const std::string extra = "Accept-Ranges: bytes\r\nContent-Range: bytes " + std::to_string(first) + "-" +
                              std::to_string(last) + "/" + std::to_string(size) + "\r\n";
    // Length and Content-Range both use the inclusive bounds, e.g. bytes=2-5 of a 10-byte body
    // sends 4 bytes as "2-5/10".
    if (SendHead(fd, 206, route.contentType, last - first + 1, "", extra) && withBody) {
        SendAll(fd, route.body.data() + first, last - first + 1);
    }
}

}  // namespace

bool ParseByteRange(const std::string& range, size_t size, size_t& first, size_t& last) {
    const std::string unit = "bytes=";
    // Only the "bytes=" unit is accepted, and an empty body has no range that can be satisfied.
    if (range.compare(0, unit.size(), unit) != 0 || size == 0) {
        return false;
    }
    const std::string bounds = range.substr(unit.size());
    const size_t dash = bounds.find('-');
    // A list of ranges is refused as a whole rather than served in part.
    if (dash == std::string::npos || bounds.find(',') != std::string::npos) {
        return false;
    }
    const std::string from = bounds.substr(0, dash), to = bounds.substr(dash + 1);
    size_t a = 0, b = 0;
    // With size 10, "-4" gives bytes 6 to 9, and "-20" gives the whole body, 0 to 9.
    if (from.empty()) {  // the last N bytes
        if (!ParseNumber(to, b) || b == 0) {
            return false;
        }
        first = b >= size ? 0 : size - b;
        last = size - 1;
        return true;
    }
    // A start at or past the end cannot be served. An end past the body is clipped, e.g.
    // bytes=8-100 of 10 bytes gives 8 to 9.
    if (!ParseNumber(from, a) || a >= size) {
        return false;
    }
    if (to.empty()) {
        b = size - 1;
    } else if (!ParseNumber(to, b) || b < a) {
        return false;
    }
    first = a;
    last = std::min(b, size - 1);
    return true;
}

std::string FillerLines(size_t bytes) {
    std::string filler;
    filler.reserve(bytes);
    // Whole lines are appended and the last one is cut short, so the result is exactly bytes long,
    // e.g. 100 gives one full line plus 36 bytes of the next.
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

bool SendRoute(int fd, const Route& route, bool withBody, const std::string& range) {
    const Fault& fault = route.fault;
    switch (fault.kind) {
        case Fault::Kind::None:
            break;
        case Fault::Kind::Delay:
            // The delay only holds back the normal answer below without changing it.
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
            break;
        case Fault::Kind::Reset: {
            // Content-Length promises the whole body, but only the first half goes out before the
            // reset, e.g. 4 bytes of a 9-byte body.
            size_t half = route.body.size() / 2;
            if (SendHead(fd, route.status, route.contentType, route.body.size(), "")) {
                SendAll(fd, route.body.data(), half);
            }
            ResetConnection(fd);
            // false tells the caller the descriptor is already closed.
            return false;
        }
        // Answers 200 with no body, whatever the route's status or body.
        case Fault::Kind::Empty:
            SendHead(fd, 200, route.contentType, 0, "");
            return true;
        // Status and Redirect serve the fault's body, not the route's, and ignore Range.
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
            // One megabyte of filler is built once and sent megabytes times. The loop stops at the
            // first failed send.
            size_t total = static_cast<size_t>(fault.megabytes) * kMegabyte;
            std::string megabyte = FillerLines(kMegabyte);
            if (SendHead(fd, route.status, route.contentType, total, "") && withBody) {
                for (int i = 0; i < fault.megabytes && SendAll(fd, megabyte.data(), megabyte.size()); ++i) {
                }
            }
            return true;
        }
    }
    // Range is honoured only for a 200 route and only after a None or Delay fault.
    if (route.status == 200 && !range.empty()) {
        SendRange(fd, route, withBody, range);
        return true;
    }
    // Accept-Ranges is sent only where a Range header would be honoured.
    const std::string extra = route.status == 200 ? "Accept-Ranges: bytes\r\n" : "";
    if (SendHead(fd, route.status, route.contentType, route.body.size(), "", extra) && withBody) {
        SendAll(fd, route.body.data(), route.body.size());
    }
    return true;
}

}  // namespace sitesim
