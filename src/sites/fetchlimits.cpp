#include "sites/fetchlimits.h"

#include <mutex>

namespace {

// The platform the program was built on never gave up on a stalled page by itself; these
// limits keep a dead or hostile server from holding a worker thread for ever.
constexpr FetchLimits kPageDefaults{10000, 30000, 120000, 64u * 1024 * 1024};
// Connect and receive timeouts of a download as the request settings give them; the whole
// transfer and the body are bounded like a page, so a server that trickles bytes or sends
// without end cannot hold the catalogue update or fill the disk.
constexpr FetchLimits kDownloadDefaults{5000, 7000, 120000, 64u * 1024 * 1024};

std::mutex g_mutex;
FetchLimits g_page = kPageDefaults;
FetchLimits g_download = kDownloadDefaults;

}  // namespace

FetchLimits PageFetchLimits() {
    std::lock_guard lock(g_mutex);
    return g_page;
}

void SetPageFetchLimits(const FetchLimits& limits) {
    std::lock_guard lock(g_mutex);
    g_page = limits;
}

FetchLimits DownloadLimits() {
    std::lock_guard lock(g_mutex);
    return g_download;
}

void SetDownloadLimits(const FetchLimits& limits) {
    std::lock_guard lock(g_mutex);
    g_download = limits;
}

void RestoreDefaultFetchLimits() {
    std::lock_guard lock(g_mutex);
    g_page = kPageDefaults;
    g_download = kDownloadDefaults;
}
