// The navigation pane's server requests over real sockets, against the site simulator
// playing the service's server through the program's proxy option.
#include "nav/catalogueupdate.h"
#include "nav/contextcommands.h"
#include "nav/navactivity.h"
#include "nav/navtexts.h"
#include "nav/playrequest.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "nav/servertransport.h"
#include "navfakes.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "sites/service.h"
#include "support/closedport.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::SiteSim;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

// The host of the service's server. The simulator routes requests to it under this name.
const std::string kHost = "www.lumio.cn";
// Reference copies of the channel list and two channels. The simulator serves them, and the tests
// compare them with what gets stored.
const fs::path kCatalogue = fs::path(MURVEX_FIXTURE_DIR) / "nav/catalogue";

// The request target of a server address: its path and query.
std::string Target(const std::string& address) {
    return address.substr(std::string("http://").size() + kHost.size());
}

// The request line that the simulator logs for a GET through the proxy, with the full address as
// its target.
std::string RequestLine(const std::string& address) { return "GET " + address + " HTTP/1.1"; }

class NavServerNetTest : public ::testing::Test {
protected:
    // Every request goes through the simulator as proxy, and TearDown clears the setting after
    // each test.
    void SetUp() override { platform::SetProxyServer(sim.proxy()); }
    void TearDown() override { platform::SetProxyServer(""); }

    SiteSim sim;
    // A real socket transport, used by the ServerClient below, which is declared after it and so
    // built after it.
    PageFetcherTransport transport;
    ServerClient server{transport};
    navtest::RecordingServices services;
};

TEST_F(NavServerNetTest, RequestsGoOutExactlyAndRepliesAreReadBehindTheLineBreak) {
    const std::string keyword = "a b\xCA\xD3\xC6\xB5";
    const std::string page = "http://v.youku.com/v_show/id_1.html?a=1&b=2";
    // The play count replies "5" and the album addition "42\n". The trailing line break must not
    // reach the returned id.
    sim.AddRoute(kHost, Target(serveraddress::PlayCount(page, "clip")), "5");
    sim.AddRoute(kHost, Target(serveraddress::AddAlbum("F", "u", "p")), "42\n");

    // The keyword report ignores its reply. The expected line shows the space as + and each byte
    // above 127 as a %XX escape.
    server.ReportKeyword(keyword, kSourceAll);
    EXPECT_EQ(server.ReportPlay(page, "clip"), 5);
    EXPECT_EQ(server.AddAlbum("F", "u", "p"), "42");
    EXPECT_EQ(
        sim.RequestLines(),
        (std::vector<std::string>{RequestLine(std::string(kServiceBaseAddress) +
                                              "api.php?version=20081123&action=keyword&script=add&keyword="
                                              "a+b%CA%D3%C6%B5&source=%C8%AB%B2%BF"),
                                  RequestLine(serveraddress::PlayCount(page, "clip")),
                                  RequestLine(serveraddress::AddAlbum("F", "u", "p"))}));
}

TEST_F(NavServerNetTest, TheCatalogueIsStoredByteForByteWithoutTheHostileChannel) {
    TempDir root{"murvex-net-catalogue"};
    // Only program/xml exists, so a channel file written outside it, such as root/evil.xml, would
    // show up in the check at the end.
    fs::create_directories(root.path() / "program/xml");
    for (const char* name : {"channel.xml", "1.xml", "2.xml"}) {
        std::string cid = fs::path(name).stem().string();
        // channel.xml comes from the channel list address. Each numbered file comes from the
        // channel address, with the file's stem as id.
        std::string address =
            name == std::string("channel.xml") ? serveraddress::ChannelList() : serveraddress::Channel(cid);
        sim.AddRoute(kHost, Target(address), ReadFileBytes(kCatalogue / name));
    }
    NavActivity activity;
    navtest::FakeTree tree;
    {
        // The program folder is passed here with a trailing slash, and without one in the other
        // tests.
        CatalogueUpdater updater((root.path() / "program").string() + "/", server, services, activity);
        ASSERT_TRUE(updater.Start());
        // The download runs on its own thread and sets updatingList back to false when it ends.
        // OnTimer then fills the tree.
        ASSERT_TRUE(navtest::Eventually([&] { return !activity.updatingList; }));
        updater.OnTimer(tree);
    }
    // Each stored file must equal the served bytes exactly.
    for (const char* name : {"channel.xml", "1.xml", "2.xml"})
        EXPECT_EQ(ReadFileBytes(root.path() / "program/xml" / name), ReadFileBytes(kCatalogue / name))
            << name;
    // Only the list and channels 1 and 2 are fetched, so the list's hostile entry causes neither a
    // request nor a file.
    EXPECT_EQ(sim.RequestLines(), (std::vector<std::string>{RequestLine(serveraddress::ChannelList()),
                                                            RequestLine(serveraddress::Channel("1")),
                                                            RequestLine(serveraddress::Channel("2"))}));
    EXPECT_FALSE(fs::exists(root.path() / "evil.xml"));
    // Two entries appear under item 0, one for each stored channel.
    EXPECT_EQ(tree.ChildTexts(0).size(), 2u);
}

