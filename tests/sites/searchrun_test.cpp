// The search page run: all four sites in turn, stored pages, interrupted runs, texts that
// select no adapter, keywords that would leave the result folder.
#include "sites/searchrun.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/resultdoc.h"
#include "sites/resultpath.h"
#include "sitetest.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

namespace {

using sitetest::Gbk;

// The keyword each request uses unless a test passes its own, held as GBK bytes because that is
// the form the program keeps.
const std::string kKeyword = Gbk("功夫");

// The fixture starts one simulator loaded with the route files of all four sites, and points the
// program's proxy setting at it while the test lives, so the sites' addresses reach the simulator.
// The destructor clears the proxy so later tests are not sent to a stopped simulator.
class SearchRun : public testing::Test {
protected:
    SearchRun() : m_sim(sitetest::AllSiteRoutes()) { platform::SetProxyServer(m_sim.proxy()); }
    ~SearchRun() override { platform::SetProxyServer(""); }

    // Every request asks for page 1 inside this fixture's temporary program folder.
    SearchPageRequest Request(const std::string& source, const std::string& type,
                              const std::string& keyword = kKeyword) const {
        // The fields go in the order FileOf reads them back: program folder, source, type,
        // keyword, page.
        return {m_programDir.dir(), source, type, keyword, 1};
    }
    // Reads the bytes of the result file for the request's fields, located through ResultFilePath
    // and made native by NativePath.
    static std::string FileOf(const SearchPageRequest& r) {
        return murvex::test::ReadFileBytes(
            platform::NativePath(ResultFilePath(r.programDir, r.source, r.type, r.keyword, r.page)));
    }

    murvex::test::SiteSim m_sim;
    murvex::test::TempDir m_programDir;
    // The recorder shared by tests that check a single run; tests that need a clean record for
    // each run make their own.
    sitetest::RecordingProgress m_progress;
};

TEST_F(SearchRun, AllSitesNumberOnInTheOrderYoukuSixroomTudou56) {
    // Albums: 2 from Youku, 2 from 6room, 3 from Tudou, then 56 while the counter is not
    // above 10. Videos: 10 from Youku, 11 more from 6room up to 21, none from Tudou (its
    // limit is 16), and all 25 from 56.
    const struct {
        std::string type;
        const char* expected;
    } cases[] = {{kTypeAlbums, "all/expected-albums.xml"}, {kTypeVideos, "all/expected-videos.xml"}};
    // Both types run in turn against the same simulator and folder. Each run must report kSearched
    // and write exactly the fixture's bytes.
    for (const auto& c : cases) {
        const SearchPageRequest request = Request(kSourceAll, c.type);
        EXPECT_EQ(RunSearchPage(request, m_progress), SearchPageOutcome::kSearched);
        EXPECT_EQ(FileOf(request), sitetest::FixtureBytes(c.expected)) << c.expected;
    }
    // Each site's state in the status line as it goes: the videos of the last run.
    const std::vector<std::string> tail(m_progress.calls.end() - 8, m_progress.calls.end());
    // m_progress holds the calls of both runs, so the last eight belong to the videos run. For
    // each site in the order Youku, 6room, Tudou, 56 there is one line while it is busy (marked …)
    // and then one with its count.
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "status:" + Gbk("优酷 … · 6房间 等待 · 土豆 等待 · 56 等待"),
                        "status:" + Gbk("优酷 10 · 6房间 等待 · 土豆 等待 · 56 等待"),
                        "status:" + Gbk("优酷 10 · 6房间 … · 土豆 等待 · 56 等待"),
                        "status:" + Gbk("优酷 10 · 6房间 11 · 土豆 等待 · 56 等待"),
                        "status:" + Gbk("优酷 10 · 6房间 11 · 土豆 … · 56 等待"),
                        "status:" + Gbk("优酷 10 · 6房间 11 · 土豆 0 · 56 等待"),
                        "status:" + Gbk("优酷 10 · 6房间 11 · 土豆 0 · 56 …"),
                        "status:" + Gbk("优酷 10 · 6房间 11 · 土豆 0 · 56 25"),
                    }));
}

