#include "nav/servertransport.h"

#include "sites/lwbase.h"

std::string PageFetcherTransport::Fetch(const std::string& address) { return FetchPageText(address); }

bool PageFetcherTransport::Download(const std::string& address, const std::string& path) {
    return DownloadToFile(address, path);
}
