// A keyword of 10,000 bytes through the whole search: the result file's name and path, the
// settings, the history and the keyword report.
#include "nav/navactivity.h"
#include "nav/navsearch.h"
#include "nav/programfolders.h"
#include "nav/searchhistory.h"
#include "nav/searchpagerun.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "navfakes.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/closedport.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using murvex::test::TempDir;

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text.substr(0, bytes);
}

const std::string kChinese = "\xCA\xD3";  // 视: three bytes on disk

// Every file below folder, relative to it.
std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

TEST(LongKeywordSweep, ResultFileNamesFitTheFileSystemAndStayApart) {
    TempDir program;
    const struct {
        const char* what;
        std::string keyword;
    } cases[] = {
        {"ascii", Repeat("k", 10000)},
        {"gbk", Repeat(kChinese, 10000)},
        {"ends in a lead byte", Repeat(kChinese, 9999) + "\xCA"},
        {"long source folder", "k"},
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = std::string(c.what) == "long source folder" ? Repeat("s", 300) : kSourceYouku;
        const std::string path = ResultFilePath(program.dir(), source, kTypeAlbums, c.keyword, 12);
        const fs::path native = platform::NativePath(path);
        for (const fs::path& part : fs::relative(native, program.path())) {
            EXPECT_LE(part.string().size(), 255u);
        }
        EXPECT_TRUE(native.filename().string().ends_with("12.xml"));
        EXPECT_EQ(path.rfind(program.dir() + "xml\\", 0), 0u);
        EXPECT_EQ(ResultFilePath(program.dir(), source, kTypeAlbums, c.keyword, 12), path);  // found again
        names.insert(path);
        ASSERT_TRUE(WriteTextFile(path, "<root/>"));
        EXPECT_TRUE(fs::exists(native));
    }
    // Keywords that share their first 200 bytes still get their own files; so do the pages.
    names.insert(ResultFilePath(program.dir(), kSourceYouku, kTypeAlbums, Repeat("k", 10001), 12));
    names.insert(ResultFilePath(program.dir(), kSourceYouku, kTypeAlbums, Repeat("k", 10000), 1));
    EXPECT_EQ(names.size(), std::size(cases) + 2);
    // A short keyword keeps its name as it always had.
    EXPECT_EQ(ResultFilePath("/p/", "s", "t", Repeat("k", 200), 3), "/p/xml\\s\\t\\" + Repeat("k", 200) + "3.xml");
}

class LongKeywordSearch : public ::testing::Test {
protected:
    // The sites are out of reach at once: the proxy refuses every connection.
    void SetUp() override { platform::SetProxyServer("127.0.0.1:" + std::to_string(closed.port())); }
    void TearDown() override { platform::SetProxyServer(""); }

    void RunTimer(NavSearch& search) {
        for (int tick = 0; tick < 300 && services.TimerRunning(NavTimer::Search); ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            search.OnTimer(tree);
        }
    }

    murvex::test::ClosedPort closed;
    TempDir program{"murvex-longkeyword"};
    navtest::FakeTransport transport;
    navtest::RecordingServices services;
    navtest::FakeTree tree;
    NavActivity activity;
    ServerClient server{transport};
};

TEST_F(LongKeywordSearch, RunsToTheEndAndKeepsEverythingInTheProgramFolder) {
    const struct {
        const char* what;
        std::string keyword;
        bool stored;  // whether the page's result file can exist at all
    } cases[] = {
        {"one name of 10,000 bytes", Repeat(kChinese, 10000), true},
        // 5,000 nested folders: a path far beyond what the file system takes.
        {"5,000 folders", Repeat("a\\", 10000), false},
        {"3,333 parent folders", Repeat("..\\", 10000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavSearch search(program.dir(), server, services, activity, SitesSearchPageRun(program.dir()));
        ASSERT_TRUE(search.Search({c.keyword, kSourceAll, kTypeAlbums}, tree));
        RunTimer(search);
        EXPECT_FALSE(services.TimerRunning(NavTimer::Search));
        // The proxy is a closed port: the end names every site as not reached.
        EXPECT_EQ(services.Calls("status").back(),
                  platform::Utf8ToGbk("优酷 连接失败 · 6房间 连接失败 · 土豆 连接失败 · 56 连接失败"));
        EXPECT_EQ(tree.NodeCount(), 0u);

        const std::string path = search.CurrentResultPath();
        std::error_code ec;  // a path past the system's limit cannot even be asked about
        EXPECT_EQ(fs::exists(platform::NativePath(path), ec), c.stored);
        const std::set<std::string> files = FilesBelow(program.path());
        for (const std::string& file : files) {
            EXPECT_TRUE(file == "user.ini" || file.starts_with("xml/")) << file.substr(0, 80);
        }
        // The settings file keeps the whole line; a read gives its first 259 bytes.
        EXPECT_EQ(platform::ReadProfileText("Search", "keyword", "", UserIniPath(program.dir())),
                  c.keyword.substr(0, 259));
        EXPECT_EQ(LoadSearchHistory(SearchHistoryPath(program.dir())).back(), c.keyword);
        EXPECT_EQ(transport.Requests().back(), serveraddress::KeywordReport(c.keyword, kSourceAll));
        services.Clear();
    }
}

}  // namespace