TEST_F(SearchRun, ASiteThatFailsIsNamedWithItsReasonAndThePageIsNotKept) {
    const struct {
        const char* name;
        std::function<void(murvex::test::SiteSim&, const std::string&, const std::string&)> fault;
        const char* line;
    } cases[] = {
        {"refused", [](auto& sim, auto& host, auto& target) { sim.SetStatus(host, target, 403, "no"); },
         "56 错误 403"},
        {"reset", [](auto& sim, auto& host, auto& target) { sim.SetReset(host, target); },
         "56 传输中断"},
        {"empty", [](auto& sim, auto& host, auto& target) { sim.SetEmptyBody(host, target); },
         "56 空白页面"},
    };
    for (const auto& c : cases) {
        // The fault is placed on the 56 video search target that starts at 0, which is the last
        // site the all-sites run asks.
        c.fault(m_sim, "so.56.com", "/index?type=video&key=%B9%A6%B7%F2&startat=0");
        // A fresh recorder for each case, so back() is this case's last call.
        sitetest::RecordingProgress progress;
        // One failing site does not fail the run: the outcome is still kSearched, and the last
        // call is the finished line naming 56 with the reason for this fault.
        EXPECT_EQ(RunSearchPage(Request(kSourceAll, kTypeVideos), progress), SearchPageOutcome::kSearched);
        EXPECT_EQ(progress.calls.back(), "finished:" + Gbk(c.line)) << c.name;
        // The file is written without the complete= marker, so a later run does not take it as a
        // stored page.
        EXPECT_EQ(FileOf(Request(kSourceAll, kTypeVideos)).find("complete="), std::string::npos) << c.name;
    }
}

TEST_F(SearchRun, RunsAtTheSameTimeKeepToTheirOwnFiles) {
    const struct {
        SearchPageRequest request;
        const char* expected;
    } runs[] = {
        {Request(kSourceYouku, kTypeAlbums), "youku/expected-albums.xml"},
        {Request(kSource6room, kTypeAlbums), "6room/expected-albums.xml"},
        {Request(kSource56, kTypeVideos), "56/expected-videos.xml"},
    };
    // Each thread gets its own recorder. The lambda holds a reference to the array element, and
    // that element outlives every thread because all threads are joined below.
    std::vector<std::thread> threads;
    for (const auto& run : runs) {
        threads.emplace_back([&run] {
            sitetest::RecordingProgress progress;
            RunSearchPage(run.request, progress);
        });
    }
    for (auto& thread : threads) thread.join();
    // Checked only after all joins, so each file is compared once every run has ended.
    for (const auto& run : runs) {
        EXPECT_EQ(FileOf(run.request), sitetest::FixtureBytes(run.expected)) << run.expected;
    }
}

TEST_F(SearchRun, FinishedPageWithAlbumsIsReusedWithoutAskingTheSites) {
    const SearchPageRequest request = Request(kSourceTudou, kTypeVideos);
    // ASSERT makes sure the later checks run only against a finished file.
    ASSERT_EQ(RunSearchPage(request, m_progress), SearchPageOutcome::kSearched);
    // The log is cleared so that an empty log proves the second run made no request.
    m_sim.ClearLog();
    sitetest::RecordingProgress again;

    EXPECT_EQ(RunSearchPage(request, again), SearchPageOutcome::kStoredPage);
    EXPECT_TRUE(m_sim.RequestLines().empty());
    // A reused page makes exactly one progress call: the finished status text.
    EXPECT_EQ(again.calls, std::vector<std::string>{std::string("status:") + kStatusFinished});
    EXPECT_EQ(FileOf(request), sitetest::FixtureBytes("tudou/expected-videos.xml"));
}

TEST_F(SearchRun, PageWithoutAlbumsIsSearchedAgain) {
    // The site found nothing: the file holds the bare root, which is never a stored page.
    const SearchPageRequest request = Request(kSourceYouku, kTypeVideos, "nothing");
    for (int run = 0; run < 2; ++run) {
        m_sim.ClearLog();
        EXPECT_EQ(RunSearchPage(request, m_progress), SearchPageOutcome::kSearched);
        // Exactly one request on each of the two runs: the site is asked again although the first
        // run wrote a file marked complete.
        EXPECT_EQ(m_sim.RequestLines().size(), 1u);
        EXPECT_EQ(FileOf(request), std::string(sites::kXmlDeclaration) + "<root complete=\"1\"/>\r\n");
    }
}

