// The navigation pane's server requests over real sockets, against the site simulator
// playing the service's server through the program's proxy option.
#include "nav/catalogueupdate.h"
#include "nav/contextcommands.h"
#include "nav/navactivity.h"
#include "nav/navtexts.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "nav/servertransport.h"
#include "navfakes.h"
#include "platform/proxy.h"
#include "sites/searchrun.h"
#include "sites/service.h"
#include "support/closedport.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::SiteSim;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

const std::string kHost = "www.lumio.cn";
const fs::path kCatalogue = fs::path(MURVEX_FIXTURE_DIR) / "nav/catalogue";

// The request target of a server address: its path and query.
std::string Target(const std::string& address) {
    return address.substr(std::string("http://").size() + kHost.size());
}

std::string RequestLine(const std::string& address) { return "GET " + address + " HTTP/1.1"; }

class NavServerNetTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetProxyServer(sim.proxy()); }
    void TearDown() override { platform::SetProxyServer(""); }

    SiteSim sim;
    PageFetcherTransport transport;
    ServerClient server{transport};
    navtest::RecordingServices services;
};

TEST_F(NavServerNetTest, RequestsGoOutExactlyAndRepliesAreReadBehindTheLineBreak) {
    const std::string keyword = "a b\xCA\xD3\xC6\xB5";
    const std::string page = "http://v.youku.com/v_show/id_1.html?a=1&b=2";
    sim.AddRoute(kHost, Target(serveraddress::PlayCount(page, "clip")), "5");
    sim.AddRoute(kHost, Target(serveraddress::AddAlbum("F", "u", "p")), "42\n");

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
    fs::create_directories(root.path() / "program/xml");
    for (const char* name : {"channel.xml", "1.xml", "2.xml"}) {
        std::string cid = fs::path(name).stem().string();
        std::string address =
            name == std::string("channel.xml") ? serveraddress::ChannelList() : serveraddress::Channel(cid);
        sim.AddRoute(kHost, Target(address), ReadFileBytes(kCatalogue / name));
    }
    NavActivity activity;
    navtest::FakeTree tree;
    {
        CatalogueUpdater updater((root.path() / "program").string() + "/", server, services, activity);
        ASSERT_TRUE(updater.Start());
        ASSERT_TRUE(navtest::Eventually([&] { return !activity.updatingList; }));
        updater.OnTimer(tree);
    }
    for (const char* name : {"channel.xml", "1.xml", "2.xml"})
        EXPECT_EQ(ReadFileBytes(root.path() / "program/xml" / name), ReadFileBytes(kCatalogue / name))
            << name;
    EXPECT_EQ(sim.RequestLines(), (std::vector<std::string>{RequestLine(serveraddress::ChannelList()),
                                                            RequestLine(serveraddress::Channel("1")),
                                                            RequestLine(serveraddress::Channel("2"))}));
    EXPECT_FALSE(fs::exists(root.path() / "evil.xml"));
    EXPECT_EQ(tree.ChildTexts(0).size(), 2u);
}

TEST(NavServerDownTest, CachedFilesStayAndTheErrorReportStillThanks) {
    murvex::test::ClosedPort closed;
    platform::SetProxyServer("127.0.0.1:" + std::to_string(closed.port()));
    TempDir program{"murvex-net-down"};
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
    EXPECT_EQ(tree.ChildTexts(0).size(), 2u);
    EXPECT_EQ(services.Calls("status").back(), navtext::kUpdateDone);

    ReportVideoError(server, services, "http://v.youku.com/v_show/id_1.html");
    EXPECT_EQ(services.Calls("message"), std::vector<std::string>{navtext::kErrorReported});
    platform::SetProxyServer("");
}

}  // namespace
