/*
 * Runs one blocking HTTP GET through libcurl, passing each body piece to the caller's sink and
 * stopping at the size limit, then maps libcurl's result to an outcome. A process-wide count of
 * live RequestCancellation objects is checked before a transfer starts and by the progress
 * callback during it. A separate mutex-guarded watch records, for tests, the addresses requested
 * on the marked thread. The global libcurl setup runs only when a request gets past the early
 * checks.
 */
#include "platform/internet.h"

#include "platform/proxy.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Once per process, even when several threads make their first request at the same time.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared with OnBody through CURLOPT_WRITEDATA; sinkStopped and tooLarge record why the body
// callback ended the transfer.
struct Transfer {
    const BodySink* sink = nullptr;
    size_t maxBodyBytes = 0;
    size_t received = 0;
    bool sinkStopped = false;
    bool tooLarge = false;
};

// The count grows before the limit is checked, so the piece that crosses it never reaches the
// sink: with a limit of 100 and pieces of 60, the second piece makes 120 and returns 0. Returning
// fewer bytes than given makes libcurl abort the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    transfer->received += bytes;
    if (transfer->maxBodyBytes != 0 && transfer->received > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    if (!(*transfer->sink)(data, bytes)) {
        transfer->sinkStopped = true;
        return 0;
    }
    return bytes;
}

// These let the unique_ptr holders free the handle and header list on every early return of
// HttpGet.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Spaces and control bytes cannot stand in a request line, and libcurl refuses an address
// holding them; the platform the program was built on escaped them instead. Other bytes
// (GBK text included) go out as they are.
std::string EscapeUnsendableBytes(const std::string& address) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(address.size());
    for (unsigned char byte : address) {
        if (byte <= 0x20 || byte == 0x7F) {
            // The high and low nibbles give two hex digits: a space (0x20) becomes "%20" and a
            // line feed (0x0A) becomes "%0A".
            escaped += {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
        } else {
            escaped.push_back(static_cast<char>(byte));
        }
    }
    return escaped;
}

// Overlapping cancellations keep requests cancelled until the last one is destroyed.
std::atomic<int> g_cancellations{0};

// libcurl asks at least once a second, also while no byte arrives.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return RequestsCancelled() ? 1 : 0; }

// The default thread id never matches a running thread, and marked guards the check until
// MarkGuiThread has run.
struct GuiThreadWatch {
    std::mutex mutex;
    bool marked = false;
    std::thread::id thread;
    std::vector<std::string> requests;
};

GuiThreadWatch& Watch() {
    static GuiThreadWatch watch;
    return watch;
}

// Called before the address is checked, so refused addresses are recorded too.
void NoteIfOnGuiThread(const std::string& address) {
    GuiThreadWatch& watch = Watch();
    std::lock_guard lock(watch.mutex);
    if (watch.marked && watch.thread == std::this_thread::get_id()) {
        watch.requests.push_back(address);
    }
}

}  // namespace

RequestCancellation::RequestCancellation() { ++g_cancellations; }
RequestCancellation::~RequestCancellation() { --g_cancellations; }
bool RequestsCancelled() { return g_cancellations > 0; }

void MarkGuiThread() {
    GuiThreadWatch& watch = Watch();
    std::lock_guard lock(watch.mutex);
    watch.marked = true;
    watch.thread = std::this_thread::get_id();
}

std::vector<std::string> RequestsOnGuiThread() {
    GuiThreadWatch& watch = Watch();
    std::lock_guard lock(watch.mutex);
    return watch.requests;
}

void ClearRequestsOnGuiThread() {
    GuiThreadWatch& watch = Watch();
    std::lock_guard lock(watch.mutex);
    watch.requests.clear();
}

bool IsWebAddress(std::string_view address) {
    size_t colon = address.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme;
    for (char c : address.substr(0, colon)) {
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return scheme == "http" || scheme == "https";
}

HttpResponse HttpGet(const HttpRequest& request, const BodySink& sink) {
    HttpResponse response;
    NoteIfOnGuiThread(request.address);
    if (!IsWebAddress(request.address)) {
        response.outcome = HttpOutcome::Refused;
        return response;
    }
    // The early returns leave the default NotConnected outcome with status 0.
    if (RequestsCancelled()) {
        return response;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        return response;
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    for (const std::string& line : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) {
            return response;
        }
        // curl_slist_append returns a list that still holds the old nodes, so the old head is
        // released, not freed, before the new head is owned.
        headers.release();
        headers.reset(grown);
    }
    Transfer transfer{&sink, request.maxBodyBytes};
    CURL* h = curl.get();
    std::string address = EscapeUnsendableBytes(request.address);
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    // Set explicitly, also when empty: otherwise libcurl would take http_proxy from the
    // environment and the program's own proxy option would not be what decides.
    std::string proxy = GetProxyServer();
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 128L * 1024);  // fewer, larger pieces for big pages
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    if (request.stallTimeoutMs > 0) {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Whole seconds, rounded up: 30000 ms gives 30 and 1500 ms gives 2; fewer than one byte a
        // second over that time ends the transfer.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, (request.stallTimeoutMs + 999) / 1000);
    }
    if (!request.userAgent.empty()) {
        curl_easy_setopt(h, CURLOPT_USERAGENT, request.userAgent.c_str());
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // Without this, libcurl would never call OnProgress, and cancellation would not reach a
    // request in flight.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);

    CURLcode rc = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    if (rc == CURLE_OK) {
        response.outcome = HttpOutcome::Complete;
    } else if (response.status == 0 && transfer.received == 0) {
        response.outcome = HttpOutcome::NotConnected;
    } else {
        response.outcome = HttpOutcome::BodyBroken;
    }
    response.overLimit = transfer.tooLarge;
    return response;
}

}  // namespace platform
