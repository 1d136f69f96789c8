// A search over all four sites while one of them misbehaves: the search must end with its
// own status and the other sites' results, and no reader may ever meet a half-written file.
#include "drillsim.h"
#include "filewatch.h"
#include "nav/navpane.h"
#include "nav/programfolders.h"
#include "nav/resultfile.h"
#include "nav/resultloader.h"
#include "nav/searchhistory.h"
#include "navfakes.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <tuple>

namespace {

using drill::Fault;
using murvex::test::ReadFileBytes;
using murvex::test::WriteFileBytes;

const std::string kKeyword = "\xB9\xA6\xB7\xF2";  // 功夫
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";
// Left by a run that was cut short: never finished, so never taken for a stored page.
const std::string kUnfinishedFile = kDeclaration + "<root>\r\n<album aid=\"1\" name=\"stale\"/>\r\n";

// Videos of the file per host of their page address.
std::map<std::string, int> VideosPerHost(const ResultList& albums) {
    std::map<std::string, int> hosts;
    for (const ResultAlbum& album : albums)
        for (const ResultVideo& video : album.videos) {
            std::string host = video.url.substr(7, video.url.find('/', 7) - 7);
            ++hosts[host];
        }
    return hosts;
}

std::string OutlineOf(const ResultList& albums) {
    navtest::FakeTree tree;
    ResultLoader loader;
    loader.Load(albums, tree);
    return tree.Outline();
}

class SearchDrill : public ::testing::TestWithParam<std::tuple<Fault, const char*>> {
protected:
    void SetUp() override { platform::SetProxyServer(sim.proxy()); }
    void TearDown() override { platform::SetProxyServer(""); }

    murvex::test::SiteSim sim{drill::SiteRouteFiles()};
    drill::ShortFetchLimits limits;
    murvex::test::TempDir program{"murvex-drill-search"};
    navtest::RecordingServices services;
};

TEST_P(SearchDrill, EndsWithTheOtherSitesResultsAndWholeFiles) {
    const auto [fault, type] = GetParam();
    for (const drill::Route& route : drill::SiteRoutes("youku")) drill::ApplyFault(sim, route.host, route.target, fault);
    const std::string path = ResultFilePath(program.dir(), kSourceAll, type, kKeyword, 1);
    const auto nativePath = platform::NativePath(path);
    WriteFileBytes(nativePath, kUnfinishedFile);

    const auto iniPath = platform::NativePath(UserIniPath(program.dir()));
    const auto historyPath = platform::NativePath(SearchHistoryPath(program.dir()));
    navtest::FakeTree tree;
    {
        drill::FileWatch watch({nativePath, iniPath, historyPath});
        NavPane pane(program.dir(), services);
        ASSERT_TRUE(pane.Search().Search({kKeyword, kSourceAll, type}, tree));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (services.TimerRunning(NavTimer::Search) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pane.Search().OnTimer(tree);
        }
        ASSERT_FALSE(services.TimerRunning(NavTimer::Search)) << "the search never ended";
        EXPECT_EQ(pane.Search().RunningSearches(), 0);
        watch.Stop();

        // Every reading met the old file or a whole new one.
        for (const std::string& seen : watch.Seen(nativePath)) {
            if (seen == kUnfinishedFile) continue;
            EXPECT_EQ(seen.rfind(kDeclaration + "<root", 0), 0u) << seen.substr(0, 80);
            EXPECT_TRUE(seen.size() >= 9 && seen.compare(seen.size() - 9, 9, "</root>\r\n") == 0)
                << "cut file: ..." << seen.substr(seen.size() > 80 ? seen.size() - 80 : 0);
        }
        // The settings are written three times, a key each; the history once.
        for (const std::string& seen : watch.Seen(iniPath)) {
            EXPECT_EQ(seen.rfind("[Search]\r\nkeyword=" + kKeyword + "\r\n", 0), 0u) << seen;
            EXPECT_TRUE(seen.size() >= 2 && seen.compare(seen.size() - 2, 2, "\r\n") == 0) << seen;
        }
        EXPECT_EQ(watch.Seen(historyPath), std::set<std::string>{ReadFileBytes(historyPath)});
    }

    // The end names the site that failed, and why.
    const std::map<Fault, const char*> reasons = {
        {Fault::Stall, "优酷 连接失败"}, {Fault::Reset, "优酷 传输中断"}, {Fault::Empty, "优酷 空白页面"},
        {Fault::NotFound, "优酷 错误 404"}, {Fault::Huge, "优酷 超出限制"},
    };
    EXPECT_EQ(services.Calls("status").back(), platform::Utf8ToGbk(reasons.at(fault)));
    EXPECT_EQ(services.Calls("busy").back(), "hide");
    const std::string stored = ReadFileBytes(nativePath);
    // Youku failed to answer: the page is not kept, so the next search asks again.
    EXPECT_EQ(stored.find("complete="), std::string::npos) << "a page a site failed to give was kept";
    auto albums = ReadResultFile(path);
    ASSERT_TRUE(albums.has_value());
    EXPECT_EQ(tree.Outline(), OutlineOf(*albums));

    // Youku gave nothing; the three sites after it gave what they give with the album or
    // video counter starting where Youku left it, at 0.
    const std::map<std::string, int> expected =
        type == std::string(kTypeAlbums)
            ? std::map<std::string, int>{{"6.cn", 64}, {"www.tudou.com", 66}, {"www.56.com", 13}}
            : std::map<std::string, int>{{"6.cn", 21}, {"www.56.com", 25}};
    EXPECT_EQ(VideosPerHost(*albums), expected);
    EXPECT_EQ(LoadSearchHistory(SearchHistoryPath(program.dir())), std::vector<std::string>{kKeyword});
}

INSTANTIATE_TEST_SUITE_P(EveryFault, SearchDrill,
                         ::testing::Combine(::testing::ValuesIn(drill::kEveryFault),
                                            ::testing::Values(kTypeAlbums, kTypeVideos)),
                         [](const auto& param) {
                             return drill::FaultName(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) == std::string(kTypeAlbums) ? "Albums" : "Videos");
                         });

}  // namespace
