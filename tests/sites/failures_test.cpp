// Sites that fail: the run ends with what could be read and writes its file.
#include <gtest/gtest.h>

#include <functional>

#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/resultdoc.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "sitetest.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

namespace {

using sitetest::Gbk;

const std::string kKeyword = Gbk("功夫");
const std::string kBareRoot = std::string(sites::kXmlDeclaration) + "<root complete=\"1\"/>\r\n";
// A run where a site failed to answer is never marked finished, so it is asked again.
const std::string kUnfinishedBareRoot = std::string(sites::kXmlDeclaration) + "<root/>\r\n";
const std::string kSearchHost = "so.youku.com";
const std::string kSearchTarget = "/search_playlist/q_%E5%8A%9F%E5%A4%AB_orderby_1_page_1.html";

// A page full of album openings that never close: every lazy part of the album pattern
// runs to the end of the page from every opening.
std::string HardPage() {
    const std::string opening = "<div class=\"videoImg\"><a href=\"x\" y><img src=\"p\" z><h1><a q>t</a> ";
    std::string page;
    while (page.size() < 48 * 1024) page += opening;
    return page;
}

// Runs a search page to its end; returns the result file.
std::string RunToEnd(const murvex::test::TempDir& programDir, const std::string& source,
                     const std::string& type) {
    const SearchPageRequest request{programDir.dir(), source, type, kKeyword, 1};
    sitetest::RecordingProgress progress;
    EXPECT_EQ(RunSearchPage(request, progress), SearchPageOutcome::kSearched);
    return murvex::test::ReadFileBytes(
        platform::NativePath(ResultFilePath(request.programDir, source, type, kKeyword, 1)));
}

class Failures : public testing::Test {
protected:
    Failures() : m_sim(sitetest::AllSiteRoutes()) { platform::SetProxyServer(m_sim.proxy()); }
    ~Failures() override { platform::SetProxyServer(""); }

    murvex::test::SiteSim m_sim;
    murvex::test::TempDir m_programDir;
};

TEST_F(Failures, UnusableSearchPageGivesNoAlbums) {
    const struct {
        const char* name;
        std::function<void(murvex::test::SiteSim&)> fault;
        const std::string& file;
    } cases[] = {
        {"empty body", [](auto& sim) { sim.SetEmptyBody(kSearchHost, kSearchTarget); }, kUnfinishedBareRoot},
        {"404 page", [](auto& sim) { sim.SetStatus(kSearchHost, kSearchTarget, 404, "<h1>Not Found</h1>"); },
         kUnfinishedBareRoot},
        {"cut off", [](auto& sim) { sim.SetReset(kSearchHost, kSearchTarget); }, kUnfinishedBareRoot},
        {"5 MB page", [](auto& sim) { sim.SetBigBody(kSearchHost, kSearchTarget, 5); }, kBareRoot},
        {"page that makes the patterns work hard",
         [](auto& sim) { sim.AddRoute(kSearchHost, kSearchTarget, HardPage()); }, kBareRoot},
    };
    for (const auto& c : cases) {
        c.fault(m_sim);
        EXPECT_EQ(RunToEnd(m_programDir, kSourceYouku, kTypeAlbums), c.file) << c.name;
    }
}

TEST(UnreachableSites, GiveEmptyResults) {
    murvex::test::TempDir programDir;
    platform::SetProxyServer("127.0.0.1:1");  // nothing listens there
    EXPECT_EQ(RunToEnd(programDir, kSourceAll, kTypeAlbums), kUnfinishedBareRoot);
    // Every video search still adds its pseudo-album, without videos; the page is not
    // kept, so the next search asks the sites again instead of showing it for good.
    const std::string videos = RunToEnd(programDir, kSourceAll, kTypeVideos);
    EXPECT_EQ(RunToEnd(programDir, kSourceAll, kTypeVideos), videos);
    platform::SetProxyServer("");
    for (const char* aid : {"<album aid=\"11\"", "<album aid=\"1\""}) {
        EXPECT_NE(videos.find(aid), std::string::npos) << aid;
    }
    EXPECT_EQ(videos.find("<video"), std::string::npos);
    EXPECT_EQ(videos.find("complete="), std::string::npos);
}

TEST_F(Failures, BrokenListPageEndsThatListOnly) {
    m_sim.SetStatus("www.youku.com", "/playlist_show/id_1532_ascending_1_page_2.html", 500, "");
    const std::string file = RunToEnd(m_programDir, kSourceYouku, kTypeAlbums);
    EXPECT_NE(file.find("f1532o1p9.html"), std::string::npos);   // page 1 of the first album
    EXPECT_EQ(file.find("f1532o1p10.html"), std::string::npos);  // page 2 broken
    EXPECT_NE(file.find("f2087o1p8.html"), std::string::npos);   // the second album whole
    EXPECT_EQ(file.find("complete="), std::string::npos);         // asked again next time
}

}  // namespace
