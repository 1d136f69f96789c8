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

FetchLimits Read(const FetchLimits& limits) {
    std::lock_guard lock(g_mutex);
    return limits;
}

void Write(FetchLimits& target, const FetchLimits& limits) {
    std::lock_guard lock(g_mutex);
    target = limits;
}

}  // namespace

FetchLimits PageFetchLimits() { return Read(g_page); }
void SetPageFetchLimits(const FetchLimits& limits) { Write(g_page, limits); }
FetchLimits DownloadLimits() { return Read(g_download); }
void SetDownloadLimits(const FetchLimits& limits) { Write(g_download, limits); }

void RestoreDefaultFetchLimits() {
    SetPageFetchLimits(kPageDefaults);
    SetDownloadLimits(kDownloadDefaults);
}
