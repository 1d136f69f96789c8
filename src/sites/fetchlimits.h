#pragma once

#include <cstddef>

// How long a fetch may wait and how much it may take before it gives up. The program runs
// with the defaults; the failure drills shorten them so a stalled server fails in a second.
struct FetchLimits {
    long connectTimeoutMs = 0;
    long stallTimeoutMs = 0;  // no byte for this long (rounded up to whole seconds)
    long totalTimeoutMs = 0;  // 0: no limit on the whole transfer
    std::size_t maxBodyBytes = 0;  // 0: no limit; a longer body is a failure
};

// FetchPageText: pages of the sites and the server's replies.
FetchLimits PageFetchLimits();
void SetPageFetchLimits(const FetchLimits& limits);
// DownloadToFile: the catalogue files.
FetchLimits DownloadLimits();
void SetDownloadLimits(const FetchLimits& limits);
// Both back to the program's own.
void RestoreDefaultFetchLimits();