// How the server can answer badly: an error status, nothing, or a text that is no id.
struct BadAnswer {
    const char* name;
    // A success answer with a body: a download stores it (it is a reply, if a useless one).
    bool successWithBody;
    std::function<void(SiteSim&, const std::string& target)> apply;
};

// Six ways to answer badly. The catalogue test uses the four without a body, and the album test
// uses all six.
const BadAnswer kBadAnswers[] = {
    {"404", false, [](SiteSim&, const std::string&) {}},  // no route: the simulator's own error page
    {"404 with a number", false,
     [](SiteSim& sim, const std::string& t) { sim.SetStatus(kHost, t, 404, "404"); }},
    {"500", false, [](SiteSim& sim, const std::string& t) { sim.SetStatus(kHost, t, 500, "oops"); }},
    {"empty", false, [](SiteSim& sim, const std::string& t) { sim.SetEmptyBody(kHost, t); }},
    {"not a number", true, [](SiteSim& sim, const std::string& t) { sim.AddRoute(kHost, t, "ok"); }},
    {"number and text", true,
     [](SiteSim& sim, const std::string& t) { sim.AddRoute(kHost, t, "42&aid=1"); }},
};

TEST(NavServerBadAnswerTest, TheCatalogueKeepsItsLastGoodCopyAndSaysTheUpdateFailed) {
    for (const BadAnswer& bad : kBadAnswers) {
        // A success with a body is stored as a reply and would replace the good copy, so those
        // cases are left to the album test.
        if (bad.successWithBody) continue;
        SCOPED_TRACE(bad.name);
        SiteSim sim;
        // Each case gets its own simulator and proxy setting, so a route set by one case cannot
        // answer the next.
        platform::SetProxyServer(sim.proxy());
        for (const std::string& address :
             {serveraddress::ChannelList(), serveraddress::Channel("1"), serveraddress::Channel("2")})
            bad.apply(sim, Target(address));
        TempDir program{"murvex-net-bad"};
        for (const char* name : {"channel.xml", "1.xml", "2.xml"})
            WriteFileBytes(program.path() / "xml" / name, ReadFileBytes(kCatalogue / name));

        PageFetcherTransport transport;
        ServerClient server(transport);
        navtest::RecordingServices services;
        NavActivity activity;
        navtest::FakeTree tree;
        {
            CatalogueUpdater updater(program.dir(), server, services, activity);
            ASSERT_TRUE(updater.Start());
            ASSERT_TRUE(navtest::Eventually([&] { return !activity.updatingList; }));
            updater.OnTimer(tree);
        }
        for (const char* name : {"channel.xml", "1.xml", "2.xml"})
            EXPECT_EQ(ReadFileBytes(program.path() / "xml" / name), ReadFileBytes(kCatalogue / name)) << name;
        EXPECT_EQ(tree.ChildTexts(0).size(), 2u);
        // The last status tells the user that the update failed.
        EXPECT_EQ(services.Calls("status").back(), navtext::kUpdateFailed);
        platform::SetProxyServer("");
    }
}

