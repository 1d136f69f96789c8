#include "nav/servertransport.h"

#include "sites/lwbase.h"

std::string PageFetcherTransport::Fetch(const std::string& address) { return FetchPageText(address); }

ServerAnswer PageFetcherTransport::FetchAnswer(const std::string& address) {
    // The fetcher counts the fetches that gave no good page; one more means this one.
    const unsigned failedBefore = FailedPageFetchesOnThisThread();
    ServerAnswer answer;
    answer.text = FetchPageText(address);
    answer.good = FailedPageFetchesOnThisThread() == failedBefore;
    return answer;
}

bool PageFetcherTransport::Download(const std::string& address, const std::string& path) {
    return DownloadToFile(address, path, DownloadTaken::kSuccessfulBody);
}
