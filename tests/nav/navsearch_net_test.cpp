// A whole search as the program runs it: the navigation pane against the four sites and the
// service's server played by the simulator.
#include "nav/navpane.h"

#include "nav/navtreemodel.h"
#include "nav/resultfile.h"
#include "nav/resultloader.h"
#include "nav/serveraddress.h"
#include "navfakes.h"
#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/searchrun.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using murvex::test::SiteSim;
using murvex::test::TempDir;

namespace {

const std::string kSites = std::string(MURVEX_FIXTURE_DIR) + "/sites/";
const std::string kKeyword = "\xB9\xA6\xB7\xF2";  // 功夫

// One routes file per simulated site, taken from each site's fixture folder.
std::vector<std::string> SiteRoutes() {
    std::vector<std::string> routes;
    for (const char* site : {"youku", "6room", "tudou", "56"})
        routes.push_back(kSites + site + "/routes.txt");
    return routes;
}

// How often text occurs in the file.
std::size_t Occurrences(const std::string& file, const std::string& text) {
    std::string bytes = murvex::test::ReadFileBytes(platform::NativePath(file));
    std::size_t count = 0;
    // Searching on from at + 1 counts overlapping matches too.
    for (auto at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) ++count;
    return count;
}

// The tree that a file's albums and videos make, for comparison.
std::string OutlineOf(const std::string& resultFile) {
    navtest::FakeTree tree;
    ResultLoader loader;
    auto albums = ReadResultFile(resultFile);
    // A file that cannot be read leaves the tree empty, so its outline is the outline of no
    // results.
    if (albums) loader.Load(*albums, tree);
    return tree.Outline();
}

class NavSearchNetTest : public ::testing::Test {
protected:
    // The proxy option points every fetch at the simulator, and TearDown clears it so that later
    // tests connect normally.
    void SetUp() override { platform::SetProxyServer(sim.proxy()); }
    void TearDown() override { platform::SetProxyServer(""); }

    // Ticks timer 1 every 100 ms while it runs; the number of ticks that filled nothing.
    void RunTimer(NavPane& pane, navtest::FakeTree& tree) {
        // 600 ticks of 100 ms cap the wait at about a minute. The loop ends as soon as the search
        // timer stops.
        for (int tick = 0; tick < 600 && services.TimerRunning(NavTimer::Search); ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pane.Search().OnTimer(tree);
        }
    }
    std::vector<std::string> SiteRequests() {
        std::vector<std::string> lines;
        // Drops the requests to the service's server host, which leaves only those to the four
        // sites.
        for (const std::string& line : sim.RequestLines())
            if (line.find("lumio.cn") == std::string::npos) lines.push_back(line);
        return lines;
    }

    // Declared before the folder and services, so the simulator is built first and destroyed last.
    SiteSim sim{SiteRoutes()};
    TempDir program{"murvex-net-search"};
    navtest::RecordingServices services;
};

TEST_F(NavSearchNetTest, AllSitesFillTheTreeWithEveryResultOfTheFile) {
    // Each type is a new search on a new pane, so the keyword is reported twice with the same
    // source, as the check at the end expects.
    for (const char* type : {kTypeAlbums, kTypeVideos}) {
        navtest::FakeTree tree;
        NavPane pane(program.dir(), services);
        ASSERT_TRUE(pane.Search().Search({kKeyword, kSourceAll, type}, tree));
        RunTimer(pane, tree);

        const std::string file = pane.Search().CurrentResultPath();
        // Every album and video element of the result file becomes one tree node. The tree must
        // match both a reload of that file and the expected fixture.
        EXPECT_EQ(tree.NodeCount(), Occurrences(file, "<album ") + Occurrences(file, "<video ")) << type;
        EXPECT_EQ(tree.Outline(), OutlineOf(file)) << type;
        EXPECT_EQ(tree.Outline(),
                  OutlineOf(kSites + (type == std::string(kTypeAlbums) ? "all/expected-albums.xml"
                                                                       : "all/expected-videos.xml")))
            << type;
        EXPECT_EQ(services.Calls("status").back(), kStatusFinished);
        EXPECT_EQ(services.Calls("busy").back(), "hide");
    }
    std::vector<std::string> reports;
    for (const std::string& line : sim.RequestLines())
        if (line.find("action=keyword") != std::string::npos) reports.push_back(line);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "GET " + serveraddress::KeywordReport(kKeyword, kSourceAll) + " HTTP/1.1",
                           "GET " + serveraddress::KeywordReport(kKeyword, kSourceAll) + " HTTP/1.1"}));
}

