// The adapters' numbering, limits and no-result pages, one adapter at a time.
#include <gtest/gtest.h>

#include <functional>

#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/get56.h"
#include "sites/get6room.h"
#include "sites/gettudou.h"
#include "sites/getyouku.h"
#include "sitetest.h"
#include "support/sitesim.h"
#include "support/tempdir.h"
#include "xml/markup.h"

namespace {

using sitetest::Gbk;
using sitetest::Get;

// The defaulted == lets whole vectors of albums be compared in EXPECT_EQ.
struct Album {
    std::string aid;
    int videos;
    bool operator==(const Album&) const = default;
};

// The albums of a result document with the number of videos of each.
std::vector<Album> AlbumsOf(const CMarkup& xml) {
    CMarkup reader;
    // A second reader over a copy of the text leaves the fixture document's position where the
    // adapter left it.
    reader.SetDocument(xml.GetDocument());
    std::vector<Album> albums;
    while (reader.FindChildElement("album")) {
        reader.EnterElement();
        Album album{reader.GetAttribute("aid"), 0};
        while (reader.FindChildElement("video")) ++album.videos;
        albums.push_back(album);
        // Stepping back out lets the next search find the album after this one.
        reader.LeaveElement();
    }
    return albums;
}

class AdapterEdges : public testing::Test {
protected:
    AdapterEdges() : m_sim(sitetest::AllSiteRoutes()) {
        // Sends every adapter request through the simulator; the destructor clears the proxy again
        // so nothing later reaches it.
        platform::SetProxyServer(m_sim.proxy());
        // The bare root the adapters add albums under; a search that adds nothing leaves it as
        // "<root/>\r\n".
        m_xml.AddElement("root");
    }
    ~AdapterEdges() override { platform::SetProxyServer(""); }

public:
    // A video search of page 1 with the video counter handed over and handed back.
    template <class Adapter>
    int SearchVideosFrom(int& counter, const std::string& keyword) {
        Adapter adapter = Prepared<Adapter>(keyword);
        // The limit counts from this counter, so it is set before the search and read back after
        // it to show how far it moved.
        adapter.m_nVideoCount = counter;
        const int result = adapter.SearchVideos(1);
        counter = adapter.m_nVideoCount;
        return result;
    }

protected:
    template <class Adapter>
    Adapter Prepared(const std::string& keyword) {
        Adapter adapter;
        // Every prepared adapter writes into the one fixture document, so tests that run several
        // cases reset it first.
        adapter.m_pXml = &m_xml;
        // The same result file the no-result test expects never to appear.
        adapter.m_strFile = m_dir.dir() + "result.xml";
        adapter.m_strKeyword = keyword;
        return adapter;
    }

