// Reads a 4 MB page from the site simulator with FetchPageText and with the curl command
// line tool, in the same run, and prints the time of each and their ratio (target: FetchPageText
// within 1.2 times of curl).
#include "sites/lwbase.h"

#include "platform/proxy.h"
#include "support/sitesim.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr size_t kPageBytes = 4u * 1024 * 1024;

// A search page's shape: short HTML lines ended by CR LF.
std::string MakePage() {
    std::string page;
    for (int n = 0; page.size() < kPageBytes; ++n) {
        page += "<li class=\"v\"><a href=\"http://v.example.com/v_show/id_" + std::to_string(n) +
                ".html\" title=\"\xCA\xD3\xC6\xB5\">\xCA\xD3\xC6\xB5 " + std::to_string(n) + "</a></li>\r\n";
    }
    page.resize(kPageBytes);
    return page;
}

// Median wall time of kRuns calls, in milliseconds, after one warm-up call.
double MedianMs(const std::function<bool()>& run) {
    if (!run()) {
        return -1;
    }
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (!run()) {
            return -1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    murvex::test::SiteSim sim;
    const std::string address = "http://bench.example.com/big.html";
    const std::string page = MakePage();
    sim.AddRoute("bench.example.com", "/big.html", page);
    platform::SetProxyServer(sim.proxy());

    // Each "line CR LF" comes back as "CR LF line": a whole page is at least as long as the body.
    double fetchMs = MedianMs([&] { return FetchPageText(address).size() >= page.size(); });
    std::string command = "curl -s -o /dev/null -x " + sim.proxy() + " " + address;
    double curlMs = MedianMs([&] { return std::system(command.c_str()) == 0; });
    if (fetchMs < 0 || curlMs < 0) {
        std::printf("fetch_bench: a run failed (fetch %.1f, curl %.1f)\n", fetchMs, curlMs);
        return 1;
    }
    std::printf("4 MB page, median of %d runs: FetchPageText %.1f ms, curl command line %.1f ms\n", kRuns, fetchMs,
                curlMs);
    std::printf("ratio FetchPageText / curl: %.2f (target <= 1.20)\n", fetchMs / curlMs);
    return 0;
}
