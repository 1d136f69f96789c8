// One search page per site and type against the simulator: the result file byte for byte,
// the requests in order, and how often the file was written.
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "sitetest.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

namespace {

using sitetest::Gbk;
using sitetest::Get;

// The keyword is passed in GBK; sites receive it percent-encoded, either as the UTF-8 bytes below
// or as its GBK bytes.
const std::string kKeyword = Gbk("功夫");
constexpr const char* kYoukuKeyword = "%E5%8A%9F%E5%A4%AB";  // UTF-8
constexpr const char* kGbkKeyword = "%B9%A6%B7%F2";

// One row per site and result type: the expected fixture file, the exact request lines in order,
// and the bound on writes.
struct SiteCase {
    const char* name;
    std::string source;
    std::string type;
    const char* expectedFile;
    std::vector<std::string> requests;
    int writes;  // the adapter's write points and the run's last write: the most the file is written
};

// The album search page, followed by eleven album video lists requested in order.
std::vector<std::string> Requests56() {
    std::vector<std::string> requests = {
        Get(std::string("http://so.56.com/index?type=album&key=") + kGbkKeyword + "&startat=0")};
    // The page number and the album id advance together: n = 0 gives w12 and aid 3451, and n = 10
    // gives w22 and aid 3461.
    for (int n = 0; n < 11; ++n) {
        requests.push_back(
            Get("http://www.56.com/w" + std::to_string(12 + n) +
                "/album_v2/album_videolist.phtml?callback=albumV2.callback&aid=" + std::to_string(3451 + n)));
    }
    return requests;
}

std::vector<SiteCase> Cases() {
    return {
        {"YoukuAlbums",
         kSourceYouku,
         kTypeAlbums,
         "youku/expected-albums.xml",
         {Get(std::string("http://so.youku.com/search_playlist/q_") + kYoukuKeyword +
              "_orderby_1_page_1.html"),
          Get("http://www.youku.com/playlist_show/id_1532_ascending_1_page_1.html"),
          Get("http://www.youku.com/playlist_show/id_1532_ascending_1_page_2.html"),
          Get("http://www.youku.com/playlist_show/id_2087_ascending_1_page_1.html")},
         13 + 9 + 1},
        {"YoukuVideos",
         kSourceYouku,
         kTypeVideos,
         "youku/expected-videos.xml",
         {Get(std::string("http://so.youku.com/search_video/q_") + kYoukuKeyword + "_orderby_1_page_1.html")},
         1},
        {"SixroomAlbums",
         kSource6room,
         kTypeAlbums,
         "6room/expected-albums.xml",
         {Get(std::string("http://6.cn/search.php?t=p&s=1&n=21&cid=0&k=") + kYoukuKeyword + "&page=1"),
          Get("http://6.cn/plist/5501/?page=1"), Get("http://6.cn/plist/5501/?page=2"),
          Get("http://6.cn/plist/5501/?page=3"), Get("http://6.cn/plist/5502/?page=1")},
         4 + 1},
        {"SixroomVideos",
         kSource6room,
         kTypeVideos,
         "6room/expected-videos.xml",
         {Get(std::string("http://6.cn/search.php?t=v&s=1&n=21&cid=0&k=") + kYoukuKeyword + "&page=1")},
         1},
        {"TudouAlbums",
         kSourceTudou,
         kTypeAlbums,
         "tudou/expected-albums.xml",
         {Get(std::string("http://so.tudou.com/psearch.do?kw=") + kGbkKeyword + "&page=1"),
          Get("http://www.tudou.com/playlist/showItems.do?lid=4401&pn=1"),
          Get("http://www.tudou.com/playlist/showItems.do?lid=4401&pn=2"),
          Get("http://www.tudou.com/playlist/showItems.do?lid=4401&pn=3"),
          Get("http://www.tudou.com/playlist/showItems.do?lid=4402&pn=1"),
          Get("http://www.tudou.com/playlist/showItems.do?lid=4403&pn=1")},
         5 + 1},
        {"TudouVideos",
         kSourceTudou,
         kTypeVideos,
         "tudou/expected-videos.xml",
         {Get(std::string("http://so.tudou.com/isearch.do?kw=") + kGbkKeyword +
              "&high=0&display=album&page=1")},
         1},
        {"FiftySixAlbums", kSource56, kTypeAlbums, "56/expected-albums.xml", Requests56(), 11 + 1},
        {"FiftySixVideos",
         kSource56,
         kTypeVideos,
         "56/expected-videos.xml",
         {Get(std::string("http://so.56.com/index?type=video&key=") + kGbkKeyword + "&startat=0")},
         1},
    };
}

// Every site's routes are loaded into one simulator, and the proxy points at it for the whole
// test; the destructor clears the proxy. The result file is written under the temporary folder,
// which is passed as the program folder.
class SearchPage : public testing::TestWithParam<SiteCase> {
protected:
    SearchPage() : m_sim(sitetest::AllSiteRoutes()) { platform::SetProxyServer(m_sim.proxy()); }
    ~SearchPage() override { platform::SetProxyServer(""); }

    murvex::test::SiteSim m_sim;
    murvex::test::TempDir m_programDir;
};

TEST_P(SearchPage, WritesTheExpectedFileAtTheSitesWritePoints) {
    const SiteCase& c = GetParam();
    const SearchPageRequest request{m_programDir.dir(), c.source, c.type, kKeyword, 1};
    // Built the same way as the run's own result path, so the checks read the file the run wrote.
    const std::string path = ResultFilePath(request.programDir, c.source, c.type, kKeyword, 1);
    // Counts the writes to the native form of that path during the run.
    sitetest::WriteCounter writes(platform::NativePath(path));
    sitetest::RecordingProgress progress;

    EXPECT_EQ(RunSearchPage(request, progress), SearchPageOutcome::kSearched);

    const std::string expected = sitetest::FixtureBytes(c.expectedFile);
    // A missing fixture would read as empty; ASSERT stops the test before comparing against it.
    ASSERT_FALSE(expected.empty()) << c.expectedFile;
    EXPECT_EQ(murvex::test::ReadFileBytes(platform::NativePath(path)), expected);
    // The order matters: each album's pages are requested one after another.
    EXPECT_EQ(m_sim.RequestLines(), c.requests);
    // The adapter's writes are coalesced: the first goes out, the rest as time allows.
    EXPECT_LE(writes.Count(), c.writes);
    // A site with several write points must write at least twice, first and last; a single-write
    // site writes exactly once, given the upper bound.
    EXPECT_GE(writes.Count(), c.writes > 1 ? 2 : 1);
    // The run reports busy for page 1, then the searching status, then found with an empty
    // argument.
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"busy:1", std::string("status:") + kStatusSearching, "found:"}));
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Sites, SearchPage, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SiteCase>& param) { return param.param.name; });

}  // namespace
