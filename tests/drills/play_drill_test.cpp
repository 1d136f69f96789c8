// A play while the video's site or the service's server misbehaves: a page that does not
// arrive whole ends in "连接失败" and the failure notice; a play-count report that does
// not arrive counts as "unknown to the server", so the video is still played and added;
// an album addition without an answer still adds the album's videos.
#include "drillsim.h"
#include "nav/navtexts.h"
#include "nav/playrequest.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "nav/servertransport.h"
#include "navfakes.h"
#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "sites/resolveplay.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using drill::Fault;

const std::string kServer = "www.lumio.cn";
const std::string kPageHost = "v.youku.com";
const std::string kPageTarget = "/v_show/id_XNDE0MD00.html";
const std::string kPage = "http://" + kPageHost + kPageTarget;

std::string Target(const std::string& address) { return address.substr(std::string("http://").size() + kServer.size()); }
std::string RequestLine(const std::string& address) { return "GET " + address + " HTTP/1.1"; }

// A video of a video search, as a double click hands it over.
PlayTarget VideoFromSearch(const char* type) {
    PlayTarget target;
    target.record = {1, "1", "1", kPage, "http://g1.ykimg.com/1.jpg", "Show", "video"};
    target.fromSearchTree = true;
    target.search = {"\xB9\xA6\xB7\xF2", kSourceYouku, type, 1};
    return target;
}

// The album search's result file the played video came from: its album with two videos.
const std::string kAlbumUrl = "http://www.youku.com/playlist_show/id_1.html";
const std::string kOtherUrl = "http://v.youku.com/v_show/id_2.html";
const std::string kResultFile = "<?xml version=\"1.0\" encoding=\"gb2312\"?><root complete=\"1\">\r\n"
                                "<album aid=\"1\" url=\"" + kAlbumUrl + "\" pic=\"p\" name=\"Album\">\r\n"
                                "<video vid=\"1\" url=\"" + kPage + "\" pic=\"http://g1.ykimg.com/1.jpg\" name=\"Show\"/>\r\n"
                                "<video vid=\"2\" url=\"" + kOtherUrl + "\" pic=\"q\" name=\"Two\"/>\r\n"
                                "</album>\r\n</root>\r\n";

// Which request misbehaves: the video's page, the play-count report (the video of a video
// search), or the album addition (the video of an album search, unknown to the server).
enum class Faulted { VideoPage, PlayCount, AlbumAddition };

std::string FaultedName(Faulted faulted) {
    switch (faulted) {
        case Faulted::VideoPage: return "Page";
        case Faulted::PlayCount: return "PlayCount";
        case Faulted::AlbumAddition: return "AlbumAddition";
    }
    return "Unknown";
}

class PlayDrill : public ::testing::TestWithParam<std::tuple<Fault, Faulted>> {
protected:
    void SetUp() override { platform::SetProxyServer(sim.proxy()); }
    void TearDown() override { platform::SetProxyServer(""); }

    // Plays the video, waits for the resolution and lets timer 2 act.
    void Play(const PlayTarget& target) {
        PlayRequester player(program.dir(), server, services, ResolvePlayAddress);
        player.Begin(target);
        player.JoinAll();
        EXPECT_FALSE(player.IsResolving());
        player.OnTimer();
        EXPECT_FALSE(services.TimerRunning(NavTimer::Play));
    }

    murvex::test::SiteSim sim{{std::string(MURVEX_FIXTURE_DIR) + "/sites/youku/routes.txt"}};
    drill::ShortFetchLimits limits;
    murvex::test::TempDir program{"murvex-drill-play"};
    PageFetcherTransport transport;
    ServerClient server{transport};
    navtest::RecordingServices services;
};

TEST_P(PlayDrill, EndsInTheFailureNoticeOrPlaysAndAddsTheVideo) {
    const auto [fault, faulted] = GetParam();
    const PlayTarget target = VideoFromSearch(faulted == Faulted::AlbumAddition ? kTypeAlbums : kTypeVideos);
    const std::string resultPath = ResultFilePath(program.dir(), kSourceYouku, target.search.type, target.search.keyword, 1);
    murvex::test::WriteFileBytes(platform::NativePath(resultPath), kResultFile);
    const std::string playCount = serveraddress::PlayCount(target.record.url, target.record.name);
    const std::string addAlbum = serveraddress::AddAlbum("Album", kAlbumUrl, "p");
    // Known to the server when it answers, except for the album addition's drill.
    sim.AddRoute(kServer, Target(playCount), faulted == Faulted::AlbumAddition ? "0" : "12345");
    sim.AddRoute(kServer, Target(addAlbum), "77");
    if (faulted == Faulted::VideoPage)
        drill::ApplyFault(sim, kPageHost, kPageTarget, fault);
    else
        drill::ApplyFault(sim, kServer, Target(faulted == Faulted::PlayCount ? playCount : addAlbum), fault);

    Play(target);

    const std::vector<std::string> tabs = services.Calls("tab");
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(tabs[0], navtext::kOpening);
    EXPECT_EQ(tabs[1], navtext::kPlaying + target.record.name);
    const std::vector<std::string> player = services.Calls("player");
    ASSERT_EQ(player.size(), 1u);
    std::vector<std::string> expected = {RequestLine(kPage)};
    if (faulted == Faulted::VideoPage) {
        // Nothing was resolved, so nothing is reported.
        EXPECT_EQ(tabs.back(), navtext::kConnectFailed);
        EXPECT_EQ(player[0], MakeResUrl(145, "errorurl=" + kPage));
    } else {
        EXPECT_EQ(tabs.size(), 2u);
        EXPECT_EQ(player[0].rfind(MakeResUrl(149, ""), 0), 0u) << player[0];
        expected.push_back(RequestLine(playCount));
    }
    if (faulted == Faulted::PlayCount) {  // no count is a count of 0: the video is added
        expected.push_back(RequestLine(serveraddress::AddVideo("Show", kPage, target.record.pic, 0)));
    } else if (faulted == Faulted::AlbumAddition) {
        // No good reply (none, or an error page) gives no album id: the videos are added
        // with an empty one, never with the text of an error page.
        const std::string aid;
        expected.push_back(RequestLine(addAlbum));
        expected.push_back(RequestLine(serveraddress::AddAlbumVideo("Show", kPage, target.record.pic, aid)));
        expected.push_back(RequestLine(serveraddress::AddAlbumVideo("Two", kOtherUrl, "q", aid)));
    }
    EXPECT_EQ(sim.RequestLines(), expected);
    EXPECT_EQ(murvex::test::ReadFileBytes(platform::NativePath(resultPath)), kResultFile);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, PlayDrill,
                         ::testing::Combine(::testing::ValuesIn(drill::kEveryFault),
                                            ::testing::Values(Faulted::VideoPage, Faulted::PlayCount, Faulted::AlbumAddition)),
                         [](const auto& param) {
                             return drill::FaultName(std::get<0>(param.param)) +
                                    FaultedName(std::get<1>(param.param));
                         });

}  // namespace