TEST_F(SearchRun, FileOfAnInterruptedRunIsSearchedAgain) {
    // The second album's list is slow to answer; the run is killed while it waits, after
    // the first album's list was written.
    const std::string slowHost = "www.youku.com";
    const std::string slowTarget = "/playlist_show/id_2087_ascending_1_page_1.html";
    // A 3000 ms delay keeps the run waiting on this target long enough for the parent to see it in
    // the log and kill the run.
    m_sim.SetDelay(slowHost, slowTarget, 3000);
    const SearchPageRequest request = Request(kSourceYouku, kTypeAlbums);
    // The run goes in a forked child so that SIGKILL can stop it in the middle, with no cleanup,
    // as a process killed from outside would be.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sitetest::RecordingProgress progress;
        RunSearchPage(request, progress);
        // _exit runs no destructors or exit handlers in the child. Otherwise its copy of the
        // fixture would stop the shared simulator, and the copy of the test framework would go on
        // running tests.
        _exit(0);
    }
    const std::string slowRequest = sitetest::Get("http://" + slowHost + slowTarget);
    // Polls the log up to 200 times, 50 ms apart (about 10 s), until the slow request is the
    // latest line, that is, until the child waits on it. If it never appears, the kill still
    // happens and the asserts below decide.
    for (int wait = 0; wait < 200; ++wait) {
        const auto lines = m_sim.RequestLines();
        if (!lines.empty() && lines.back() == slowRequest) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    // Reaps the child so it does not stay a zombie.
    waitpid(child, nullptr, 0);
    const std::string partial = FileOf(request);
    // The partial file has the first album's list and none of the second's.
    ASSERT_NE(partial.find("id_1532"), std::string::npos);
    ASSERT_EQ(partial.find("id_2087"), std::string::npos);

    // Clearing the delay lets the rerun finish. Clearing the log makes the count below cover only
    // the rerun.
    m_sim.ClearFault(slowHost, slowTarget);
    m_sim.ClearLog();
    EXPECT_EQ(RunSearchPage(request, m_progress), SearchPageOutcome::kSearched);
    // Four requests and the full fixture output show the partial file was searched again rather
    // than taken as a stored page.
    EXPECT_EQ(m_sim.RequestLines().size(), 4u);
    EXPECT_EQ(FileOf(request), sitetest::FixtureBytes("youku/expected-albums.xml"));
}

TEST_F(SearchRun, TextsThatSelectNoAdapterWriteTheBareRoot) {
    // Source and type are matched as exact texts: a source spelled differently, a type outside the
    // list, and an empty type each select no adapter.
    const SearchPageRequest cases[] = {
        Request("Youku", kTypeAlbums),    // a source outside the box's list
        Request(kSourceYouku, "albums"),  // a type outside the box's list
        Request(kSourceAll, ""),
    };
    for (const SearchPageRequest& request : cases) {
        EXPECT_EQ(RunSearchPage(request, m_progress), SearchPageOutcome::kSearched);
        EXPECT_EQ(FileOf(request), std::string(sites::kXmlDeclaration) + "<root complete=\"1\"/>\r\n");
    }
    // None of the three cases sent any request to the simulator.
    EXPECT_TRUE(m_sim.RequestLines().empty());
}

TEST_F(SearchRun, KeywordNestsFoldersButNeverLeavesTheResultFolder) {
    // The keyword has backslash-separated parts, four of them "..".
    const SearchPageRequest request = Request("x", "y", "..\\..\\..\\..\\escaped\\k");
    RunSearchPage(request, m_progress);
    // Each backslash becomes a folder separator, and each ".." part is written as %2E%2E, so it is
    // an ordinary folder name under xml/x/y. Page 1 is appended to the last part, giving k1.xml.
    const auto inside = m_programDir.path() / "xml" / "x" / "y" / "%2E%2E" / "%2E%2E" / "%2E%2E" / "%2E%2E" /
                        "escaped" / "k1.xml";
    EXPECT_TRUE(std::filesystem::exists(inside));
    // No "escaped" folder appears in the program folder or in its parent.
    EXPECT_FALSE(std::filesystem::exists(m_programDir.path() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(m_programDir.path().parent_path() / "escaped"));
}

}  // namespace
