// A play while the video's site or the service's server misbehaves: a page that does not
// arrive whole ends in "连接失败" and the failure notice; a play-count report that does
// not arrive counts as "unknown to the server", so the video is still played and added.
#include "drillsim.h"
#include "nav/navtexts.h"
#include "nav/playrequest.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "nav/servertransport.h"
#include "navfakes.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "sites/resolveplay.h"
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
PlayTarget VideoFromSearch() {
    PlayTarget target;
    target.record = {1, "11", "1", kPage, "http://g1.ykimg.com/1.jpg", "Show", "video"};
    target.fromSearchTree = true;
    target.search = {"\xB9\xA6\xB7\xF2", kSourceYouku, kTypeVideos, 1};
    return target;
}

enum class Faulted { VideoPage, PlayCount };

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
    const PlayTarget target = VideoFromSearch();
    const std::string playCount = serveraddress::PlayCount(target.record.url, target.record.name);
    sim.AddRoute(kServer, Target(playCount), "12345");  // known to the server when it answers
    if (faulted == Faulted::VideoPage)
        drill::ApplyFault(sim, kPageHost, kPageTarget, fault);
    else
        drill::ApplyFault(sim, kServer, Target(playCount), fault);

    Play(target);

    const std::vector<std::string> tabs = services.Calls("tab");
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(tabs[0], navtext::kOpening);
    EXPECT_EQ(tabs[1], navtext::kPlaying + target.record.name);
    const std::vector<std::string> player = services.Calls("player");
    ASSERT_EQ(player.size(), 1u);
    if (faulted == Faulted::VideoPage) {
        EXPECT_EQ(tabs.back(), navtext::kConnectFailed);
        EXPECT_EQ(player[0], MakeResUrl(145, "errorurl=" + kPage));
        // Nothing was resolved, so nothing is reported.
        EXPECT_EQ(sim.RequestLines(), std::vector<std::string>{RequestLine(kPage)});
    } else {
        EXPECT_EQ(tabs.size(), 2u);
        EXPECT_EQ(player[0].rfind(MakeResUrl(149, ""), 0), 0u) << player[0];
        const std::string addVideo = serveraddress::AddVideo(target.record.name, target.record.url, target.record.pic, 0);
        EXPECT_EQ(sim.RequestLines(),
                  (std::vector<std::string>{RequestLine(kPage), RequestLine(playCount), RequestLine(addVideo)}));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFault, PlayDrill,
                         ::testing::Combine(::testing::ValuesIn(drill::kEveryFault),
                                            ::testing::Values(Faulted::VideoPage, Faulted::PlayCount)),
                         [](const auto& param) {
                             return drill::FaultName(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) == Faulted::VideoPage ? "Page" : "PlayCount");
                         });

}  // namespace
