// Reads a 4 MB page from the site simulator through its proxy, two ways in one run:
//  - in the process: FetchPageText against a plain libcurl easy handle doing the same GET;
//  - a whole process: this program started as a one-fetch program (--fetch-once) against
//    the curl command line tool, both spawned alike (no shell), each writing the page to a file.
// Every side's result is checked against the page served; the figures are medians.
#include "sites/lwbase.h"

#include "platform/proxy.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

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

// FetchPageText moves each line's CR LF before it: equal once the line ends are dropped.
bool SameLines(const std::string& fetched, const std::string& page) {
    auto drop = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
                   text.end());
        return text;
    };
    return drop(fetched) == drop(page);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

size_t AppendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same GET through the same proxy with nothing of ours around it.
std::string PlainCurlFetch(const std::string& address, const std::string& proxy) {
    std::string body;
    CURL* h = curl_easy_init();
    if (!h) {
        return body;
    }
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(h);
    curl_easy_cleanup(h);
    return result == CURLE_OK ? body : std::string();
}

// Starts argv (searched in PATH) with its output and errors to /dev/null and waits for it.
bool RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The one-fetch program: the page at address through proxy into file.
int FetchOnce(const std::string& proxy, const std::string& address, const std::string& file) {
    platform::SetProxyServer(proxy);
    const std::string text = FetchPageText(address);
    std::ofstream(file, std::ios::binary) << text;
    return text.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--fetch-once") {
        return FetchOnce(argv[2], argv[3], argv[4]);
    }
    murvex::test::SiteSim sim;
    const std::string address = "http://bench.example.com/big.html";
    const std::string page = MakePage();
    sim.AddRoute("bench.example.com", "/big.html", page);
    platform::SetProxyServer(sim.proxy());
    murvex::test::TempDir dir("murvex-fetch-bench");
    const std::string oursFile = dir.dir() + "ours.html";
    const std::string curlFile = dir.dir() + "curl.html";

    std::string fetched;
    std::string plain;
    const double fetchMs = MedianMs([&] { return !(fetched = FetchPageText(address)).empty(); });
    const double plainMs = MedianMs([&] { return !(plain = PlainCurlFetch(address, sim.proxy())).empty(); });
    const double oursMs = MedianMs([&] {
        return RunProgram({"/proc/self/exe", "--fetch-once", sim.proxy(), address, oursFile});
    });
    const double curlMs = MedianMs([&] { return RunProgram({"curl", "-s", "-x", sim.proxy(), "-o", curlFile, address}); });

    const bool fetchedRight = SameLines(fetched, page);
    const bool plainRight = plain == page;
    const bool oursRight = SameLines(ReadFile(oursFile), page);
    const bool curlRight = ReadFile(curlFile) == page;
    std::printf("4 MB page through the simulator's proxy, median of %d runs\n", kRuns);
    std::printf("in the process: FetchPageText %7.1f ms, plain libcurl easy handle %7.1f ms, ratio %.2f "
                "(target <= 1.20)\n", fetchMs, plainMs, fetchMs / plainMs);
    std::printf("whole process:  one-fetch program %7.1f ms, curl tool %7.1f ms, ratio %.2f (target <= 1.20)\n",
                oursMs, curlMs, oursMs / curlMs);
    if (fetchMs < 0 || plainMs < 0 || oursMs < 0 || curlMs < 0 || !fetchedRight || !plainRight || !oursRight ||
        !curlRight) {
        std::printf("fetch_bench: a side failed or brought another page (FetchPageText %s, libcurl %s, "
                    "one-fetch program %s, curl tool %s)\n", fetchedRight ? "ok" : "WRONG", plainRight ? "ok" : "WRONG",
                    oursRight ? "ok" : "WRONG", curlRight ? "ok" : "WRONG");
        return 1;
    }
    return 0;
}
