/*
 * Tests the addresses ServerClient sends and the context commands built on it. Each serveraddress
 * function is compared with its full expected string, ServerClient is checked on how it reads
 * replies from a FakeTransport, and the context commands are checked through the calls
 * RecordingServices records. A FakeTransport with no reply set answers nothing, which stands for a
 * server that is down.
 */
#include "nav/serveraddress.h"

#include "nav/contextcommands.h"
#include "nav/navtexts.h"
#include "nav/serverclient.h"
#include "navfakes.h"
#include "player/externalplayer.h"
#include "sites/searchrun.h"
#include "sites/service.h"

#include <gtest/gtest.h>

namespace {

const std::string kBase = kServiceBaseAddress;
// Every api request starts from this base with a fixed version parameter; the plain pages hang off
// kBase directly.
const std::string kApi = kBase + "api.php?version=20081123";
const std::string kShow = "http://v.youku.com/v_show/id_X1.html?a=1&b=2";  // '&' in an address
// Letters and digits stay; every other character, dots and underscores included, becomes an
// uppercase percent escape.
const std::string kShowEncoded = "http%3A%2F%2Fv%2Eyouku%2Ecom%2Fv%5Fshow%2Fid%5FX1%2Ehtml%3Fa%3D1%26b%3D2";

TEST(ServerAddress, EveryRequestHasItsExactAddressAndEncoding) {
    // The space becomes a plus and each high byte is escaped as it stands, with no conversion
    // between encodings.
    const std::string keyword = "a b\xCA\xD3\xC6\xB5";  // "a b视频"
    struct Row {
        std::string actual, expected;
    } rows[] = {
        {serveraddress::KeywordReport(keyword, kSourceAll),
         kApi + "&action=keyword&script=add&keyword=a+b%CA%D3%C6%B5&source=%C8%AB%B2%BF"},
        {serveraddress::PlayCount(kShow, "n-1"),
         kApi + "&action=video&script=updatevcount&url=" + kShowEncoded + "&keyword=n%2D1"},
        {serveraddress::LinkPlayCount(kShow), kApi + "&action=video&script=updatevcount&url=" + kShowEncoded},
        {serveraddress::AddVideo("n", kShow, "p.jpg", 0),
         kApi + "&action=video&script=add&name=n&url=" + kShowEncoded + "&pic=p%2Ejpg&aid=0"},
        {serveraddress::AddAlbum("al bum", "u", "p"),
         kApi + "&action=album&script=add&name=al+bum&url=u&pic=p"},
        {serveraddress::AddAlbumVideo("n", "u", "p", "77"),
         kApi + "&action=video&script=add&name=n&url=u&pic=p&aid=77"},
        {serveraddress::ErrorReport(kShow), kApi + "&action=error&script=video&url=" + kShow},
        {serveraddress::ChannelList(), kBase + "xml.php?channel=list"},
        {serveraddress::Channel("12"), kBase + "xml.php?cid=12"},
        {serveraddress::Advertisement(3), kBase + "ad.php?type=3"},
        {serveraddress::Advertisement(1), kBase + "ad.php?type=1"},
        {serveraddress::Notice(), kBase + "gonggao.php"},
        {serveraddress::VideoDownloadPage(kShow), kBase + "flvdown.php?url=" + kShowEncoded},
        {serveraddress::HomePage(), kBase},
        {serveraddress::ForumPage(), kServiceForumAddress},
    };
    // Of the rows carrying kShow, only ErrorReport puts the address in unencoded.
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected);
}

TEST(ServerClient, RepliesAreReadAfterTheLeadingLineBreak) {
    navtest::FakeTransport transport;
    ServerClient server(transport);
    // Each reply begins with a line break; ReportPlay reads the number after it, and AddAlbum the
    // text after it without the trailing CRLF.
    transport.SetReply(serveraddress::PlayCount("u", "n"), "\r\n5");
    transport.SetReply(serveraddress::AddAlbum("n", "u", "p"), "\r\n123\r\n");
    transport.SetReply(serveraddress::Advertisement(3), "\r\n<html/>");

    EXPECT_EQ(server.ReportPlay("u", "n"), 5);
    EXPECT_EQ(server.ReportPlay("unknown", "n"), 0);  // no answer counts as 0
    EXPECT_EQ(server.AddAlbum("n", "u", "p"), "123");
    // An album add with no reply yields an empty id.
    EXPECT_EQ(server.AddAlbum("x", "u", "p"), "");
    EXPECT_TRUE(server.HasAdvertisement(3));
    // Type 3 has a reply set and type 1 has none.
    EXPECT_FALSE(server.HasAdvertisement(1));
}

TEST(ContextCommands, ErrorReportGoesOutRawAndTheThanksFollowEvenWithoutServer) {
    navtest::FakeTransport transport;  // answers nothing: the server is down
    navtest::RecordingServices services;
    ServerClient server(transport);

    // The request goes out even though nothing answers it, and the thank-you message is shown all
    // the same.
    ReportVideoError(server, services, kShow);
    EXPECT_EQ(transport.Requests(),
              std::vector<std::string>{kApi + "&action=error&script=video&url=" + kShow});
    EXPECT_EQ(services.Calls(), std::vector<std::string>{std::string("message:") + navtext::kErrorReported});
}

TEST(ContextCommands, DownloadOpensTheEncodedDownloadPage) {
    navtest::RecordingServices services;
    OpenVideoDownload(services, kShow);
    EXPECT_EQ(services.Calls("open"), std::vector<std::string>{kBase + "flvdown.php?url=" + kShowEncoded});
}

TEST(ContextCommands, PlayOutsideHandsOverTheAddressAndSaysWhatToInstallWhenItFails) {
    struct Row {
        bool starts;
        std::vector<std::string> calls;
    } rows[] = {
        {true, {}},
        {false, {"message:" + ExternalPlayerFailureText()}},
    };
    for (const Row& row : rows) {
        navtest::RecordingServices services;
        std::vector<std::string> started;
        // The launcher gets the page address unchanged, and its return value decides whether the
        // failure message follows.
        PlayVideoOutside(services, kShow, [&](const std::string& url) {
            started.push_back(url);
            return row.starts;
        });
        EXPECT_EQ(started, std::vector<std::string>{kShow});
        EXPECT_EQ(services.Calls(), row.calls);
    }
}

TEST(ContextCommands, OpenPageShowsTheVideosOwnPageInThePlayer) {
    navtest::RecordingServices services;
    OpenVideoPageInPlayer(services, kShow);
    // The player page is opened with an empty argument before the player is sent to the video
    // page.
    EXPECT_EQ(services.Calls(), (std::vector<std::string>{"playerpage:", "player:" + kShow}));
    navtest::RecordingServices none;
    OpenVideoPageInPlayer(none, "");  // a leaf without record
    // An empty address records no call at all.
    EXPECT_TRUE(none.Calls().empty());
}

}  // namespace
