// Closing the navigation pane while a search, a catalogue update and a play all wait for
// servers that hold their answers, with the program's own fetch limits: closing must not
// wait for them, and nothing it cut short may pass for finished.
#include "drillsim.h"
#include "nav/navpane.h"
#include "nav/navtexts.h"
#include "nav/programfolders.h"
#include "nav/serveraddress.h"
#include "navfakes.h"
#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
using murvex::test::ReadFileBytes;

const std::string kKeyword = "\xB9\xA6\xB7\xF2";  // 功夫
constexpr int kHoldMs = 60000;

class CloseDrill : public ::testing::Test {
protected:
    void SetUp() override {
        RestoreDefaultFetchLimits();
        platform::SetProxyServer(sim.proxy());
    }
    void TearDown() override { platform::SetProxyServer(""); }
    bool Received(const std::string& address) {
        return navtest::Eventually([&] {
            const auto lines = sim.RequestLines();
            return std::find(lines.begin(), lines.end(), "GET " + address + " HTTP/1.1") != lines.end();
        });
    }

    murvex::test::SiteSim sim{drill::SiteRouteFiles()};
    murvex::test::TempDir program{"murvex-drill-close"};
    navtest::RecordingServices services;
};

TEST_F(CloseDrill, ClosingDoesNotWaitForHeldServers) {
    const std::string search = "http://so.youku.com/search_playlist/q_%E5%8A%9F%E5%A4%AB_orderby_1_page_1.html";
    const std::string page = "http://v.youku.com/v_show/id_XNDE0MD00.html";
    sim.SetDelay("so.youku.com", search.substr(19), kHoldMs);
    sim.SetDelay("v.youku.com", page.substr(18), kHoldMs);
    sim.SetDelay("www.lumio.cn", serveraddress::ChannelList().substr(19), kHoldMs);
    const std::string oldList = "<?xml version=\"1.0\" encoding=\"gb2312\"?><list/>";
    murvex::test::WriteFileBytes(platform::NativePath(ChannelListPath(program.dir())), oldList);

    navtest::FakeTree tree;
    auto pane = std::make_unique<NavPane>(program.dir(), services);
    ASSERT_TRUE(pane->Catalogue().Start());
    ASSERT_TRUE(pane->Search().Search({kKeyword, kSourceAll, kTypeAlbums}, tree));
    TreeItemRecord record;
    record.url = page;
    record.name = "Show";
    pane->Play(record, false);
    ASSERT_TRUE(Received(search));
    ASSERT_TRUE(Received(page));
    ASSERT_TRUE(Received(serveraddress::ChannelList()));

    const auto start = Clock::now();
    pane.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));  // each held fetch waited 60 s before

    // The page was cut short: written with what it has, not marked finished, so the next
    // search for it asks the sites again. The old channel list stays; the play failed.
    const std::string result =
        ReadFileBytes(platform::NativePath(ResultFilePath(program.dir(), kSourceAll, kTypeAlbums, kKeyword, 1)));
    EXPECT_NE(result.find("<root"), std::string::npos);
    EXPECT_EQ(result.find("complete="), std::string::npos);
    EXPECT_EQ(ReadFileBytes(platform::NativePath(ChannelListPath(program.dir()))), oldList);
    EXPECT_EQ(services.Calls("tab").back(), navtext::kConnectFailed);
}

}  // namespace
