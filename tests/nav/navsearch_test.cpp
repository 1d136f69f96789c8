/*
 * Tests NavSearch, which accepts a query, stores it as settings, reports its keyword to the server
 * and starts a runner thread that calls the given search function for one page. It then loads that
 * page's result file into the tree on timer ticks or on results-changed calls. FakeSearchRun plays
 * the sites and records each run, and a Gate can hold it halfway so that a test sees a partly
 * written page. The runner count in NavActivity tells AwaitRunners when every runner has ended,
 * and the services fake records each call made to the view.
 */
#include "nav/navsearch.h"

#include "nav/navactivity.h"
#include "nav/navtexts.h"
#include "nav/programfolders.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "navfakes.h"
#include "platform/profile.h"
#include "sites/lwbase.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

const std::string kAll = kSourceAll;
const std::string kAlbums = kTypeAlbums;
const std::string kVideos = kTypeVideos;

// A result file with one album of videos videos; finished marks it as a run's last write.
std::string ResultText(const std::string& album, int videos, bool finished = false) {
    std::string text =
        std::string("<?xml version=\"1.0\" encoding=\"gb2312\"?><root") + (finished ? " complete=\"1\"" : "") +
        ">\r\n<album aid=\"1\" "
        "name=\"" +
        album + "\">\r\n";
    for (int i = 1; i <= videos; ++i)
        text +=
            "<video vid=\"" + std::to_string(i) + "\" name=\"" + album + "-" + std::to_string(i) + "\"/>\r\n";
    return text + "</album>\r\n</root>\r\n";
}

// Stands in for the sites: writes one album named after keyword and page, two videos,
// after waiting at the gate when one is set.
class FakeSearchRun {
public:
    explicit FakeSearchRun(std::string programDir) : m_programDir(std::move(programDir)) {}
    // Runners may overlap the test's reads, so the run log is kept under the mutex.
    void operator()(const SearchQuery& query, ISearchProgress& progress) {
        const std::string path =
            ResultFilePath(m_programDir, query.source, query.type, query.keyword, query.page);
        {
            std::lock_guard lock(m_mutex);
            m_runs.push_back(query.keyword + "|" + query.source + "|" + query.type + "|" +
                             std::to_string(query.page) + "|" + path);
        }
        const std::string album = query.keyword + std::to_string(query.page);
        // With a gate, a one-video file is written and announced, and then the runner blocks until
        // the test opens the gate.
        if (m_gate) {
            WriteTextFile(path, ResultText(album, 1));
            progress.ResultFileReplaced();
            m_gate->Wait();
        }
        // The last write holds two videos and is marked finished only when m_finishes is set.
        WriteTextFile(path, ResultText(album, 2, m_finishes));
        progress.ResultFileReplaced();
        if (!m_finishedText.empty()) progress.SetFinishedText(m_finishedText);
    }
    std::vector<std::string> Runs() const {
        std::lock_guard lock(m_mutex);
        return m_runs;
    }
    navtest::Gate* m_gate = nullptr;
    std::string m_finishedText;  // a site failed: the caption the run leaves for the end
    // False: the run ends without marking its page finished, as one that met a failure.
    std::atomic<bool> m_finishes{true};

private:
    const std::string m_programDir;
    // Mutable so that the const Runs can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_runs;
};

class NavSearchTest : public ::testing::Test {
protected:
    // Builds the same line that FakeSearchRun records for this query, for comparison with Runs().
    std::string Run(const std::string& keyword, const std::string& source, const std::string& type,
                    int page) const {
        return keyword + "|" + source + "|" + type + "|" + std::to_string(page) + "|" +
               ResultFilePath(programDir, source, type, keyword, page);
    }
    // The runners, and the keyword reports that go out beside them.
    bool AwaitRunners() {
        // Waits for the runner count to reach zero and then joins the threads. The result tells
        // whether the count got there.
        bool done = navtest::Eventually([&] { return activity.searchThreads == 0; });
        search.JoinRunners();
        return done;
    }

