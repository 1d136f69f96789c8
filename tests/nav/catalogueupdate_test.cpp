/*
 * Tests CatalogueUpdater, which Start hands to a worker thread that fetches the channel list and
 * then each channel through ServerClient, stores every body under program/xml, and holds
 * NavActivity::updatingList true until it ends. The tree is rebuilt only when OnTimer runs after
 * the worker has ended. A FakeTransport serves the fixture bodies, a Gate holds the worker inside
 * a chosen request, and AwaitEnd polls updatingList. Every test follows the same order: Start,
 * wait for the end, then OnTimer, Stop or destruction.
 */
#include "nav/catalogueupdate.h"

#include "nav/navactivity.h"
#include "nav/navtexts.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "navfakes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

// The same fixtures the catalogue test builds from, read once as bytes to serve and to compare
// with what gets stored.
const fs::path kFixtures = fs::path(MURVEX_FIXTURE_DIR) / "nav/catalogue";

class CatalogueUpdateTest : public ::testing::Test {
protected:
    CatalogueUpdateTest() {
        fs::create_directories(programPath / "xml");
        for (const char* name : {"channel.xml", "1.xml", "2.xml"})
            bodies[name] = ReadFileBytes(kFixtures / name);
    }
    // The server of the fixtures: the channel list (with a hostile id) and channels 1 and 2.
    void ServeCatalogue() {
        transport.SetBody(serveraddress::ChannelList(), bodies["channel.xml"]);
        transport.SetBody(serveraddress::Channel("1"), bodies["1.xml"]);
        transport.SetBody(serveraddress::Channel("2"), bodies["2.xml"]);
        // Served so that a followed id would get a body to write; the tests then check that it was
        // never requested and that no root/evil.xml appeared.
        transport.SetBody(serveraddress::Channel("../../evil"), "<c><album name=\"x\"/></c>");
    }
    std::string Stored(const char* name) const { return ReadFileBytes(programPath / "xml" / name); }
    // False if Eventually gives up before the worker clears updatingList.
    bool AwaitEnd() {
        return navtest::Eventually([&] { return !activity.updatingList; });
    }

    TempDir root{"murvex-update"};
    const fs::path programPath = root.path() / "program";
    std::map<std::string, std::string> bodies;
    navtest::FakeTransport transport;
    navtest::RecordingServices services;
    navtest::FakeTree tree;
    NavActivity activity;
    ServerClient server{transport};
    // Declared last, so it is built after the server, services and activity it takes by reference
    // and destroyed first, joining its worker before those go away.
    std::unique_ptr<CatalogueUpdater> updater =
        std::make_unique<CatalogueUpdater>(programPath.string() + "/", server, services, activity);
};

TEST_F(CatalogueUpdateTest, StoresEveryListAndRebuildsTheTreeOnceTheDownloadHasEnded) {
    ServeCatalogue();
    ASSERT_TRUE(updater->Start());
    EXPECT_TRUE(services.TimerRunning(NavTimer::ChannelList));
    ASSERT_TRUE(AwaitEnd());
    updater->Stop();  // the worker's last calls are in

    EXPECT_EQ(transport.Requests(),
              (std::vector<std::string>{serveraddress::ChannelList(), serveraddress::Channel("1"),
                                        serveraddress::Channel("2")}));
    EXPECT_EQ(Stored("channel.xml"), bodies["channel.xml"]);
    EXPECT_EQ(Stored("1.xml"), bodies["1.xml"]);
    EXPECT_EQ(Stored("2.xml"), bodies["2.xml"]);
    // From program/xml/, "../../evil" would resolve to root/evil.xml.
    EXPECT_FALSE(fs::exists(root.path() / "evil.xml"));
    EXPECT_FALSE(fs::exists(programPath / "xml/.xml"));  // channels without an id are skipped
    // Timer 3 is started at 2000 ms before the status text; the busy animation hides at the end
    // because no search is running.
    EXPECT_EQ(services.Calls(),
              (std::vector<std::string>{"starttimer:3/2000", std::string("status:") + navtext::kUpdatingList,
                                        "busy:show", "busy:hide"}));

    // The rebuild waits for this call: it builds two channel nodes from the stored files, reports
    // kUpdateDone and stops the timer.
    updater->OnTimer(tree);
    EXPECT_EQ(tree.ChildTexts(0).size(), 2u);
    EXPECT_EQ(services.Calls("status").back(), navtext::kUpdateDone);
    EXPECT_FALSE(services.TimerRunning(NavTimer::ChannelList));
}

