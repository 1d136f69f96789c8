// zandel on registry stores that a crash, a full disk or a hostile hand left behind, each
// run against the same run on a clean store: every run starts zandel the same way, waits
// for it to end, and checks that it ended with 0 and left the protocol's command key.
#include "platform/registry.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kZandel = std::string(MURVEX_PROGRAM_DIR) + "/zandel";
constexpr int kRuns = 5;

void WriteStore(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Seconds of one run; negative when zandel failed or left no registration.
double RunZandel() {
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        ::execl(kZandel.c_str(), kZandel.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              platform::CanOpenClassesRootKey("vexa\\shell\\open\\command");
    return ok ? seconds : -1;
}

// The median of kRuns runs, each on a fresh copy of store (none when store is empty).
double Median(const fs::path& storeDir, const std::string& store) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        fs::remove_all(storeDir);
        fs::create_directories(storeDir);
        if (!store.empty()) WriteStore(storeDir / "classes.reg", store);
        double seconds = RunZandel();
        if (seconds < 0) return -1;
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2];
}

}  // namespace

int main() {
    char pattern[] = "/tmp/zandel-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const fs::path home = pattern;
    const fs::path storeDir = home / "registry";
    setenv("MURVEX_REGISTRY_DIR", storeDir.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("HOME", home.c_str(), 1);

    std::string deep = "murvex registry 2\nkey 0\nkey 1 \"vexa\"\n";
    for (int d = 2; d <= 20001; ++d) deep += "key " + std::to_string(d) + " \"k\"\n";
    deep += "end\n";
    const std::string v1 = "murvex registry 1\nkey \"vexa\"\n";
    struct Case {
        const char* name;
        std::string store;
    } cases[] = {
        {"backslash key", v1 + "key \"vexa\" \"%5C\"\nkey \"vexa\" \"%5C\" \"%5C\"\n"},
        {"cycle-looking names", v1 + "key \"vexa\" \"..\"\nkey \"vexa\" \"vexa\"\nkey \"vexa\" \"%5Cvexa%5C..\"\n"},
        {"20,000-deep tree", deep},
        {"truncated file", deep.substr(0, deep.size() / 2)},
        {"100 MB file", "murvex registry 2\n" + std::string(100 * 1024 * 1024, 'x')},
    };

    const double reference = Median(storeDir, "");
    std::printf("zandel, median of %d runs; reference: a clean store, %.3f s\n", kRuns, reference);
    for (const Case& c : cases) {
        double seconds = Median(storeDir, c.store);
        if (seconds < 0) {
            std::printf("%-22s FAILED (status not 0, or no registration)\n", c.name);
        } else {
            std::printf("%-22s %.3f s  ratio %.2f\n", c.name, seconds, seconds / reference);
        }
    }
    fs::remove_all(home);
    return 0;
}