    TempDir program{"murvex-search"};
    const std::string programDir = program.dir();
    navtest::FakeTransport transport;
    navtest::RecordingServices services;
    navtest::FakeTree tree;
    NavActivity activity;
    ServerClient server{transport};
    FakeSearchRun run{programDir};
    // Declared last, so it is built after, and destroyed before, the server, services, activity
    // and run it uses.
    NavSearch search{programDir, server, services, activity,
                     [this](const SearchQuery& q, ISearchProgress& progress) { run(q, progress); }};
};

// One accepted search gives one page-1 run, the query stored in the user ini and one keyword
// report. It also gives prev off, next on, page 1, one timer start and one clear of the tree.
TEST_F(NavSearchTest, AnAcceptedSearchStoresReportsAndStartsTheFirstPage) {
    ASSERT_TRUE(search.Search({"a b", kAll, kAlbums}, tree));
    ASSERT_TRUE(AwaitRunners());

    EXPECT_EQ(run.Runs(), std::vector<std::string>{Run("a b", kAll, kAlbums, 1)});
    SearchQuery stored = ReadSearchSettings(UserIniPath(programDir));
    EXPECT_EQ(stored.keyword, "a b");
    EXPECT_EQ(stored.source, kAll);
    EXPECT_EQ(stored.type, kAlbums);
    EXPECT_EQ(transport.Requests(), std::vector<std::string>{serveraddress::KeywordReport("a b", kAll)});
    EXPECT_EQ(services.Calls("prev"), std::vector<std::string>{"off"});
    EXPECT_EQ(services.Calls("next"), std::vector<std::string>{"on"});
    EXPECT_EQ(services.Calls("page"), std::vector<std::string>{"1"});
    EXPECT_EQ(services.Calls("starttimer"), std::vector<std::string>{"1/2000"});
    EXPECT_EQ(tree.Clears(), 1);
    EXPECT_EQ(search.Current().page, 1);
}

// An identical query and an empty keyword are refused. A changed type counts as a new search, so
// there are two runs and two reports.
TEST_F(NavSearchTest, RepeatedOrEmptySearchesStartNothing) {
    ASSERT_TRUE(search.Search({"k", kAll, kAlbums}, tree));
    EXPECT_FALSE(search.Search({"k", kAll, kAlbums}, tree));
    EXPECT_FALSE(search.Search({"", kAll, kVideos}, tree));
    EXPECT_TRUE(search.Search({"k", kAll, kVideos}, tree));  // the type changed
    ASSERT_TRUE(AwaitRunners());
    EXPECT_EQ(run.Runs().size(), 2u);
    EXPECT_EQ(transport.Requests().size(), 2u);
    EXPECT_EQ(search.Current().type, kVideos);
}

// A page whose file lacks the finished mark may be searched again, but not while its runner is
// still going. Once the page is marked, the query is refused again.
TEST_F(NavSearchTest, TheSameSearchRunsAgainWhenItsPageWasLeftUnfinished) {
    run.m_finishes = false;
    ASSERT_TRUE(search.Search({"k", kAll, kAlbums}, tree));
    ASSERT_TRUE(AwaitRunners());

    // Asked again once the failed run has ended; while the new run goes on, not again.
    run.m_finishes = true;
    navtest::Gate gate;
    run.m_gate = &gate;
    ASSERT_TRUE(search.Search({"k", kAll, kAlbums}, tree));
    ASSERT_TRUE(gate.AwaitWaiter());
    EXPECT_FALSE(search.Search({"k", kAll, kAlbums}, tree));
    gate.Open();
    ASSERT_TRUE(AwaitRunners());

    EXPECT_FALSE(search.Search({"k", kAll, kAlbums}, tree));  // finished now
    EXPECT_EQ(run.Runs(), std::vector<std::string>(2, Run("k", kAll, kAlbums, 1)));
}

TEST_F(NavSearchTest, TheKeywordListGrowsOnlyOnceTheHistoryHasEntries) {
    // With an empty history, "one" is not listed. "two" is added because the history now has an
    // entry, and the second "one" is a known keyword that adds nothing.
    search.Search({"one", kAll, kAlbums}, tree);
    search.Search({"two", kAll, kAlbums}, tree);
    search.Search({"one", kAll, kVideos}, tree);  // a new search, a known keyword
    ASSERT_TRUE(AwaitRunners());
    EXPECT_EQ(services.Calls("list"), std::vector<std::string>{"two"});
}

