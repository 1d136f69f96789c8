// Measures a keyword search in the navigation pane, against the local site simulator:
//  (a) from pressing "搜" to the first album node in the search tree, and from the first
//      write of the result file (a watcher sees it appear) to that node,
//  (b) from pressing "搜" to the status "查找完成",
// each against the same page searched without any window (RunSearchPage), and
//  (c) one reading of the search tree's result file (LoadSearchResults) on a page of 1,000
//      albums into the pane's real tree, against parsing the same file alone.
// The search worker tells the pane of every replacement of the file; the 2-second timer is
// only a fallback. Needs a display; without one it runs itself under xvfb-run.
#include "app/core/proxyrules.h"
#include "app/core/settings.h"
#include "app/wxtext.h"
#include "nav/navpane.h"
#include "nav/navsearch.h"
#include "nav/navtreectrl.h"
#include "nav/navview.h"
#include "nav/resultfile.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/proxy.h"
#include "resultfiletext.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
const std::string kKeyword = "\xB9\xA6\xB7\xF2";  // 功夫, which every site's fixture pages answer
const std::string kSourceChoice = kSourceAll;
const std::string kTypeChoice = kTypeAlbums;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Best(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Runs the GUI's pending work (timers included) until done holds; false after seconds.
bool PumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::string> SiteRoutes() {
    std::vector<std::string> routes;
    for (const char* site : {"youku", "6room", "tudou", "56"}) {
        routes.push_back(std::string(MURVEX_FIXTURE_DIR) + "/sites/" + site + "/routes.txt");
    }
    return routes;
}

// A program folder as the pane expects it: the tree picture, and a stored proxy that points
// at the simulator, switched on the way the main frame does at creation.
void PrepareProgramFolder(const murvex::test::TempDir& program, const std::string& proxy) {
    murvex::test::WriteFileBytes(program.path() / "skins" / "treebg.bmp",
                                 murvex::test::ReadFileBytes(MURVEX_SOURCE_DIR "/data/skins/treebg.bmp"));
    murvex::test::WriteFileBytes(program.path() / "user.ini",
                                 "[Proxy]\r\nvalue=" + proxy + "\r\nproxy=true\r\n");
    app::ProfileSettings settings(app::SettingsPath(program.dir()));
    if (app::ProxyWantedAtStart(settings)) {
        app::UseProxy(settings, [](const std::string& server) { platform::SetProxyServer(server); });
    }
}

struct QuietProgress : ISearchProgress {
    void SetStatusText(const std::string&) override {}
    void SetFoundText(const std::string&) override {}
    void SetBusy(bool) override {}
};

struct BareRun {
    double firstAlbumMs = 0;  // the first album readable in the result file
    double wholeMs = 0;       // RunSearchPage returned
};

// The same page without a window; a watcher reads the file as the pane would, only often.
BareRun RunBare(const std::string& proxy) {
    murvex::test::TempDir program("murvex-search-bench");
    PrepareProgramFolder(program, proxy);
    const SearchPageRequest request{program.dir(), kSourceChoice, kTypeChoice, kKeyword, 1};
    const std::string path =
        ResultFilePath(request.programDir, request.source, request.type, request.keyword, request.page);
    BareRun run;
    std::atomic<bool> done{false};
    const auto start = Clock::now();
    std::thread watcher([&] {
        while (!done) {
            auto albums = ReadResultFile(path);
            if (albums && !albums->empty()) {
                run.firstAlbumMs = MsSince(start);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    QuietProgress quiet;
    RunSearchPage(request, quiet);
    run.wholeMs = MsSince(start);
    done = true;
    watcher.join();
    return run;
}

struct WindowRun {
    bool ok = false;
    double firstNodeMs = 0;     // (a)
    double writeToNodeMs = 0;   // (a) from the file's first appearance
    double handlerMs = 0;       //     the press handler's own time on the GUI thread
    std::string status;         // the status at the end
    double finishedMs = 0;      // (b)
    double firstReadingMs = 0;  // (c) LoadSearchResults of the 1,000-album file, everything new
    double drawnMs = 0;         //     the same, then laid out and drawn
    double repeatMs = 0;        //     a repeated reading (nothing new), best of several
    bool bigPageShown = false;  //     the 1,000 albums are in the tree, the first one open with its videos
};

std::string StatusOf(CNavView& view) { return WxToGbk(view.StatusButton()->GetLabel()); }

bool HasTopLevelNode(CNavTreeCtrl& tree) { return tree.GetChildrenCount(tree.GetRootItem(), false) > 0; }

// The pane in a frame of its own, as the main window holds it; the search typed into it
// and "搜" pressed; then the big page read into its search tree.
WindowRun RunInWindow(const std::string& proxy, const std::string& bigPage) {
    murvex::test::TempDir program("murvex-search-bench");
    PrepareProgramFolder(program, proxy);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "search_bench", wxPoint(0, 0), wxSize(260, 700));
    auto* view = new CNavView(frame, program.dir(), nullptr);
    frame->Show();
    view->OnUpdate();
    // Start-up asks the service for its catalogue; the search is timed once that is over.
    PumpUntil([&] { return !view->Timer(NavTimer::ChannelList).IsRunning(); }, 20);

    WindowRun run;
    view->SourceBox()->SetSelection(view->SourceBox()->FindString(GbkToWx(kSourceChoice)));
    view->TypeBox()->SetSelection(view->TypeBox()->FindString(GbkToWx(kTypeChoice)));
    view->KeywordBox()->SetValue(GbkToWx(kKeyword));
    wxButton* search = static_cast<wxButton*>(view->FindWindow(CNavView::IDC_SEARCH));
    wxCommandEvent press(wxEVT_BUTTON, CNavView::IDC_SEARCH);
    press.SetEventObject(search);

    CNavTreeCtrl& tree = *view->SearchTree();
    const fs::path file =
        platform::NativePath(ResultFilePath(program.dir(), kSourceChoice, kTypeChoice, kKeyword, 1));
    std::atomic<bool> watching{true};
    std::atomic<double> firstWriteMs{-1};
    const auto start = Clock::now();
    std::thread watcher([&] {
        while (watching) {
            std::error_code ec;
            if (fs::exists(file, ec)) {
                firstWriteMs = MsSince(start);
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    search->GetEventHandler()->ProcessEvent(press);
    run.handlerMs = MsSince(start);
    const bool shown = PumpUntil([&] { return HasTopLevelNode(tree); }, 60);
    run.firstNodeMs = MsSince(start);
    watching = false;
    watcher.join();
    run.writeToNodeMs = run.firstNodeMs - firstWriteMs;
    const bool finished = PumpUntil([&] {
        return StatusOf(*view) == kStatusFinished && !view->Timer(NavTimer::Search).IsRunning();
    }, 120);
    run.finishedMs = MsSince(start);
    run.ok = shown && finished;
    run.status = StatusOf(*view);

    if (run.ok) {
        // The current page's file now holds 1,000 other albums: all of it is new to the tree.
        NavSearch& searchPane = view->Pane().Search();
        const std::size_t albumsBefore = tree.GetChildrenCount(tree.GetRootItem(), false);
        murvex::test::WriteFileBytes(platform::NativePath(searchPane.CurrentResultPath()), bigPage);
        auto readingStart = Clock::now();
        searchPane.LoadResults(tree);
        run.firstReadingMs = MsSince(readingStart);
        wxTheApp->ProcessIdle();  // the tree lays its rows out when idle
        tree.Update();
        run.drawnMs = MsSince(readingStart);
        // The page's albums follow the ones already there; the first of them is on screen.
        wxTreeItemIdValue cookie;
        wxTreeItemId firstNew = tree.GetFirstChild(tree.GetRootItem(), cookie);
        for (std::size_t i = 0; i < albumsBefore && firstNew.IsOk(); ++i) {
            firstNew = tree.GetNextChild(tree.GetRootItem(), cookie);
        }
        run.bigPageShown = tree.GetChildrenCount(tree.GetRootItem(), false) == albumsBefore + 1000 &&
                           firstNew.IsOk() && (albumsBefore > 20 || tree.IsExpanded(firstNew)) &&
                           tree.GetChildrenCount(firstNew, false) == 10;
        std::vector<double> repeats;
        for (int i = 0; i < kRuns; ++i) {
            readingStart = Clock::now();
            searchPane.LoadResults(tree);
            repeats.push_back(MsSince(readingStart));
        }
        run.repeatMs = Best(repeats);
    }
    view->Shutdown();
    frame->Destroy();
    PumpUntil([] { return false; }, 0.2);
    return run;
}

double ParseMs(const std::string& bigPage) {
    murvex::test::TempDir dir("murvex-search-bench");
    const std::string path = dir.dir() + "page1.xml";
    murvex::test::WriteFileBytes(path, bigPage);
    ReadResultFile(path);  // file cache and allocator warm before any figure
    std::vector<double> times;
    for (int i = 0; i < kRuns * 2; ++i) {
        const auto start = Clock::now();
        ReadResultFile(path);
        times.push_back(MsSince(start));
    }
    return Best(times);
}

// WebKit and GTK keep caches and settings under the user's folders: give them temporary ones.
void UseTemporaryUserFolders(const fs::path& root) {
    for (const char* name : {"home", "cache", "config", "data"}) {
        fs::create_directories(root / name);
    }
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        // No display: the whole benchmark under its own X server.
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", argv[0], static_cast<char*>(nullptr));
        std::perror("xvfb-run");
        return 1;
    }
    murvex::test::TempDir userFolders("murvex-search-bench-user");
    UseTemporaryUserFolders(userFolders.path());
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "search_bench: the window system could not be started\n");
        return 1;
    }
    wxInitAllImageHandlers();

    int status = 0;
    {
        murvex::test::SiteSim sim(SiteRoutes());
        const std::string bigPage = bench::ResultFileText(1000, 10);

        std::vector<double> bareFirst, bareWhole;
        for (int i = 0; i < kRuns; ++i) {
            const BareRun bare = RunBare(sim.proxy());
            bareFirst.push_back(bare.firstAlbumMs);
            bareWhole.push_back(bare.wholeMs);
        }
        std::vector<double> handler, firstNode, writeToNode, finished, firstReading, drawn, repeat;
        for (int i = 0; i < kRuns; ++i) {
            const WindowRun run = RunInWindow(sim.proxy(), bigPage);
            if (!run.ok) {
                std::fprintf(stderr, "search_bench: window run %d did not finish (status \"%s\")\n", i + 1,
                             platform::GbkToUtf8(run.status).c_str());
                status = 1;
                continue;
            }
            if (!run.bigPageShown) {
                std::fprintf(stderr, "search_bench: window run %d did not show the 1,000 albums\n", i + 1);
                status = 1;
            }
            firstNode.push_back(run.firstNodeMs);
            writeToNode.push_back(run.writeToNodeMs);
            handler.push_back(run.handlerMs);
            finished.push_back(run.finishedMs);
            firstReading.push_back(run.firstReadingMs);
            drawn.push_back(run.drawnMs);
            repeat.push_back(run.repeatMs);
        }
        const double parse = ParseMs(bigPage);

        const double reference = Median(bareWhole);
        std::printf("search \"all sites\", albums, one page; median of %d runs each (%zu window runs done)\n", kRuns,
                    firstNode.size());
        std::printf("reference, no window: first album in the file %8.1f ms, RunSearchPage %8.1f ms\n",
                    Median(bareFirst), reference);
        std::printf("(a) press to first album node  %8.1f ms  ratio %5.2f to RunSearchPage, %5.2f to first album in file\n",
                    Median(firstNode), Median(firstNode) / reference, Median(firstNode) / Median(bareFirst));
        std::printf("    first write of the file to first album node %8.1f ms (target <= 50)\n", Median(writeToNode));
        std::printf("    of which the press handler itself holds the window %8.1f ms (settings, history)\n",
                    Median(handler));
        std::printf("(b) press to \"finished\" status %8.1f ms  ratio %5.2f to RunSearchPage\n", Median(finished),
                    Median(finished) / reference);
        std::printf("(c) result file of 1,000 albums x 10 videos, %zu bytes, into the pane's search tree\n",
                    bigPage.size());
        std::printf("    parse alone (reference)     %8.2f ms\n", parse);
        std::printf("    first reading (all new)     %8.2f ms  ratio %6.2f   laid out and drawn %8.2f ms  ratio %6.2f\n",
                    Median(firstReading), Median(firstReading) / parse, Median(drawn), Median(drawn) / parse);
        std::printf("    repeated reading (no news)  %8.2f ms  ratio %6.2f\n", Median(repeat), Median(repeat) / parse);
        platform::SetProxyServer("");
    }
    wxEntryCleanup();
    return status;
}
