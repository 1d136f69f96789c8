// startup_bench: how long murvex takes from its start to its first window mapped and
// painted, and how much memory (PSS) it and its web processes hold, each as a ratio to a
// minimal wx frame with one web view (startup_reference) started and watched the same way in
// this run: both are spawned alike and both are seen ready by the same watch on the X server.
// Targets: start-up at most 1.3 times the reference; memory at most 1.3 times.
#include "firstpaint.h"
#include "processtree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr auto kSettle = std::chrono::seconds(4);  // web processes finish loading

struct Sample {
    double startMs = 0;
    long pssKb = 0;
};

pid_t Spawn(const std::string& exe) {
    std::string copy = exe;
    char* argv[] = {copy.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    return pid;
}

void EndTree(pid_t root) {
    std::vector<pid_t> tree = ProcessTree(root);
    for (pid_t pid : tree) {
        kill(pid, SIGKILL);
    }
    waitpid(root, nullptr, 0);
}

// Starts exe and waits for its first window to be mapped and painted; then lets its web
// processes settle and sums the memory of the whole process tree.
std::optional<Sample> Run(const std::string& exe) {
    FirstPaintWatch watch;  // watching before the program exists: none of its windows is missed
    if (!watch.Ok()) {
        std::fprintf(stderr, "startup_bench: the display or its damage reports are missing\n");
        return std::nullopt;
    }
    const auto start = Clock::now();
    const pid_t pid = Spawn(exe);
    if (pid < 0) {
        return std::nullopt;
    }
    while (!watch.Painted(pid, std::chrono::milliseconds(20))) {
        if (Clock::now() - start > std::chrono::seconds(60) || waitpid(pid, nullptr, WNOHANG) == pid) {
            EndTree(pid);
            return std::nullopt;
        }
    }
    Sample sample;
    sample.startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(kSettle);
    sample.pssKb = TotalPssKb(ProcessTree(pid));
    EndTree(pid);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

fs::path PrepareProgramFolder(const fs::path& root) {
    fs::path program = root / "program";
    fs::create_directories(program);
    fs::copy(fs::path(MURVEX_PROGRAM_DIR) / "murvex", program / "murvex");
    fs::copy(fs::path(MURVEX_SOURCE_DIR) / "data", program, fs::copy_options::recursive);
    // A stored keyword: the registrar is not part of what is measured.
    std::ofstream(program / "user.ini") << "[Search]\r\nkeyword=bench\r\n";
    for (const char* dir : {"runtime", "registry", "home"}) {
        fs::create_directories(root / dir);
        fs::permissions(root / dir, fs::perms::owner_all);
    }
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("MURVEX_REGISTRY_DIR", (root / "registry").c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    return program;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        // No display: run the whole benchmark under its own X server.
        std::string self = argv[0];
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self.c_str(),
               static_cast<char*>(nullptr));
        std::perror("xvfb-run");
        return 1;
    }
    (void)argc;
    char pattern[] = "/tmp/murvex-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        return 1;
    }
    fs::path root = pattern;
    fs::path program = PrepareProgramFolder(root);

    std::vector<double> murvexMs, referenceMs, murvexPss, referencePss;
    for (int run = 0; run < kRuns; ++run) {
        std::optional<Sample> reference = Run(STARTUP_REFERENCE_PATH);
        std::optional<Sample> murvex = Run((program / "murvex").string());
        if (!reference || !murvex) {
            std::fprintf(stderr, "startup_bench: a program did not come up in run %d\n", run + 1);
            fs::remove_all(root);
            return 1;
        }
        referenceMs.push_back(reference->startMs);
        murvexMs.push_back(murvex->startMs);
        referencePss.push_back(static_cast<double>(reference->pssKb));
        murvexPss.push_back(static_cast<double>(murvex->pssKb));
    }
    fs::remove_all(root);

    double startRatio = Median(murvexMs) / Median(referenceMs);
    double memoryRatio = Median(murvexPss) / Median(referencePss);
    std::printf("startup_bench (median of %d runs)\n", kRuns);
    std::printf("  start to first window painted: murvex %.0f ms, reference %.0f ms, ratio %.2f (target <= 1.3)\n",
                Median(murvexMs), Median(referenceMs), startRatio);
    std::printf("  PSS with web processes:        murvex %.1f MB, reference %.1f MB, ratio %.2f (target <= 1.3)\n",
                Median(murvexPss) / 1024, Median(referencePss) / 1024, memoryRatio);
    return 0;
}
