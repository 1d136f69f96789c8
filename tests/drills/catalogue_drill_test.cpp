// "更新列表" while the service's server misbehaves on the channel list or on one channel:
// the update must end with "更新失败", and every cached file must be the old copy or the
// new one, byte for byte.
#include "drillsim.h"
#include "filewatch.h"
#include "nav/navpane.h"
#include "nav/navtexts.h"
#include "nav/programfolders.h"
#include "nav/serveraddress.h"
#include "navfakes.h"
#include "platform/paths.h"
#include "platform/proxy.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <tuple>

namespace {

using drill::Fault;
using murvex::test::ReadFileBytes;
using murvex::test::WriteFileBytes;

const std::string kServer = "www.lumio.cn";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

// Two channels, cid 1 and 2, named prefix + cid. The prefix shows in the tree text, e.g.
// "Old1(2)", so the test can tell which list the tree was built from.
std::string ChannelList(const std::string& prefix) {
    return kDeclaration + "<list><channel cid=\"1\" name=\"" + prefix + "1\"/><channel cid=\"2\" name=\"" + prefix +
           "2\"/></list>";
}
// A channel file with albums albums of one video each.
std::string ChannelFile(int albums) {
    std::string text = kDeclaration + "<channel>";
    for (int i = 0; i < albums; ++i)
        text += "<album name=\"A" + std::to_string(i) + "\" url=\"http://a/" + std::to_string(i) +
                "\" pic=\"\"><video name=\"V\" url=\"http://a/v\" pic=\"\"/></album>";
    return text + "</channel>";
}

// The cached copies before the update and the ones the server sends now.
struct Copies {
    // One text per cached file: the channel list and the files of channels 1 and 2.
    std::string list, one, two;
};
// Old and new copies differ in every file (names Old/New, album counts 1/3 against 2/4), so the
// bytes alone tell which copy a file holds.
const Copies kOld{ChannelList("Old"), ChannelFile(1), ChannelFile(3)};
const Copies kNew{ChannelList("New"), ChannelFile(2), ChannelFile(4)};

std::string Target(const std::string& address) { return address.substr(std::string("http://").size() + kServer.size()); }

// Which of the server's addresses gets the fault; the other addresses still answer with the new
// copies.
enum class Faulted { ChannelList, SecondChannel };

// Parameterised on every fault crossed with both faulted addresses.
class CatalogueDrill : public ::testing::TestWithParam<std::tuple<Fault, Faulted>> {
protected:
    // The proxy sends every fetch to the simulator. The old copies are written before any route
    // exists, and each route serves the new copy until ApplyFault overrides one.
    void SetUp() override {
        platform::SetProxyServer(sim.proxy());
        WriteFileBytes(Native(ChannelListPath(program.dir())), kOld.list);
        WriteFileBytes(Native(ChannelFilePath(program.dir(), "1")), kOld.one);
        WriteFileBytes(Native(ChannelFilePath(program.dir(), "2")), kOld.two);
        sim.AddRoute(kServer, Target(serveraddress::ChannelList()), kNew.list);
        sim.AddRoute(kServer, Target(serveraddress::Channel("1")), kNew.one);
        sim.AddRoute(kServer, Target(serveraddress::Channel("2")), kNew.two);
    }
    // Clears the proxy so later tests do not route through a simulator that is gone.
    void TearDown() override { platform::SetProxyServer(""); }
    static std::filesystem::path Native(const std::string& path) { return platform::NativePath(path); }

    murvex::test::SiteSim sim;
    // Built after sim and alive for the whole test, so a stall gives up within about two seconds.
    // Its destructor restores the program's default limits.
    drill::ShortFetchLimits limits;
    murvex::test::TempDir program{"murvex-drill-catalogue"};
    navtest::RecordingServices services;
};

TEST_P(CatalogueDrill, EndsDoneWithEachFileOldOrNew) {
    // The fault is applied after SetUp, so it overrides the route SetUp gave that target.
    const auto [fault, faulted] = GetParam();
    const std::string faultedAddress =
        faulted == Faulted::ChannelList ? serveraddress::ChannelList() : serveraddress::Channel("2");
    drill::ApplyFault(sim, kServer, Target(faultedAddress), fault);

    // A faulted answer replaces no file: its old copy stays, and the tree shows it.
    Copies expected = kNew;
    // The tree's expected child texts: the list's channel names, each with the album count of the
    // channel file on disk.
    std::vector<std::string> channels;
    if (faulted == Faulted::ChannelList) {
        // With the list faulted, channel files 1 and 2 still get their new copies, so the counts
        // are the new ones, 2 and 4.
        expected.list = kOld.list;
        channels = {"Old1(2)", "Old2(4)"};
    } else {
        // Channel 2 keeps its old three-album file, so its count is 3 while the names come from
        // the new list.
        expected.two = kOld.two;
        channels = {"New1(2)", "New2(3)"};
    }

    // Each path maps to its old copy and the bytes it must hold at the end.
    const std::map<std::filesystem::path, std::pair<std::string, std::string>> files = {
        {Native(ChannelListPath(program.dir())), {kOld.list, expected.list}},
        {Native(ChannelFilePath(program.dir(), "1")), {kOld.one, expected.one}},
        {Native(ChannelFilePath(program.dir(), "2")), {kOld.two, expected.two}},
    };
    std::vector<std::filesystem::path> watched;
    for (const auto& [path, copies] : files) watched.push_back(path);

    navtest::FakeTree tree;
    // Starts reading at once, before the pane exists, so the old copies are seen as well.
    drill::FileWatch watch(watched);
    {
        // Scoped so that the pane is gone, and its writes with it, before the watch takes its
        // final reading.
        NavPane pane(program.dir(), services);
        ASSERT_TRUE(pane.Catalogue().Start());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The fake services only record that a timer runs, so the test drives OnTimer itself every
        // 100 ms until the update stops its timer or 20 s pass.
        while (services.TimerRunning(NavTimer::ChannelList) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pane.Catalogue().OnTimer(tree);
        }
        ASSERT_FALSE(services.TimerRunning(NavTimer::ChannelList)) << "the update never ended";
    }
    watch.Stop();

    // Only the last call counts: the status must end on the failure text even though other files
    // were updated.
    EXPECT_EQ(services.Calls("status").back(), navtext::kUpdateFailed);
    EXPECT_EQ(services.Calls("busy").back(), "hide");
    // Child 0's texts must match the channels worked out above.
    EXPECT_EQ(tree.ChildTexts(0), channels);
    for (const auto& [path, copies] : files) {
        // Each file ends as the expected copy, byte for byte.
        EXPECT_EQ(ReadFileBytes(path), copies.second) << path;
        // Every content the watch met must be one of the two whole copies; anything else means a
        // reader could see a half-written file.
        for (const std::string& seen : watch.Seen(path))
            EXPECT_TRUE(seen == copies.first || seen == copies.second) << path << " held: " << seen.substr(0, 80);
    }
}

// Five faults times two addresses gives ten cases.
INSTANTIATE_TEST_SUITE_P(EveryFault, CatalogueDrill,
                         ::testing::Combine(::testing::ValuesIn(drill::kEveryFault),
                                            ::testing::Values(Faulted::ChannelList, Faulted::SecondChannel)),
                         [](const auto& param) {
                             // Names such as "StallList" or "HugeChannel".
                             return drill::FaultName(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) == Faulted::ChannelList ? "List" : "Channel");
                         });

}  // namespace
