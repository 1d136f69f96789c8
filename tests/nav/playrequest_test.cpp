/*
 * Tests PlayRequester, which takes a clicked leaf or a linked page, resolves the page to a player
 * address on a worker thread, and drives captions, a timer and the player through the recording
 * services. The fixture wires it to a ServerClient over a fake transport, a temporary program
 * folder for result files, and a resolve function that tests may replace. Each test calls Begin or
 * PlayPage, waits in Finish, then checks recorded calls and server requests; only OnTimer loads
 * the player. A newer request supersedes an unfinished older one.
 */
#include "nav/playrequest.h"

#include "nav/navtexts.h"
#include "nav/programfolders.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "navfakes.h"
#include "sites/lwbase.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;
using murvex::test::TempDir;

namespace {

const std::string kVideos = kTypeVideos;
const std::string kAlbums = kTypeAlbums;
// kPage is the only page the default resolver maps to kPlayer; any other page resolves to an empty
// string, which is the failure case.
const std::string kPage = "http://v.youku.com/v_show/id_1.html";
const std::string kPlayer = "res:///murvex/149?vid=1";

// Every leaf has item 7 and name clip, so PlayCount(Leaf(x)) gives the expected play-count address
// for page x whatever aid is passed.
TreeItemRecord Leaf(const std::string& url, const std::string& aid = "") {
    TreeItemRecord record;
    record.item = 7;
    record.aid = aid;
    record.url = url;
    record.pic = "http://p/1.jpg";
    record.name = "clip";
    return record;
}

class PlayRequestTest : public ::testing::Test {
protected:
    // Waits until the newest resolution is through and its worker has ended.
    void Finish() {
        // Eventually gives up after its own limit, and ASSERT_TRUE then fails the test instead of
        // joining a worker that may hang.
        ASSERT_TRUE(navtest::Eventually([&] { return !player.IsResolving(); }));
        player.JoinAll();
    }
    // Writes the result file that ResultFilePath names for this search in the program folder, with
    // the gb2312 declaration put in front, so album searches can find the album holding a played
    // video.
    void WriteResults(const SearchQuery& search, const std::string& text) {
        WriteTextFile(ResultFilePath(programDir, search.source, search.type, search.keyword, search.page),
                      "<?xml version=\"1.0\" encoding=\"gb2312\"?>" + text);
    }
    // Only url and name enter the play-count address; aid plays no part.
    std::string PlayCount(const TreeItemRecord& r) const { return serveraddress::PlayCount(r.url, r.name); }

