// A stand-in for murvex's start-up in the two-process hand-off tests.
//   handoff_peer first LOG         the running instance: holds the marker, listens, writes
//                                  what it is handed to LOG ("raise", "record TAG HEX")
//   handoff_peer hold LOG          holds the marker but has no main window (no listener)
//   handoff_peer second LOG [RAW]  a later start with raw command line RAW; writes "first",
//                                  "handed" or "full" to LOG and exits 10, 0 or 11
#include "platform/handoff.h"
#include "platform/instance.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace {

const char* g_log = nullptr;

void Log(const std::string& line) {
    int fd = ::open(g_log, O_WRONLY | O_APPEND | O_CREAT, 0600);
    std::string text = line + "\n";
    [[maybe_unused]] ssize_t ignored = ::write(fd, text.data(), text.size());
    ::close(fd);
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char pair[3];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", c);
        out += pair;
    }
    return out;
}

[[noreturn]] void RunFirst() {
    if (platform::CreateInstanceMarker("DASKO") != platform::MarkerState::Created) {
        std::_Exit(5);
    }
    std::mutex mutex;
    std::condition_variable wake;
    bool waiting = false;
    platform::HandoffListener listener("DASKO", [&] {
        std::lock_guard lock(mutex);
        waiting = true;
        wake.notify_one();
    });
    Log(listener.IsListening() ? "ready" : "not listening");
    for (;;) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return waiting; });
            waiting = false;
        }
        listener.ServePending([] { Log("raise"); },
                              [](const platform::HandoffRecord& record) {
                                  // Slow on purpose: the sender must wait for this.
                                  std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                  Log("record " + std::to_string(record.tag) + " " + Hex(record.data));
                              });
    }
}

[[noreturn]] void RunHold() {
    if (platform::CreateInstanceMarker("DASKO") != platform::MarkerState::Created) {
        std::_Exit(5);
    }
    Log("ready");
    for (;;) {
        ::pause();
    }
}

int RunSecond(const std::string& raw) {
    switch (platform::CreateInstanceMarker("DASKO")) {
        case platform::MarkerState::Created:
            Log("first");
            return 10;
        case platform::MarkerState::Failed:
            Log("failed");
            return 12;
        case platform::MarkerState::AlreadyExisted:
            break;
    }
    std::optional<platform::HandoffRecord> record;
    if (!raw.empty()) {
        record = platform::HandoffRecord{1, raw + std::string(1, '\0')};
    }
    if (platform::SendHandoff("DASKO", record)) {
        Log("handed");
        return 0;
    }
    Log("full");
    return 11;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    g_log = argv[2];
    std::string mode = argv[1];
    if (mode == "first") {
        RunFirst();
    }
    if (mode == "hold") {
        RunHold();
    }
    if (mode == "second") {
        return RunSecond(argc > 3 ? argv[3] : "");
    }
    return 2;
}