TEST_F(NavSearchNetTest, AStoredPageIsShownAfterARestartWithoutAskingTheSites) {
    {
        navtest::FakeTree tree;
        NavPane pane(program.dir(), services);
        pane.Search().Search({kKeyword, kSource56, kTypeVideos}, tree);
        RunTimer(pane, tree);
    }
    sim.ClearLog();
    navtest::FakeTree tree;
    NavPane restarted(program.dir(), services);
    restarted.Search().LoadSettingsAndHistory();
    // The restarted pane accepts the search yet asks no site, so the tree comes from the page that
    // the first pane stored.
    ASSERT_TRUE(restarted.Search().Search({kKeyword, kSource56, kTypeVideos}, tree));
    RunTimer(restarted, tree);
    EXPECT_TRUE(SiteRequests().empty());
    EXPECT_EQ(tree.Outline(), OutlineOf(kSites + "56/expected-videos.xml"));
}

TEST_F(NavSearchNetTest, PlayingAnUnknownVideoAddsTheAlbumThatHoldsIt) {
    navtest::FakeTree tree;
    NavPane pane(program.dir(), services);
    pane.Search().Search({kKeyword, kSourceAll, kTypeAlbums}, tree);
    RunTimer(pane, tree);

    // The first 56 album shares its aid with the last Tudou album before it.
    auto albums = ReadResultFile(pane.Search().CurrentResultPath());
    ASSERT_TRUE(albums && albums->size() > 7);
    const ResultAlbum& album = (*albums)[7];
    ASSERT_EQ(album.aid, (*albums)[6].aid);
    TreeItemRecord record;
    record.item = tree.Records().FindItemByName(album.videos.at(0).name);
    ASSERT_TRUE(tree.Records().GetRecord(record));

    const std::string host = "www.lumio.cn";
    auto target = [&](const std::string& address) { return address.substr(7 + host.size()); };
    // A play count of "0" marks the video as unknown, and "77" becomes the album id that each
    // video addition carries.
    sim.AddRoute(host, target(serveraddress::PlayCount(record.url, record.name)), "0");
    sim.AddRoute(host, target(serveraddress::AddAlbum(album.name, album.url, album.pic)), "77");
    sim.ClearLog();
    pane.Play(record, true);
    // JoinAll waits for the play's workers. After OnTimer, the services must have seen exactly one
    // player call.
    pane.Player().JoinAll();
    pane.Player().OnTimer();

    std::vector<std::string> expected = {
        "GET " + serveraddress::PlayCount(record.url, record.name) + " HTTP/1.1",
        "GET " + serveraddress::AddAlbum(album.name, album.url, album.pic) + " HTTP/1.1"};
    for (const ResultVideo& video : album.videos)
        expected.push_back("GET " + serveraddress::AddAlbumVideo(video.name, video.url, video.pic, "77") +
                           " HTTP/1.1");
    std::vector<std::string> lines = sim.RequestLines();
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());  // the 56 page the player address was made from
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(services.Calls("player").size(), 1u);
    EXPECT_NE(services.Calls("player")[0].find("/155?"), std::string::npos);

    // Known to the server ("5" behind the fetcher's line break): nothing is added.
    sim.AddRoute(host, target(serveraddress::PlayCount(record.url, record.name)), "5");
    sim.ClearLog();
    pane.Play(record, true);
    pane.Player().JoinAll();
    // Only the 56 page and the play count go out.
    EXPECT_EQ(sim.RequestLines().size(), 2u);
}

}  // namespace