TEST(NavServerBadAnswerTest, AnAlbumAdditionAnsweredBadlyGivesNoAlbumIdToTheVideos) {
    const std::string page = "http://v.youku.com/v_show/id_1.html";
    const SearchQuery search{"k", kSourceYouku, kTypeAlbums, 1};
    for (const BadAnswer& bad : kBadAnswers) {
        SCOPED_TRACE(bad.name);
        SiteSim sim;
        platform::SetProxyServer(sim.proxy());
        TempDir program{"murvex-net-album"};
        // A stored result page for this search, from which the player takes the album that holds
        // the clicked video.
        WriteTextFile(ResultFilePath(program.dir(), search.source, search.type, search.keyword, search.page),
                      "<?xml version=\"1.0\" encoding=\"gb2312\"?><root><album aid=\"1\" name=\"A\" "
                      "url=\"http://a\" pic=\"\"><video vid=\"1\" name=\"clip\" url=\"" +
                          page + "\" pic=\"\"/></album></root>");
        // A play count of "0" marks the video as unknown, so the player goes on to add its album.
        sim.AddRoute(kHost, Target(serveraddress::PlayCount(page, "clip")), "0");
        bad.apply(sim, Target(serveraddress::AddAlbum("A", "http://a", "")));

        PageFetcherTransport transport;
        ServerClient server(transport);
        // Every bad answer gives an empty id. This includes the 404 whose body is a number and the
        // success replies that are not a number alone.
        EXPECT_EQ(server.AddAlbum("A", "http://a", ""), "");

        navtest::RecordingServices services;
        {
            // The resolver returns a fixed player address. The scope destroys the player before
            // the log is read.
            PlayRequester player(program.dir(), server, services, [](const std::string&) { return "res:///p"; });
            TreeItemRecord record;
            record.aid = "1";
            record.url = page;
            record.name = "clip";
            player.Begin({record, true, search});
            // Resolving ends first, and JoinAll then waits for the workers that send the album and
            // video additions.
            ASSERT_TRUE(navtest::Eventually([&] { return !player.IsResolving(); }));
            player.JoinAll();
        }
        // The video addition goes out as for a server that did not answer: without an id.
        const std::vector<std::string> lines = sim.RequestLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), RequestLine(serveraddress::AddAlbumVideo("clip", page, "", "")));
        platform::SetProxyServer("");
    }
}

TEST(NavServerDownTest, CachedFilesStayAndTheErrorReportStillThanks) {
    // Used as proxy, a port with nothing listening makes every request fail to connect.
    murvex::test::ClosedPort closed;
    platform::SetProxyServer("127.0.0.1:" + std::to_string(closed.port()));
    TempDir program{"murvex-net-down"};
    // Cached copies of the list and channel 1 only. Both must stay as they are.
    WriteFileBytes(program.path() / "xml/channel.xml", ReadFileBytes(kCatalogue / "channel.xml"));
    WriteFileBytes(program.path() / "xml/1.xml", ReadFileBytes(kCatalogue / "1.xml"));

    PageFetcherTransport transport;
    ServerClient server(transport);
    navtest::RecordingServices services;
    NavActivity activity;
    navtest::FakeTree tree;
    {
        CatalogueUpdater updater(program.dir(), server, services, activity);
        ASSERT_TRUE(updater.Start());
        ASSERT_TRUE(navtest::Eventually([&] { return !activity.updatingList; }));
        updater.OnTimer(tree);
    }
    EXPECT_EQ(ReadFileBytes(program.path() / "xml/1.xml"), ReadFileBytes(kCatalogue / "1.xml"));
    // The tree is still built from the cached list.
    EXPECT_EQ(tree.ChildTexts(0).size(), 2u);
    EXPECT_EQ(services.Calls("status").back(), navtext::kUpdateFailed);

    // The error report fails too, yet the user is still thanked.
    ReportVideoError(server, services, "http://v.youku.com/v_show/id_1.html");
    EXPECT_EQ(services.Calls("message"), std::vector<std::string>{navtext::kErrorReported});
    platform::SetProxyServer("");
}

}  // namespace
