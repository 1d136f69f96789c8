// Prints the proportional and resident memory of a process and all its descendants (its
// web processes) after it has opened web views and loaded a built-in page in each:
//   single    one web view made by wx, the reference
//   separate  seven views made by wx as they come (one web process each)
//   shared    seven views made the program's way (webviewfactory.h)
// Without an argument it runs the three as child processes and prints the ratios. Needs
// a display (run it under xvfb-run -a when there is none).
#include "player/resschemehandler.h"
#include "player/webbrowser2.h"
#include "player/webviewfactory.h"
#include "sites/lwbase.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kProgramViews = 7;  // six browsers and the res host

// Totals over the process tree: summed Pss and Rss in kB, and how many processes were visited.
struct Usage {
    long pssKb = 0;
    long rssKb = 0;
    int processes = 0;
};

// Returns the number after "name:" on the first line that starts with it. For example, "Pss:
// 51234 kB" gives 51234, because atol skips the spaces and stops at " kB". A missing file or field
// gives 0. The colon keeps "Pss" from matching "Pss_Anon:".
long FieldKb(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::atol(line.c_str() + name.size() + 1);
        }
    }
    return 0;
}

// This process and every process below it.
Usage MeasureTree() {
    // Maps each parent pid to its children, from the fourth field of /proc/<pid>/stat.
    std::multimap<int, int> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        // close + 2 skips the ')' and the space after it, so the stream starts at the state
        // letter. The comm part may contain spaces or ')', which is why the last ')' is used.
        std::istringstream rest(text.substr(close + 2));
        char state;
        int parent;
        rest >> state >> parent;
        children.emplace(parent, std::stoi(name));
    }
    Usage usage;
    // A stack walk from this process; the visiting order does not change the sums.
    std::vector<int> pending{getpid()};
    while (!pending.empty()) {
        const int pid = pending.back();
        pending.pop_back();
        const std::string rollup = "/proc/" + std::to_string(pid) + "/smaps_rollup";
        usage.pssKb += FieldKb(rollup, "Pss");
        usage.rssKb += FieldKb(rollup, "Rss");
        // Counts a process even when its rollup was unreadable and added 0 kB.
        ++usage.processes;
        auto [first, last] = children.equal_range(pid);
        for (auto it = first; it != last; ++it) {
            pending.push_back(it->second);
        }
    }
    return usage;
}

// Runs the event loop by hand for the given time. It dispatches every queued native event, then
// wx's pending events, then waits up to 10 ms for more, so the web engine can load pages without a
// running MainLoop.
void Pump(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (std::chrono::steady_clock::now() < end) {
        while (loop->Pending()) {
            loop->Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        loop->DispatchTimeout(10);
    }
}

int RunMode(const std::string& mode) {
    // Starts wx without an application macro. wxEntryStart and CallOnInit must both succeed before
    // any window is made.
    wxApp::SetInstance(new wxApp);
    int argc = 1;
    char name[] = "webview_memory_bench";
    char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    wxGUIEventLoop loop;
    // Must come before Pump, which finds the loop through GetActive.
    wxEventLoopBase::SetActive(&loop);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
    frame->Show();
    const wxString page = wxString::FromUTF8(MakeResUrl(150, "&vid=1"));
    if (mode == "shared") {
        // Starts at 1, so kProgramViews - 1 = 6 browsers are created here.
        for (int i = 1; i < kProgramViews; ++i) {
            auto* browser = new CWebBrowser2;
            browser->Create("CWebBrowser2", "WEB", 0, wxRect(0, i * 20, 800, 20), frame, wxID_ANY);
            browser->LoadURL(page);
        }
    } else {
        // "single" makes 1 view; any other mode makes 7 views through wx directly.
        const int count = mode == "single" ? 1 : kProgramViews;
        for (int i = 0; i < count; ++i) {
            wxWebView* view = wxWebView::New(frame, wxID_ANY, wxWebViewDefaultURLStr, wxPoint(0, i * 20), wxSize(800, 20));
            // Only the first view gets the handler for the resource scheme.
            if (i == 0) {
                view->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new CResSchemeHandler));
            }
            view->LoadURL(page);
        }
    }
    Pump(std::chrono::seconds(6));
    // Measured after six seconds of event processing, so pages have had time to load.
    const Usage usage = MeasureTree();
    // Three numbers on one line, in the order that RunChild's fscanf reads them.
    std::printf("%ld %ld %d\n", usage.pssKb, usage.rssKb, usage.processes);
    std::fflush(stdout);
    std::_Exit(0);  // the engine's processes end with this one
}

// Runs this program in the given mode through the shell and reads its single output line. A failed
// start or unparsable output gives an all-zero Usage.
Usage RunChild(const char* self, const std::string& mode) {
    Usage usage;
    const std::string command = std::string(self) + " " + mode;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%ld %ld %d", &usage.pssKb, &usage.rssKb, &usage.processes) != 3) {
            usage = Usage{};
        }
        pclose(pipe);
    }
    return usage;
}

// The ratio is printed as 0.00 when the reference PSS is 0, for example when the single run
// failed.
void Print(const char* label, const Usage& usage, const Usage& reference) {
    std::printf("%-34s PSS %7.1f MB  RSS %7.1f MB  processes %2d  PSS ratio to one view %.2f\n", label,
                usage.pssKb / 1024.0, usage.rssKb / 1024.0, usage.processes,
                reference.pssKb > 0 ? static_cast<double>(usage.pssKb) / reference.pssKb : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // Any argument means child mode: one measurement, then exit.
    if (argc > 1) {
        return RunMode(argv[1]);
    }
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "needs a display: run it under xvfb-run -a\n");
        return 1;
    }
    const Usage single = RunChild(argv[0], "single");
    const Usage separate = RunChild(argv[0], "separate");
    const Usage shared = RunChild(argv[0], "shared");
    Print("one web view (reference)", single, single);
    Print("seven views, a process each", separate, single);
    Print("seven views, the program's way", shared, single);
    // Skips the ratio when the separate run gave no usable numbers.
    if (separate.pssKb > 0) {
        std::printf("shared / separate PSS ratio %.2f\n", static_cast<double>(shared.pssKb) / separate.pssKb);
    }
    return 0;
}