TEST_F(CatalogueUpdateTest, ASecondUpdateWhileOneRunsIsIgnoredAndTheTreeWaits) {
    ServeCatalogue();
    navtest::Gate gate;
    transport.OnRequest([&](const std::string& address) {
        if (address == serveraddress::ChannelList()) gate.Wait();
    });
    ASSERT_TRUE(updater->Start());
    // The worker is now blocked inside the channel-list request.
    ASSERT_TRUE(gate.AwaitWaiter());

    EXPECT_FALSE(updater->Start());
    updater->OnTimer(tree);  // still downloading: nothing
    EXPECT_EQ(tree.Clears(), 0);
    EXPECT_TRUE(services.TimerRunning(NavTimer::ChannelList));

    gate.Open();
    ASSERT_TRUE(AwaitEnd());
    updater->OnTimer(tree);
    EXPECT_EQ(tree.Clears(), 1);
    // A single starttimer shows that the refused second Start did not start the timer again.
    EXPECT_EQ(services.Calls("starttimer").size(), 1u);
    updater->Stop();
    EXPECT_EQ(transport.Requests().size(), 3u);  // one list, two channels
    EXPECT_EQ(Stored("1.xml"), bodies["1.xml"]);
}

// With no bodies set, every request fails; the stored files stay as they were, and OnTimer still
// rebuilds the tree from them while reporting kUpdateFailed.
TEST_F(CatalogueUpdateTest, AnUnreachableServerLeavesTheCachedCatalogue) {
    for (const char* name : {"channel.xml", "1.xml", "2.xml"})
        WriteFileBytes(programPath / "xml" / name, bodies[name]);
    ASSERT_TRUE(updater->Start());
    ASSERT_TRUE(AwaitEnd());
    updater->OnTimer(tree);

    EXPECT_EQ(Stored("1.xml"), bodies["1.xml"]);
    EXPECT_EQ(tree.ChildTexts(0).size(), 2u);
    EXPECT_EQ(services.Calls("status").back(), navtext::kUpdateFailed);
}

TEST_F(CatalogueUpdateTest, TheBusyAnimationStaysWhileASearchRuns) {
    // A running search keeps the animation shown: "show" is recorded with no "hide" after it.
    activity.searchThreads = 1;
    ASSERT_TRUE(updater->Start());
    ASSERT_TRUE(AwaitEnd());
    updater->Stop();
    EXPECT_EQ(services.Calls("busy"), std::vector<std::string>{"show"});
}

TEST_F(CatalogueUpdateTest, ClosingDuringADownloadAbandonsTheRemainingChannels) {
    ServeCatalogue();
    navtest::Gate gate;
    transport.OnRequest([&](const std::string& address) {
        if (address == serveraddress::Channel("1")) gate.Wait();
    });
    ASSERT_TRUE(updater->Start());
    ASSERT_TRUE(gate.AwaitWaiter());
    // The opener has to run on its own thread because reset() blocks this one until the worker
    // returns, and the worker waits on the gate; the 50 ms delay lets reset() start waiting first.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    updater.reset();  // waits for the worker, which stops after channel 1
    opener.join();
    EXPECT_EQ(transport.Requests(),
              (std::vector<std::string>{serveraddress::ChannelList(), serveraddress::Channel("1")}));
    EXPECT_FALSE(activity.updatingList);
}

}  // namespace