    murvex::test::SiteSim m_sim;
    murvex::test::TempDir m_dir;
    CMarkup m_xml;
};

TEST_F(AdapterEdges, YoukuAlbumsOfLaterPagesNumberFromTheirPage) {
    m_sim.AddRoute("so.youku.com", "/search_playlist/q_%E5%8A%9F%E5%A4%AB_orderby_1_page_3.html",
                   sitetest::FixtureBytes("youku/search-albums.html"));
    CGetYouku youku = Prepared<CGetYouku>(Gbk("功夫"));
    EXPECT_EQ(youku.SearchAlbums(3), 1);
    // The same fixture served as page 3 gives aids 22 and 23, so the numbering follows the page
    // asked for, not the page's content.
    EXPECT_EQ(AlbumsOf(m_xml), (std::vector<Album>{{"22", 13}, {"23", 9}}));
    EXPECT_EQ(youku.m_nAlbumCount, 2);
}

TEST_F(AdapterEdges, VideoLimitsCountFromTheCounterAsHandedOver) {
    const std::string keyword = Gbk("功夫");
    using Search = int (AdapterEdges::*)(int& counter, const std::string& keyword);
    const struct {
        const char* site;
        Search search;
        int counter;
        Album expected;
    } cases[] = {
        {"Youku at its limit", &AdapterEdges::SearchVideosFrom<CGetYouku>, 10, {"11", 0}},
        {"Youku below it", &AdapterEdges::SearchVideosFrom<CGetYouku>, 7, {"11", 3}},
        {"Tudou", &AdapterEdges::SearchVideosFrom<CGetTudou>, 16, {"1", 0}},
        {"6room", &AdapterEdges::SearchVideosFrom<CGet6room>, 20, {"11", 1}},
        {"56 has no limit", &AdapterEdges::SearchVideosFrom<CGet56>, 100, {"1", 25}},
    };
    for (const auto& c : cases) {
        // Clears albums left by the previous case.
        m_xml.SetDocument("");
        m_xml.AddElement("root");
        int counter = c.counter;
        // 1 only when the search added videos: Youku at 7 adds 3 and reaches 10, while at 10 it
        // adds none.
        EXPECT_EQ((this->*c.search)(counter, keyword), c.expected.videos > 0 ? 1 : 0) << c.site;
        EXPECT_EQ(AlbumsOf(m_xml), std::vector<Album>{c.expected}) << c.site;
        // The counter moves by exactly the number of videos added, for example 100 plus 25 for 56.
        EXPECT_EQ(counter, c.counter + c.expected.videos) << c.site;
    }
}

TEST_F(AdapterEdges, FiftySixAddsNoAlbumOnceTheCounterIsAboveTen) {
    const struct {
        int counter;
        std::vector<Album> expected;
        size_t requests;
    } cases[] = {{11, {}, 1}, {10, {{"11", 3}}, 2}};
    for (const auto& c : cases) {
        m_xml.SetDocument("");
        m_xml.AddElement("root");
        // Emptying the log makes the request count this case's alone.
        m_sim.ClearLog();
        CGet56 site = Prepared<CGet56>(Gbk("功夫"));
        site.m_nAlbumCount = c.counter;
        site.SearchAlbums(1);
        EXPECT_EQ(AlbumsOf(m_xml), c.expected) << c.counter;
        EXPECT_EQ(m_sim.RequestLines().size(), c.requests) << c.counter;
    }
}

TEST_F(AdapterEdges, FiftySixAlbumAddressOfAnotherShapeStillAsksForAList) {
    m_sim.AddRoute(
        "so.56.com", "/index?type=album&key=odd&startat=10",
        "<div class=\"albumimg\"><a href=\"http://www.56.com/album/odd.html\"><img src=\"p\" alt=\"Odd\"/>");
    m_sim.AddRoute(
        "www.56.com", "/w/album_v2/album_videolist.phtml?callback=albumV2.callback&aid=",
        "{\"video_id\":\"Q1\",\"video_title\":\"T\",\"video_author\":\"a\",\"video_cover\":\"c\"}");
    CGet56 site = Prepared<CGet56>("odd");
    site.SearchAlbums(2);
    // An album address without the usual aid leaves the aid empty in the play address.
    EXPECT_NE(m_xml.GetDocument().find("url=\"http://www.56.com/w/play_album-aid-_vid-Q1.html\""),
              std::string::npos);
    // The list is still requested, with an empty aid.
    EXPECT_EQ(m_sim.RequestLines().back(),
              Get("http://www.56.com/w/album_v2/album_videolist.phtml?callback=albumV2.callback&aid="));
}

TEST_F(AdapterEdges, TudouAlbumAddressWithoutListIdStillAsksForAList) {
    const struct {
        const char* album;
        const char* firstList;
    } cases[] = {
        {"http://www.tudou.com/playlist/id/4402/more/",
         "http://www.tudou.com/playlist/showItems.do?lid=4402&pn=1"},
        {"http://www.tudou.com/playlist", "http://www.tudou.com/playlist/showItems.do?lid=&pn=1"},
    };
    for (const auto& c : cases) {
        m_sim.ClearLog();
        // ParseAlbum fills the current element, so an album element is entered first and left
        // afterwards.
        m_xml.AddChildElement("album");
        m_xml.EnterElement();
        Prepared<CGetTudou>("x").ParseAlbum(c.album);
        m_xml.LeaveElement();
        // Guards front() below on an empty log.
        ASSERT_FALSE(m_sim.RequestLines().empty());
        EXPECT_EQ(m_sim.RequestLines().front(), Get(c.firstList)) << c.album;
    }
}

TEST_F(AdapterEdges, NoResultPageLeavesTheDocumentAndTheFileAlone) {
    using Search = int (AdapterEdges::*)(int& counter, const std::string& keyword);
    for (const Search search :
         {&AdapterEdges::SearchVideosFrom<CGetYouku>, &AdapterEdges::SearchVideosFrom<CGet6room>,
          &AdapterEdges::SearchVideosFrom<CGetTudou>, &AdapterEdges::SearchVideosFrom<CGet56>}) {
        int counter = 0;
        EXPECT_EQ((this->*search)(counter, "nothing"), 0);
        EXPECT_EQ(counter, 0);
        // A no-result page adds not even an empty album.
        EXPECT_EQ(m_xml.GetDocument(), "<root/>\r\n");
    }
    // One request for each of the four adapters.
    EXPECT_EQ(m_sim.RequestLines().size(), 4u);
    // No result file is written when nothing was found.
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "result.xml"));
}

TEST_F(AdapterEdges, UnreadableVideoSearchPageGivesThePseudoAlbumAlone) {
    CGetYouku youku = Prepared<CGetYouku>("gone");  // no route: the simulator answers 404
    EXPECT_EQ(youku.SearchVideos(1), 0);
    // Even with the page unreadable, the pseudo-album 11 is added, without videos.
    EXPECT_EQ(AlbumsOf(m_xml), (std::vector<Album>{{"11", 0}}));
}

}  // namespace