TEST_F(NavSearchTest, StartUpFillsTheBoxesAndTheStoredKeywordSearchesAgain) {
    const std::string ini = UserIniPath(programDir);
    // The settings in the user ini fill the boxes, and the history file fills the list in file
    // order. The stored query is still accepted as a search.
    platform::WriteProfileText("Search", "keyword", "kw", ini);
    platform::WriteProfileText("Search", "source", "56", ini);
    platform::WriteProfileText("Search", "type", kVideos, ini);
    WriteFileBytes(program.path() / "xml/search.xml",
                   "<?xml version=\"1.0\" encoding=\"gb2312\"?><root>\r\n<keyword value=\"k1\"/>"
                   "\r\n<keyword value=\"kw\"/>\r\n</root>\r\n");

    search.LoadSettingsAndHistory();
    EXPECT_EQ(services.Calls("boxes"), std::vector<std::string>{"kw|56|" + kVideos});
    EXPECT_EQ(services.Calls("list"), (std::vector<std::string>{"k1", "kw"}));
    EXPECT_TRUE(search.Search({"kw", "56", kVideos}, tree));
}

TEST_F(NavSearchTest, StartUpWithoutSettingsShowsTheDefaults) {
    // With no ini and no history, the boxes show an empty keyword, the Youku source and albums,
    // and the list stays empty.
    search.LoadSettingsAndHistory();
    EXPECT_EQ(services.Calls("boxes"),
              std::vector<std::string>{std::string("|") + kSourceYouku + "|" + kAlbums});
    EXPECT_TRUE(services.Calls("list").empty());
}

// Runs a test body in a working directory of its own and returns to the old one.
class WorkingDirectory {
public:
    // Changes the current directory for its lifetime and restores it in the destructor, even when
    // an assertion ends the test early.
    explicit WorkingDirectory(const fs::path& dir) : m_old(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(m_old); }

private:
    fs::path m_old;
};

TEST_F(NavSearchTest, TheTimerFillsTheTreeWhileTheRunGoesOnAndFinishesAfterIt) {
    TempDir home{"murvex-cwd"};
    // The cache and xml folders under the working directory hold sentinels that must survive. This
    // shows that only the program folder's cache is cleared.
    WriteFileBytes(home.path() / "cache/sentinel", "s");
    WriteFileBytes(home.path() / "xml/sentinel", "s");
    WriteFileBytes(program.path() / "cache/old", "o");
    WorkingDirectory cwd(home.path());

    navtest::Gate gate;
    run.m_gate = &gate;
    ASSERT_TRUE(search.Search({"k", kAll, kAlbums}, tree));
    ASSERT_TRUE(gate.AwaitWaiter());

    // While the gate is closed, the file holds one video, which this tick shows, and the timer
    // keeps running.
    search.OnTimer(tree);  // the runner is still busy
    EXPECT_EQ(tree.Outline(), "+k1\n  k1-1\n");
    EXPECT_TRUE(services.TimerRunning(NavTimer::Search));

    gate.Open();
    ASSERT_TRUE(AwaitRunners());
    // After the runner ends, one tick loads both videos, stops the timer, shows the finished
    // status and found count, and hides the busy animation. By then the old cache file is gone.
    search.OnTimer(tree);
    EXPECT_EQ(tree.Outline(), "+k1\n  k1-1\n  k1-2\n");
    EXPECT_FALSE(services.TimerRunning(NavTimer::Search));
    EXPECT_EQ(services.Calls("status"), std::vector<std::string>{kStatusFinished});
    EXPECT_EQ(services.Calls("found").back(), std::string(navtext::kFoundVideos) + "2");
    EXPECT_EQ(services.Calls("busy").back(), "hide");

    EXPECT_FALSE(fs::exists(program.path() / "cache/old"));
    EXPECT_EQ(ReadFileBytes(home.path() / "cache/sentinel"), "s");
    EXPECT_EQ(ReadFileBytes(home.path() / "xml/sentinel"), "s");
}

