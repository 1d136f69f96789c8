// Album lists that page: the first pages of a list are read as the site's rule says, but a
// site that ignores the page number, or pages on without end, cannot hold the run.
#include "sites/albumlist.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/proxy.h"
#include "sites/get6room.h"
#include "sites/gettudou.h"
#include "sites/getyouku.h"
#include "sitetest.h"
#include "support/sitesim.h"
#include "support/tempdir.h"
#include "xml/markup.h"

namespace {

using sitetest::Gbk;

// One site's album list: where its pages are and what a full page looks like.
struct ListSite {
    const char* name;
    const char* host;
    std::function<std::string(int listPage)> target;        // list page n of album 9
    std::function<std::string(int first, int count)> page;  // a list page of count videos
    int fullPage;                                           // videos on a page that is followed by another
    std::function<void(CMarkup&, const std::string& file)> parseAlbum;
};

template <class Adapter>
std::function<void(CMarkup&, const std::string&)> ParseWith(std::string albumAddress) {
    return [albumAddress](CMarkup& xml, const std::string& file) {
        Adapter adapter;
        adapter.m_pXml = &xml;
        adapter.m_strFile = file;
        adapter.ParseAlbum(albumAddress);
    };
}

std::string Repeat(int first, int count, const std::function<std::string(int)>& item) {
    std::string text = "<html><body>\n";
    for (int n = first; n < first + count; ++n) text += item(n) + "\n";
    return text + "</body></html>\n";
}

std::vector<ListSite> Sites() {
    return {
        {"Youku", "www.youku.com",
         [](int n) { return "/playlist_show/id_9_ascending_1_page_" + std::to_string(n) + ".html"; },
         [](int first, int count) {
             return Repeat(first, count, [](int n) {
                 const std::string id = std::to_string(n);
                 return "<li class=\"videoImg\"><a href=\"http://v.youku.com/v_playlist/f9o1p" + id +
                        ".html\"><img src=\"p" + id + "\" alt=\"t" + id + "\" /></a></li>";
             });
         },
         10, ParseWith<CGetYouku>("http://www.youku.com/playlist_show/id_9.html")},
        {"Tudou", "www.tudou.com",
         [](int n) { return "/playlist/showItems.do?lid=9&pn=" + std::to_string(n); },
         [](int first, int count) {
             return Repeat(first, count, [](int n) {
                 const std::string id = std::to_string(n);
                 return "<a href=\"/playlist/playindex.do?lid=9&iid=" + id + "\"><b></b><img src=\"p" + id +
                        "\" alt=\"" + Gbk("视频_") + "t" + id + "\" class=\"pack_listImg\"/></a>";
             });
         },
         16, ParseWith<CGetTudou>("http://www.tudou.com/playlist/id/9/")},
        {"Sixroom", "6.cn", [](int n) { return "/plist/9/?page=" + std::to_string(n); },
         [](int first, int count) {
             return Repeat(first, count, [](int n) {
                 const std::string id = std::to_string(n);
                 return "<p class=\"vpic4\"><a href=\"/plist/9/" + id + ".html\"><img title=\"t" + id +
                        "\" src=\"p" + id + "\"/></a></p>";
             });
         },
         20, ParseWith<CGet6room>("http://6.cn/plist/9/")},
    };
}

class AlbumList : public testing::TestWithParam<ListSite> {
protected:
    AlbumList() { platform::SetProxyServer(m_sim.proxy()); }
    ~AlbumList() override { platform::SetProxyServer(""); }

    // Reads album 9's list into a fresh document; returns how many videos it holds.
    int ReadList() {
        CMarkup xml;
        xml.AddElement("root");
        xml.AddChildElement("album");
        xml.EnterElement();
        GetParam().parseAlbum(xml, m_dir.dir() + "list.xml");
        int videos = 0;
        for (size_t at = xml.GetDocument().find("<video "); at != std::string::npos;
             at = xml.GetDocument().find("<video ", at + 1)) {
            ++videos;
        }
        return videos;
    }
    std::string Request(int listPage) const {
        return sitetest::Get(std::string("http://") + GetParam().host + GetParam().target(listPage));
    }

    murvex::test::SiteSim m_sim;
    murvex::test::TempDir m_dir;
};

TEST_P(AlbumList, PageThatRepeatsThePageBeforeEndsTheList) {
    const ListSite& site = GetParam();
    for (int n = 1; n <= 3; ++n) {
        m_sim.AddRoute(site.host, site.target(n), site.page(0, site.fullPage));
    }
    EXPECT_EQ(ReadList(), site.fullPage);
    EXPECT_EQ(m_sim.RequestLines(), (std::vector<std::string>{Request(1), Request(2)}));
}

TEST_P(AlbumList, FullPagesWithoutEndStopAtTheCap) {
    const ListSite& site = GetParam();
    for (int n = 1; n <= sites::kMaxAlbumListPages + 2; ++n) {
        m_sim.AddRoute(site.host, site.target(n), site.page(n * 100, site.fullPage));
    }
    EXPECT_EQ(ReadList(), sites::kMaxAlbumListPages * site.fullPage);
    const auto requests = m_sim.RequestLines();
    ASSERT_EQ(requests.size(), static_cast<size_t>(sites::kMaxAlbumListPages));
    EXPECT_EQ(requests.back(), Request(sites::kMaxAlbumListPages));
}

TEST_P(AlbumList, PagingFollowsTheSitesRule) {
    // A page one short of full ends the list; a full page is followed by the next. Youku
    // also goes on after a page with more than 10, the others only after exactly full.
    const ListSite& site = GetParam();
    m_sim.AddRoute(site.host, site.target(1), site.page(100, site.fullPage));
    m_sim.AddRoute(site.host, site.target(2), site.page(200, site.fullPage + 1));
    m_sim.AddRoute(site.host, site.target(3), site.page(300, site.fullPage - 1));
    const bool goesOnAfterMore = std::string(site.name) == "Youku";
    EXPECT_EQ(ReadList(), 3 * site.fullPage + (goesOnAfterMore ? 0 : -site.fullPage + 1));
    EXPECT_EQ(m_sim.RequestLines().size(), goesOnAfterMore ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Sites, AlbumList, testing::ValuesIn(Sites()),
                         [](const testing::TestParamInfo<ListSite>& param) { return param.param.name; });

}  // namespace