    TempDir program{"murvex-play"};
    const std::string programDir = program.dir();
    navtest::FakeTransport transport;
    navtest::RecordingServices services;
    ServerClient server{transport};
    std::mutex resolveMutex;
    // Tests may reassign resolve; the requester reaches it through the lambda below, so a new
    // function takes effect even though the requester was built first.
    std::function<std::string(const std::string&)> resolve = [](const std::string& page) {
        return page == kPage ? kPlayer : std::string();
    };
    PlayRequester player{programDir, server, services,
                         [this](const std::string& page) { return resolve(page); }};
};

TEST_F(PlayRequestTest, AResolvedLeafPlaysAndIsReported) {
    transport.SetReply(PlayCount(Leaf(kPage)), "\r\n5");
    // The flag is true for a leaf of a search result and false for the channel tree, as the tests
    // below use it; the timer start is recorded at once, before resolution ends.
    player.Begin({Leaf(kPage), true, {"k", "56", kVideos, 1}});
    EXPECT_EQ(services.Calls("starttimer"), std::vector<std::string>{"2/500"});
    Finish();

    // The opening caption comes at the start, and the playing caption with the leaf's name once
    // the address is resolved.
    EXPECT_EQ(services.Calls("tab"),
              (std::vector<std::string>{navtext::kOpening, std::string(navtext::kPlaying) + "clip"}));
    EXPECT_EQ(services.Calls("playerpage").size(), 1u);
    // A play count of 5 behind the page fetcher's line break: the server knows the video.
    EXPECT_EQ(transport.Requests(), std::vector<std::string>{PlayCount(Leaf(kPage))});

    // The first tick navigates to the resolved address and stops the timer.
    player.OnTimer();
    player.OnTimer();  // a tick queued before the timer stopped: the player is not loaded again
    EXPECT_EQ(services.Calls("player"), std::vector<std::string>{kPlayer});
    EXPECT_FALSE(services.TimerRunning(NavTimer::Play));
    EXPECT_EQ(player.OpenedUrl(), kPage);
}

TEST_F(PlayRequestTest, AFailedResolutionShowsTheFailureNoticeAndReportsNothing) {
    // The resolver has no answer for this page, so resolution yields an empty address.
    const std::string unknown = "http://elsewhere/x?a=1";
    player.Begin({Leaf(unknown), true, {"k", "56", kVideos, 1}});
    player.OnTimer();  // may still be resolving: then nothing
    Finish();
    player.OnTimer();

    EXPECT_EQ(services.Calls("tab").back(), navtext::kConnectFailed);
    EXPECT_TRUE(transport.Requests().empty());
    // On failure the timer loads page 145 with the failed address appended raw after errorurl=.
    EXPECT_EQ(services.Calls("player"), std::vector<std::string>{MakeResUrl(145, "errorurl=" + unknown)});
}

TEST_F(PlayRequestTest, AnUnknownVideoOfAVideoSearchIsAddedAlone) {
    player.Begin({Leaf(kPage, "11"), true, {"k", "56", kVideos, 1}});  // no reply: count 0
    Finish();
    // An unanswered play count reads as 0, so the video is unknown and, being from a video search,
    // is added alone with 0 as the last AddVideo argument, not its aid 11.
    EXPECT_EQ(transport.Requests(),
              (std::vector<std::string>{PlayCount(Leaf(kPage)),
                                        serveraddress::AddVideo("clip", kPage, "http://p/1.jpg", 0)}));
}

TEST_F(PlayRequestTest, AnUnknownVideoOfTheChannelTreeAddsNothing) {
    // A count of 0 is unknown too, but a leaf from the channel tree adds nothing.
    transport.SetReply(PlayCount(Leaf(kPage)), "\r\n0");
    player.Begin({Leaf(kPage), false, {"k", "56", kAlbums, 1}});
    Finish();
    EXPECT_EQ(transport.Requests(), std::vector<std::string>{PlayCount(Leaf(kPage))});
}

TEST_F(PlayRequestTest, AnUnknownVideoOfAnAlbumSearchAddsTheAlbumThatHoldsIt) {
    // Two albums share aid 3 (the last Tudou album and the first 56 album); the played video
    // is in the second.
    const SearchQuery search{"k", kSourceAll, kAlbums, 2};
    WriteResults(search,
                 "<root>\r\n<album aid=\"3\" url=\"http://t/a\" pic=\"http://t/a.jpg\" name=\"T\">\r\n"
                 "<video vid=\"1\" url=\"http://t/1\" pic=\"http://t/1.jpg\" name=\"t1\"/>\r\n"
                 "</album>\r\n"
                 "<album aid=\"3\" url=\"http://f/a\" pic=\"http://f/a.jpg\" name=\"F\">\r\n"
                 "<video vid=\"1\" url=\"http://f/1\" pic=\"http://f/1.jpg\" name=\"f1\"/>\r\n"
                 "<video vid=\"2\" url=\"" +
                     kPage +
                     "\" pic=\"http://f/2.jpg\" name=\"clip\"/>\r\n"
                     "</album>\r\n</root>\r\n");
    // The album add answers 42 between line breaks, and that id becomes the aid of each album
    // video added after it.
    transport.SetReply(serveraddress::AddAlbum("F", "http://f/a", "http://f/a.jpg"), "\r\n42\r\n");

    player.Begin({Leaf(kPage, "3"), true, search});
    Finish();
    // After the play count and the album come all of F's videos in file order, the unplayed f1
    // included.
    EXPECT_EQ(transport.Requests(),
              (std::vector<std::string>{
                  PlayCount(Leaf(kPage)), serveraddress::AddAlbum("F", "http://f/a", "http://f/a.jpg"),
                  serveraddress::AddAlbumVideo("f1", "http://f/1", "http://f/1.jpg", "42"),
                  serveraddress::AddAlbumVideo("clip", kPage, "http://f/2.jpg", "42")}));
}

TEST_F(PlayRequestTest, AlbumAdditionsFollowTheSearchOfTheClickNotALaterOne) {
    // The click came from page 1; the result file of that page is read even though the
    // snapshot is all the thread sees.
    const SearchQuery search{"k", "56", kAlbums, 1};
    WriteResults(search,
                 "<root>\r\n<album aid=\"1\" url=\"http://f/a\" pic=\"\" name=\"F\"/>\r\n</root>\r\n");
    player.Begin({Leaf(kPage, "1"), true, search});
    Finish();
    // Album F lists no videos, so only the album is added, and its empty pic stays empty in the
    // address.
    EXPECT_EQ(
        transport.Requests(),
        (std::vector<std::string>{PlayCount(Leaf(kPage)), serveraddress::AddAlbum("F", "http://f/a", "")}));

    // No result file, or no album with the aid: nothing is added.
    player.Begin({Leaf(kPage, "9"), true, search});
    Finish();
    // A query with another keyword points at a result file that was never written.
    player.Begin({Leaf(kPage, "1"), true, {"other", "56", kAlbums, 1}});
    Finish();
    EXPECT_EQ(transport.Requests().size(), 4u);  // two more play counts only
}

TEST_F(PlayRequestTest, TheLaterOfTwoOverlappingPlaysWins) {
    const std::string slowPage = "http://v.youku.com/v_show/id_slow.html";
    navtest::Gate gate;
    // The slow page blocks its worker on the gate, so the second Begin arrives while the first
    // resolution is still open.
    resolve = [&](const std::string& page) {
        if (page == slowPage) {
            gate.Wait();
            return std::string("res:///murvex/149?vid=slow");
        }
        return page == kPage ? kPlayer : std::string();
    };
    // Both counts are nonzero so no video would be added; only the requests sent tell which play
    // was shown.
    transport.SetReply(serveraddress::PlayCount(slowPage, "clip"), "\r\n1");
    transport.SetReply(PlayCount(Leaf(kPage)), "\r\n1");

    player.Begin({Leaf(slowPage), true, {}});
    ASSERT_TRUE(gate.AwaitWaiter());
    player.Begin({Leaf(kPage), true, {}});
    ASSERT_TRUE(navtest::Eventually([&] { return !player.IsResolving(); }));
    gate.Open();  // the first one answers late
    // JoinAll waits for the late worker as well; its answer must not replace the newer address or
    // caption.
    player.JoinAll();

    EXPECT_FALSE(player.IsResolving());
    EXPECT_EQ(player.PlayAddress(), kPlayer);
    EXPECT_EQ(player.OpenedUrl(), kPage);
    player.OnTimer();
    EXPECT_EQ(services.Calls("player"), std::vector<std::string>{kPlayer});
    EXPECT_EQ(services.Calls("tab").back(), std::string(navtext::kPlaying) + "clip");
    // The superseded play was never shown, so it is not counted.
    EXPECT_EQ(transport.Requests(), std::vector<std::string>{PlayCount(Leaf(kPage))});
}

// A link from a web page takes the same flow as a leaf: captions, worker, timer 2, and
// page 145 on a failure; it is reported by its address only and never added.
TEST_F(PlayRequestTest, ALinkPlaysThroughTheSameFlowAndIsReportedByItsAddress) {
    // Each case gets its own services, transport and requester so one case's calls cannot show up
    // in the other; only resolve is shared with the fixture.
    const struct {
        const char* what;
        std::string page;
        std::string player;       // where timer 2 navigates
        std::string lastCaption;
        std::vector<std::string> requests;
    } cases[] = {
        {"resolved", kPage, kPlayer, std::string(navtext::kPlaying) + "Title", {serveraddress::LinkPlayCount(kPage)}},
        {"no site takes it", "http://v.youku.com/gone", MakeResUrl(145, "errorurl=http://v.youku.com/gone"),
         navtext::kConnectFailed, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        navtest::RecordingServices calls;
        navtest::FakeTransport wire;
        ServerClient client{wire};
        PlayRequester requester{programDir, client, calls, resolve};
        // The title takes the place of the leaf name in the playing caption.
        requester.PlayPage(c.page, "Title");
        EXPECT_EQ(calls.Calls("starttimer"), std::vector<std::string>{"2/500"});
        ASSERT_TRUE(navtest::Eventually([&] { return !requester.IsResolving(); }));
        requester.JoinAll();
        requester.OnTimer();

        EXPECT_EQ(calls.Calls("playerpage").size(), 1u);
        ASSERT_FALSE(calls.Calls("tab").empty());
        EXPECT_EQ(calls.Calls("tab").front(), navtext::kOpening);
        EXPECT_EQ(calls.Calls("tab").back(), c.lastCaption);
        EXPECT_EQ(calls.Calls("player"), std::vector<std::string>{c.player});
        // A resolved link is counted with LinkPlayCount, which carries no name; a failed one sends
        // nothing.
        EXPECT_EQ(wire.Requests(), c.requests);
    }
}

TEST_F(PlayRequestTest, ALinkAndADoubleClickShareOneGeneration) {
    const std::string slowPage = "http://v.youku.com/v_show/id_slow.html";
    navtest::Gate gate;
    resolve = [&](const std::string& page) {
        if (page == slowPage) {
            gate.Wait();
            return std::string("res:///murvex/149?vid=slow");
        }
        return page == kPage ? kPlayer : std::string();
    };
    player.Begin({Leaf(slowPage), true, {}});
    ASSERT_TRUE(gate.AwaitWaiter());
    player.PlayPage(kPage, "Linked");  // the link comes later and wins
    ASSERT_TRUE(navtest::Eventually([&] { return !player.IsResolving(); }));
    gate.Open();
    player.JoinAll();
    player.OnTimer();
    EXPECT_EQ(services.Calls("player"), std::vector<std::string>{kPlayer});
    EXPECT_EQ(services.Calls("tab").back(), std::string(navtext::kPlaying) + "Linked");
    // Only the link's count goes out: the double-clicked leaf was superseded before it showed, and
    // a link never adds videos.
    EXPECT_EQ(transport.Requests(), std::vector<std::string>{serveraddress::LinkPlayCount(kPage)});
}

TEST(PlayPreview, EncodesThePictureAndTheNameSoThatNoCharacterCutsTheQuery) {
    // Each name maps to its exact encoded form: a space becomes a plus, and characters such as &,
    // # and = become percent escapes, so none can end a query field early.
    const std::pair<std::string, std::string> names[] = {
        {"a b", "a+b"},
        {"Tom & Jerry", "Tom+%26+Jerry"},
        {"#1=x", "%231%3Dx"},
        {"\xB9\xA6\xB7\xF2", "%E5%8A%9F%E5%A4%AB"},  // GBK in the tree, UTF-8 in the address
    };
    for (const auto& [name, encoded] : names) {
        TreeItemRecord record = Leaf(kPage);
        record.name = name;
        // The picture address is encoded too, dots included, and comes before the name.
        EXPECT_EQ(PreviewAddress(record), MakeResUrl(145, "pic=http%3A%2F%2Fp%2F1%2Ejpg&name=" + encoded)) << name;
    }
}

}  // namespace