TEST_F(NavSearchTest, ReplacementsFillTheTreeAtOnceAndAFailedSiteStaysNamedAtTheEnd) {
    navtest::Gate gate;
    run.m_gate = &gate;
    run.m_finishedText = "56 failed";
    ASSERT_TRUE(search.Search({"k", kAll, kAlbums}, tree));
    ASSERT_TRUE(gate.AwaitWaiter());
    // The first replacement asks the view once; the tree fills without any timer tick.
    EXPECT_EQ(services.ResultsChanges(), 1);
    // OnResultsChanged loads the file directly, in place of a timer tick.
    search.OnResultsChanged(tree);
    EXPECT_EQ(tree.Outline(), "+k1\n  k1-1\n");
    EXPECT_TRUE(services.TimerRunning(NavTimer::Search));

    gate.Open();
    ASSERT_TRUE(AwaitRunners());
    // The second replacement asks again, and the runner's end asks once more.
    EXPECT_EQ(services.ResultsChanges(), 3);
    search.OnResultsChanged(tree);
    EXPECT_EQ(tree.Outline(), "+k1\n  k1-1\n  k1-2\n");
    EXPECT_FALSE(services.TimerRunning(NavTimer::Search));
    // The run's finished text replaces the usual finished status.
    EXPECT_EQ(services.Calls("status"), std::vector<std::string>{"56 failed"});

    // A new search forgets the failure of the one before.
    run.m_gate = nullptr;
    run.m_finishedText.clear();
    ASSERT_TRUE(search.Search({"k2", kAll, kAlbums}, tree));
    ASSERT_TRUE(AwaitRunners());
    search.OnResultsChanged(tree);
    // The new run leaves no finished text, so the status falls back to kStatusFinished.
    EXPECT_EQ(services.Calls("status").back(), kStatusFinished);
}

TEST_F(NavSearchTest, PagingReadsTheFilesOfTheOtherPages) {
    search.NextPage(tree);  // before any search: nothing to page
    EXPECT_TRUE(run.Runs().empty());

    ASSERT_TRUE(search.Search({"k", "56", kAlbums}, tree));
    ASSERT_TRUE(AwaitRunners());
    // Each page change starts a run, which must be awaited before LoadResults reads the new file.
    search.NextPage(tree);
    ASSERT_TRUE(AwaitRunners());
    search.LoadResults(tree);
    EXPECT_EQ(tree.Outline(), "+k2\n  k2-1\n  k2-2\n");

    search.PrevPage(tree);
    ASSERT_TRUE(AwaitRunners());
    search.LoadResults(tree);
    EXPECT_EQ(tree.Outline(), "+k1\n  k1-1\n  k1-2\n");
    search.PrevPage(tree);  // page 1 is the first

    // Going back to page 1 runs it again, although its file was marked finished.
    EXPECT_EQ(run.Runs(), (std::vector<std::string>{Run("k", "56", kAlbums, 1), Run("k", "56", kAlbums, 2),
                                                    Run("k", "56", kAlbums, 1)}));
    EXPECT_EQ(services.Calls("page"), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(services.Calls("prev"), (std::vector<std::string>{"off", "on", "off"}));
    EXPECT_EQ(transport.Requests().size(), 1u);  // paging reports nothing
    // Paging adds nothing to the keyword list either.
    EXPECT_EQ(services.Calls("list").size(), 0u);
}

TEST_F(NavSearchTest, ARunnerLeavesTheBusyAnimationToARunningCatalogueDownload) {
    // Marks a catalogue download as running. The runner then makes no busy call, so none is
    // recorded.
    activity.updatingList = true;
    ASSERT_TRUE(search.Search({"k", kAll, kAlbums}, tree));
    ASSERT_TRUE(AwaitRunners());
    search.JoinRunners();
    EXPECT_TRUE(services.Calls("busy").empty());
}

}  // namespace
