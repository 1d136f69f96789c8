// Player addresses from video pages served by the simulator, and the order in which
// ResolvePlayAddress tries the sites.
#include <gtest/gtest.h>

#include "platform/proxy.h"
#include "sites/get56.h"
#include "sites/get6room.h"
#include "sites/gettudou.h"
#include "sites/getyouku.h"
#include "sites/lwbase.h"
#include "sites/resolveplay.h"
#include "sitetest.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

namespace {

using sitetest::Get;
using PlayerFunction = std::string (*)(const std::string&);

// Loads every site's routes and points the proxy at the simulator for the whole test; the
// destructor clears it, so other tests connect directly.
class PlayAddress : public testing::Test {
protected:
    PlayAddress() : m_sim(sitetest::AllSiteRoutes()) { platform::SetProxyServer(m_sim.proxy()); }
    ~PlayAddress() override { platform::SetProxyServer(""); }

    murvex::test::SiteSim m_sim;
};

// Each address is tried through its own handler and through ResolvePlayAddress, which must pick
// that handler and give the same result.
TEST_F(PlayAddress, EachFunctionGivesThePageAndQueryOrNothing) {
    const struct {
        const char* address;
        PlayerFunction function;
        int pageId;  // 0: no player address
        const char* query;
    } cases[] = {
        {"http://v.youku.com/v_playlist/f1532o1p0.html", &CGetYouku::GetPlaylistPlayUrl, 136,
         "vid=41400120&Fid=1532&Pt=0&Ob=1"},
        {"http://v.youku.com/v_playlist/f1532o1p1.html", &CGetYouku::GetPlaylistPlayUrl, 0, ""},  // no Ob
        {"http://v.youku.com/v_show/id_XNDE0MD00.html", &CGetYouku::GetShowPlayUrl, 149, "vid=41400101"},
        {"http://v.youku.com/v_show/id_XNDE0MD01.html", &CGetYouku::GetShowPlayUrl, 0,
         ""},  // id without digits
        {"http://6.cn/plist/5501/5501000.html", &CGet6room::GetPlaylistPlayUrl, 150, "&vid=pl5501000"},
        {"http://6.cn/watch/81000.html", &CGet6room::GetWatchPlayUrl, 150, "&vid=w81000"},
        {"http://6.cn/watch/81001.html", &CGet6room::GetWatchPlayUrl, 0, ""},
        {"http://www.tudou.com/programs/view/Ab3kLm00/", &CGetTudou::GetProgramPlayUrl, 154,
         "&lid=0&iid=777001"},
        {"http://www.tudou.com/programs/view/Ab3kLm01/", &CGetTudou::GetProgramPlayUrl, 0, ""},
        {"http://www.56.com/w12/play_album-aid-3451_vid-V345100.html", &CGet56::GetAlbumPlayUrl, 155,
         "eyJpZCI6IjM0NTEwMCJ9"},
        {"http://www.56.com/w12/play_album-aid-3451_vid-V345101.html", &CGet56::GetAlbumPlayUrl, 0, ""},
        {"http://www.56.com/u20/v_MjA00.html", &CGet56::GetUserPlayUrl, 162, "eyJpZCI6IjIwMCJ9"},
        {"http://www.56.com/u21/v_MjA01.html", &CGet56::GetUserPlayUrl, 0, ""},
        {"http://v.youku.com/v_show/id_unknown.html", &CGetYouku::GetShowPlayUrl, 0, ""},  // a 404 page
    };
    for (const auto& c : cases) {
        // A page id of 0 means the page has no usable values, so the expected answer is "".
        const std::string expected = c.pageId ? MakeResUrl(c.pageId, c.query) : "";
        for (const PlayerFunction function : {c.function, &ResolvePlayAddress}) {
            // Cleared before each call, so the log holds only that call's requests.
            m_sim.ClearLog();
            EXPECT_EQ(function(c.address), expected) << c.address;
            // Either way, exactly one request is made, for the address itself, even when the page
            // gives no player address or is a 404 page.
            EXPECT_EQ(m_sim.RequestLines(), std::vector<std::string>{Get(c.address)}) << c.address;
        }
    }
}

// The playlist handler takes lid and iid from the address itself and emits them as
// "&iid=..&lid=.."; a missing lid or an empty iid gives "", and no page is fetched.
TEST_F(PlayAddress, TudouPlaylistItemIsReadFromTheAddressAlone) {
    const struct {
        const char* address;
        const char* expectedQuery;  // "" : no player address
    } cases[] = {
        {"http://www.tudou.com/playlist/playindex.do?lid=12&iid=34", "&iid=34&lid=12"},
        {"http://www.tudou.com/playlist/playindex.do?iid=34", ""},
        {"http://www.tudou.com/playlist/playindex.do?lid=12&iid=", ""},
    };
    for (const auto& c : cases) {
        // An empty expected query means there is no player address.
        const std::string expected = *c.expectedQuery ? MakeResUrl(154, c.expectedQuery) : "";
        EXPECT_EQ(CGetTudou::GetPlaylistPlayUrl(c.address), expected) << c.address;
        EXPECT_EQ(ResolvePlayAddress(c.address), expected) << c.address;
    }
    EXPECT_TRUE(m_sim.RequestLines().empty());
}

// ResolvePlayAddress looks for a site address anywhere in the given address, runs the first
// handler whose test matches, and fetches the whole given address.
TEST_F(PlayAddress, FirstSiteTestThatMatchesDecides) {
    // Each page holds the values of both candidate handlers, so the result tells which ran.
    const std::string both56 = "f_js_playObject('album' var _oFlv_o = 'user'";
    const std::string bothYouku = "\"VideoIDS\",7 \"Fid\",\"f\" \"Pt\",\"p\" \"Ob\",\"o\"";
    const struct {
        const char* host;
        const char* target;
        const std::string& page;
        int pageId;
        const char* query;
    } cases[] = {
        // A Youku video address that also holds a playlist address: the playlist handler.
        {"v.youku.com", "/v_show/id_1.html?from=http://v.youku.com/v_playlist/f1o1p0.html", bothYouku, 136,
         "vid=7&Fid=f&Pt=p&Ob=o"},
        // A site address anywhere in the address, not only at its start.
        {"go.lumio.cn", "/?to=http://v.youku.com/v_show/id_1.html", bothYouku, 149, "vid=7"},
        {"www.56.com", "/u20/v_1.html?album=http://www.56.com/w12/", both56, 155, "album"},
        {"www.56.com", "/u20/v_2.html", both56, 162, "user"},
    };
    // Routes are added on the case's own host, so the fetch goes to the outer address even when
    // the site address sits in its query.
    for (const auto& c : cases) {
        m_sim.AddRoute(c.host, c.target, c.page);
        const std::string address = std::string("http://") + c.host + c.target;
        // In the third case, the album address in the query makes the album handler win over the
        // user handler, so the result carries 'album' rather than 'user'.
        EXPECT_EQ(ResolvePlayAddress(address), MakeResUrl(c.pageId, c.query)) << address;
    }
    // A Tudou program address holding a playlist address: read from the address, no fetch.
    m_sim.ClearLog();
    // The playlist address inside the query takes precedence over the program handler and, being
    // read from the address alone, causes no request.
    EXPECT_EQ(ResolvePlayAddress(
                  "http://www.tudou.com/programs/view/x/?from=http://www.tudou.com/playlist/p?lid=1&iid=2"),
              MakeResUrl(154, "&iid=2&lid=1"));
    EXPECT_TRUE(m_sim.RequestLines().empty());
}

// Matching is case-sensitive and tied to the http scheme: an unknown host, an empty address,
// https, an upper-case host and a site's bare root all give "" without any request.
TEST_F(PlayAddress, AddressOfNoSiteGivesNothing) {
    for (const char* address :
         {"http://example.com/v_show/id_1.html", "", "https://v.youku.com/v_show/id_1.html",
          "http://V.YOUKU.COM/v_show/id_1.html", "http://www.56.com/"}) {
        EXPECT_EQ(ResolvePlayAddress(address), "") << address;
    }
    EXPECT_TRUE(m_sim.RequestLines().empty());
}

// The file holds a video id, so reading it would yield a player address; the result is "" with no
// request, which shows that non-web addresses are never read.
TEST_F(PlayAddress, AddressThatIsNoWebAddressIsNotRead) {
    // A local file that holds a video id, named by an address that also holds a site prefix.
    murvex::test::TempDir dir;
    murvex::test::WriteFileBytes(dir.path() / "page.html", "\"VideoIDS\",99");
    const std::string address =
        "file://" + (dir.path() / "page.html").string() + "?http://v.youku.com/v_show/id_1.html";
    EXPECT_EQ(ResolvePlayAddress(address), "");
    EXPECT_TRUE(m_sim.RequestLines().empty());
}

}  // namespace
