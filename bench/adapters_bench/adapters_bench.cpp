// Measures the site adapters:
//  1. for each site's patterns, the scan throughput over a 2 MB page assembled from that
//     site's fixture pages, and over a 2 MB page of match openings that never close, each
//     against a plain text search over the same page (the reference);
//  2. the wall time of one "all sites" album page against the local simulator, against
//     fetching the same pages without taking them apart (the reference).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/get56.h"
#include "sites/get6room.h"
#include "sites/gettudou.h"
#include "sites/getyouku.h"
#include "sites/lwbase.h"
#include "sites/pagescan.h"
#include "sites/requiredtext.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

namespace {

constexpr size_t kPageBytes = 2u * 1024 * 1024;
constexpr int kRuns = 5;
const std::string kFixtures = std::string(MURVEX_FIXTURE_DIR) + "/sites/";

struct Site {
    const char* name;
    const char* folder;
    bool utf8;
    std::vector<sites::NamedPattern> patterns;
};

// Median wall time of kRuns calls, in milliseconds.
double MedianMs(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double MBps(double ms) { return (kPageBytes / (1024.0 * 1024.0)) / (ms / 1000.0); }

// The site's fixture pages, as the adapter sees them, repeated up to the page size.
std::string AssembledPage(const Site& site) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures + site.folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".html" || extension == ".js") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::string all;
    for (const auto& file : files) {
        std::string text = murvex::test::ReadFileBytes(file);
        if (site.utf8) Utf8ToAnsi(text);
        all += text;
    }
    std::string page;
    while (page.size() < kPageBytes) page += all;
    page.resize(kPageBytes);
    return page;
}

// Openings of a match that never closes: every text the pattern requires but the last.
std::string HardPage(const boost::regex& pattern) {
    std::vector<std::string> literals = sites::RequiredLiterals(pattern.str());
    if (!literals.empty()) literals.pop_back();
    std::string unit;
    for (const auto& literal : literals) unit += literal + "x ";
    if (unit.empty()) unit = "x ";
    std::string page;
    while (page.size() < kPageBytes) page += unit;
    return page;
}

// A plain search for a text the page does not hold: how fast a page can be read at all.
double ReferenceMs(const std::string& page) {
    volatile size_t found = 0;
    return MedianMs([&] { found = found + page.find("</never-there>"); });
}

void ScanFigures(const Site& site) {
    const std::string page = AssembledPage(site);
    const double referenceMs = ReferenceMs(page);
    for (const auto& [name, pattern] : site.patterns) {
        size_t matches = 0;
        const double scanMs = MedianMs([&] { matches = sites::ScanPage(page, *pattern).size(); });
        const std::string hard = HardPage(*pattern);
        const double hardMs = MedianMs([&] { sites::ScanPage(hard, *pattern); });
        std::printf(
            "%-6s %-13s %7zu matches  %8.1f MB/s (x%6.1f of text search)  hard page %8.1f MB/s (x%6.1f)\n",
            site.name, name, matches, MBps(scanMs), scanMs / referenceMs, MBps(hardMs), hardMs / referenceMs);
    }
}

// What the engine alone costs on a small page of openings that never close.
void EngineAloneFigure() {
    const boost::regex& pattern = *CGetYouku::PagePatterns().front().pattern;
    std::string hard = HardPage(pattern);
    hard.resize(64 * 1024);
    const auto start = std::chrono::steady_clock::now();
    const char* outcome = "no match";
    try {
        boost::smatch match;
        if (boost::regex_search(hard, match, pattern)) outcome = "match";
    } catch (const std::runtime_error&) {
        outcome = "engine gave up";
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::string smallHard = hard;
    const double scanMs = MedianMs([&] { sites::ScanPage(smallHard, pattern); });
    std::printf(
        "64 KB page of Youku album openings: engine alone %.1f ms (%s), ScanPage %.3f ms, ratio %.0f\n", ms,
        outcome, scanMs, ms / std::max(scanMs, 0.001));
}

void AllSitesFigure() {
    std::vector<std::string> routes;
    for (const char* folder : {"youku", "6room", "tudou", "56"})
        routes.push_back(kFixtures + folder + "/routes.txt");
    murvex::test::SiteSim sim(routes);
    platform::SetProxyServer(sim.proxy());
    murvex::test::TempDir programDir;
    const SearchPageRequest request{programDir.dir(), kSourceAll, kTypeAlbums, "\xB9\xA6\xB7\xF2", 1};

    struct : ISearchProgress {
        void SetStatusText(const std::string&) override {}
        void SetFoundText(const std::string&) override {}
        void SetBusy(bool) override {}
        void ResultFileReplaced() override { ++replacements; }
        std::atomic<int> replacements{0};
    } quiet;
    std::vector<double> replacementsPerRun;
    const double runMs = MedianMs([&] {
        std::filesystem::remove_all(programDir.path() / "xml");  // a stored page would be reused
        quiet.replacements = 0;
        RunSearchPage(request, quiet);
        replacementsPerRun.push_back(quiet.replacements);
    });
    std::sort(replacementsPerRun.begin(), replacementsPerRun.end());

    std::vector<std::string> addresses;
    for (const std::string& line : sim.RequestLines()) {
        if (addresses.size() * kRuns >= sim.RequestLines().size()) break;
        addresses.push_back(line.substr(4, line.rfind(' ') - 4));  // "GET <address> HTTP/1.1"
    }
    const double fetchMs = MedianMs([&] {
        for (const auto& address : addresses) FetchPageText(address);
    });
    std::printf("all sites, one album page: %zu requests, %.1f ms; fetching them alone %.1f ms; ratio %.2f (target <= 3)\n",
                addresses.size(), runMs, fetchMs, runMs / fetchMs);
    // The sites' write points would replace the file 36 times; the run coalesces them.
    std::printf("  the run replaced its result file %.0f times (median), the last one flushed to disk\n",
                replacementsPerRun[replacementsPerRun.size() / 2]);
    platform::SetProxyServer("");
}

}  // namespace

int main() {
    const Site sitesToMeasure[] = {
        {"Youku", "youku", true, CGetYouku::PagePatterns()},
        {"Tudou", "tudou", false, CGetTudou::PagePatterns()},
        {"56", "56", false, CGet56::PagePatterns()},
        {"6room", "6room", true, CGet6room::PagePatterns()},
    };
    std::printf("scan of a 2 MB page, median of %d runs (ratio: time against a plain text search)\n", kRuns);
    for (const Site& site : sitesToMeasure) ScanFigures(site);
    EngineAloneFigure();
    AllSitesFigure();
    return 0;
}
