#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One HTTP GET over the program's internet session (libcurl stays behind this header).
// Every request goes through the process-wide proxy option (platform/proxy.h).

struct HttpRequest {
    std::string address;                 // http:// or https:// only; anything else is refused
    std::vector<std::string> headers;    // extra header lines, sent as written ("Name:value")
    std::string userAgent;               // empty: no User-Agent header of our own
    bool followRedirects = false;        // only to http and https addresses
    long connectTimeoutMs = 10000;
    long stallTimeoutMs = 30000;         // give up when no byte arrived for this long
    long totalTimeoutMs = 0;             // 0: no limit on the whole transfer
    size_t maxBodyBytes = 0;             // 0: no limit; more is a failure
};

enum class HttpOutcome {
    Complete,      // the whole body arrived (whatever the status)
    Refused,       // not an http or https address; nothing was sent
    NotConnected,  // no response: unreachable, refused, timed out before the body
    BodyBroken,    // the response started but the body did not arrive whole
};

// Called with each piece of the body as it arrives; false stops the transfer.
using BodySink = std::function<bool(const char* data, size_t size)>;

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::NotConnected;
    long status = 0;  // 0 when no response came
    bool overLimit = false;  // stopped because the body grew beyond maxBodyBytes
};

HttpResponse HttpGet(const HttpRequest& request, const BodySink& sink);

// While one of these lives, requests in flight give up within about a second and new ones
// fail at once (NotConnected): closing the window must not wait for a stalled server.
class RequestCancellation {
public:
    RequestCancellation();
    ~RequestCancellation();
    RequestCancellation(const RequestCancellation&) = delete;
    RequestCancellation& operator=(const RequestCancellation&) = delete;
};
bool RequestsCancelled();

// A request blocks its thread until the body arrived or a limit ran out, so none may run on
// the thread of the window's event loop. Test hook: after MarkGuiThread on that thread,
// HttpGet records the address of every request made on it.
void MarkGuiThread();
std::vector<std::string> RequestsOnGuiThread();
void ClearRequestsOnGuiThread();

// True for an address whose scheme is http or https (letters in any case).
bool IsWebAddress(std::string_view address);

}  // namespace platform
