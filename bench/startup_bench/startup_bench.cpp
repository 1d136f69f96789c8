// startup_bench: how long murvex takes from its start to a shown, idle main window, and how
// much memory (PSS) it and its web processes hold, each as a ratio to a minimal wx frame
// with one web view (startup_reference) measured the same way in this run.
// Targets: start-up at most 1.5 times the reference; memory at most 2 times.
#include "app/core/startup.h"
#include "platform/handoff.h"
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

pid_t Spawn(const std::string& exe, int* stdoutPipe) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (stdoutPipe && pipe(fds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    }
    std::string copy = exe;
    char* argv[] = {copy.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (stdoutPipe) {
        close(fds[1]);
        *stdoutPipe = fds[0];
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

std::optional<Sample> Measure(pid_t pid, Clock::time_point start,
                              const std::function<bool()>& ready) {
    while (!ready()) {
        if (Clock::now() - start > std::chrono::seconds(60) || waitpid(pid, nullptr, WNOHANG) == pid) {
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

std::optional<Sample> RunMurvex(const fs::path& programDir) {
    auto start = Clock::now();
    pid_t pid = Spawn((programDir / "murvex").string(), nullptr);
    if (pid < 0) {
        return std::nullopt;
    }
    // The window answers a hand-off only from its running, otherwise idle GUI loop.
    return Measure(pid, start, [] {
        bool shown = platform::SendHandoff(app::kInstanceName, std::nullopt);
        if (!shown) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return shown;
    });
}

std::optional<Sample> RunReference() {
    auto start = Clock::now();
    int out = -1;
    pid_t pid = Spawn(STARTUP_REFERENCE_PATH, &out);
    if (pid < 0) {
        return std::nullopt;
    }
    std::string seen;
    std::optional<Sample> sample = Measure(pid, start, [&] {
        char buffer[64];
        ssize_t n = read(out, buffer, sizeof buffer);
        if (n > 0) {
            seen.append(buffer, static_cast<std::size_t>(n));
        }
        return seen.find("ready") != std::string::npos || n <= 0;
    });
    close(out);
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
        std::optional<Sample> reference = RunReference();
        std::optional<Sample> murvex = RunMurvex(program);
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
    std::printf("  start to shown and idle: murvex %.0f ms, reference %.0f ms, ratio %.2f (target <= 1.5)\n",
                Median(murvexMs), Median(referenceMs), startRatio);
    std::printf("  PSS with web processes:  murvex %.1f MB, reference %.1f MB, ratio %.2f (target <= 2.0)\n",
                Median(murvexPss) / 1024, Median(referencePss) / 1024, memoryRatio);
    return 0;
}
