// Page fetching and downloading over real sockets, against the site simulator.
#include "sites/lwbase.h"

#include "platform/proxy.h"
#include "support/closedport.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using murvex::test::ReadFileBytes;
using murvex::test::SiteSim;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

// Every route is registered under this host; while the fixture's proxy setting points at the
// simulator, addresses on it reach the simulator instead of the network.
const std::string kHost = "www.tudou.com";

// Builds the long bodies below; Repeat("ab\r\n", 2) gives "ab\r\nab\r\n", and a count of zero or
// less gives "".
std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Each test gets a fresh simulator and temporary folder, and the proxy setting lasts only from
// SetUp to TearDown, so no test leaks it into the next.
class LwBaseFetch : public testing::Test {
protected:
    void SetUp() override { platform::SetProxyServer(m_sim.proxy()); }
    // Tests that clear the proxy themselves for direct loopback connections end in the same state.
    void TearDown() override { platform::SetProxyServer(""); }

    static std::string At(const std::string& target) { return "http://" + kHost + target; }
    // Counts the folder's direct entries, files and subfolders alike, without descending; the
    // download tests use it to show that no temporary file was left beside the target.
    size_t FilesIn(const std::filesystem::path& folder) const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    SiteSim m_sim;
    TempDir m_dir;
};

// The expected text drops every '\r', splits on '\n' and puts "\r\n" before each line, dropping
// the empty piece after a final newline: "a\rb\n" gives one line "ab", so "\r\nab"; "\n" gives one
// empty line, so "\r\n"; a lone "\r" leaves no line at all.
TEST_F(LwBaseFetch, PageLinesArePrecededByCrLf) {
    struct Case {
        std::string body, text;
    } cases[] = {
        {"a\r\nb", "\r\na\r\nb"},
        {"a\rb\n", "\r\nab"},
        {"", ""},
        {"\n", "\r\n"},
        {"x\n\ny\n", "\r\nx\r\n\r\ny"},
        {"\xCA\xD3\r\n\xC6\xB5", "\r\n\xCA\xD3\r\n\xC6\xB5"},
        {"\r", ""},
        {"a\r", "\r\na"},
        // Long enough to arrive in many pieces, cut at every kind of place.
        {Repeat("ab\r\n", 200000) + Repeat("\r\r\n", 1000), Repeat("\r\nab", 200000) + Repeat("\r\n", 1000)},
    };
    // Numbers the routes so each case is served from its own target.
    int n = 0;
    for (const Case& c : cases) {
        std::string target = "/page" + std::to_string(n++);
        m_sim.AddRoute(kHost, target, c.body);
        // EXPECT_TRUE on == rather than EXPECT_EQ, so a failure of the multi-megabyte case reports
        // only the target instead of printing both strings.
        EXPECT_TRUE(FetchPageText(At(target)) == c.text) << target;
    }
}

// An error status still yields its body as page text, and a redirect to an http address is
// followed, so only the final page's body comes back.
TEST_F(LwBaseFetch, PageFetchReturnsErrorBodiesAndFollowsRedirects) {
    m_sim.SetStatus(kHost, "/missing", 404, "no such page");
    m_sim.AddRoute(kHost, "/final", "final page");
    m_sim.SetRedirect(kHost, "/moved", "http://www.tudou.com/final", "moved");
    m_sim.SetEmptyBody(kHost, "/empty");
    EXPECT_EQ(FetchPageText(At("/missing")), "\r\nno such page");
    EXPECT_EQ(FetchPageText(At("/moved")), "\r\nfinal page");
    EXPECT_EQ(FetchPageText(At("/empty")), "");
}

// A redirect to a non-http address, a direct file address and a connection reset after part of the
// body all yield "", never partial text.
TEST_F(LwBaseFetch, PageFetchFailuresGiveTheEmptyText) {
    m_sim.SetRedirect(kHost, "/to-file", "file:///etc/passwd", "moved");
    m_sim.AddRoute(kHost, "/cut", std::string(10000, 'c'));
    m_sim.SetReset(kHost, "/cut");
    EXPECT_EQ(FetchPageText("file:///etc/passwd"), "");
    EXPECT_EQ(FetchPageText(At("/to-file")), "");
    EXPECT_EQ(FetchPageText(At("/cut")), "");  // half a page is no page

    // Cleared so the request goes straight to the closed loopback port instead of through the
    // simulator.
    platform::SetProxyServer("");
    murvex::test::ClosedPort closed;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchPageText("http://127.0.0.1:" + std::to_string(closed.port()) + "/"), "");
    // A refused connection must come back within a second rather than waiting on a timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(LwBaseFetch, ProxyFormCarriesTheSiteHost) {
    m_sim.AddRoute(kHost, "/search?kw=%CA%D3", "page");
    m_sim.AddRoute("127.0.0.1", "/search?kw=%CA%D3", "direct page");
    EXPECT_EQ(FetchPageText(At("/search?kw=%CA%D3")), "\r\npage");
    platform::SetProxyServer("");
    EXPECT_EQ(FetchPageText(m_sim.origin() + "/search?kw=%CA%D3"), "\r\ndirect page");
    // The log keeps requests in arrival order, the proxied one first.
    EXPECT_EQ(m_sim.RequestLines(), (std::vector<std::string>{"GET http://www.tudou.com/search?kw=%CA%D3 HTTP/1.1",
                                                              "GET /search?kw=%CA%D3 HTTP/1.1"}));
}

// Six threads each fetch all five pages at the same time; 6 × 5 gives the 30 requests counted at
// the end.
TEST_F(LwBaseFetch, SeveralThreadsFetchAtOnce) {
    constexpr int kThreads = 6, kPages = 5;
    for (int page = 0; page < kPages; ++page) {
        m_sim.AddRoute(kHost, "/p" + std::to_string(page), "page " + std::to_string(page) + "\n");
    }
    // One vector per thread, so threads never push to shared storage and need no lock.
    std::vector<std::string> failures[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int page = 0; page < kPages; ++page) {
                std::string text = FetchPageText(At("/p" + std::to_string(page)));
                if (text != "\r\npage " + std::to_string(page)) {
                    failures[t].push_back(text);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& failed : failures) {
        // gtest evaluates the streamed message only when the check fails, so front() is reached
        // only on a non-empty vector.
        EXPECT_TRUE(failed.empty()) << failed.front();
    }
    EXPECT_EQ(m_sim.RequestLines().size(), static_cast<size_t>(kThreads * kPages));
}

// Without a mode argument, the body is written whatever the status, and a redirect is saved as its
// own body instead of being followed.
TEST_F(LwBaseFetch, DownloadWritesWhateverBodyComes) {
    const std::string page = "<?xml version=\"1.0\"?>\r\n<root>\xCA\xD3</root>\r\n";
    m_sim.AddRoute(kHost, "/channel.xml", page);
    m_sim.SetStatus(kHost, "/missing.xml", 404, "not found page");
    m_sim.SetRedirect(kHost, "/moved.xml", "http://www.tudou.com/channel.xml", "moved notice");
    m_sim.SetBigBody(kHost, "/big.xml", 3);
    struct Case {
        std::string target, contents;
    } cases[] = {
        {"/channel.xml", page},
        {"/missing.xml", "not found page"},
        {"/moved.xml", "moved notice"},  // not followed
    };
    for (const Case& c : cases) {
        // Every case writes the same file, so each check also shows that the previous contents
        // were replaced.
        std::string path = m_dir.dir() + "file.xml";
        EXPECT_TRUE(DownloadToFile(At(c.target), path)) << c.target;
        EXPECT_EQ(ReadFileBytes(path), c.contents) << c.target;
    }
    EXPECT_TRUE(DownloadToFile(At("/big.xml"), m_dir.dir() + "big.xml"));
    // The simulator's big-body size of 3 becomes 3 × 1024 × 1024 = 3145728 bytes on disk.
    EXPECT_EQ(std::filesystem::file_size(m_dir.path() / "big.xml"), 3u * 1024 * 1024);
    // Three cases plus the big file make four requests, which shows that the redirect caused no
    // second request.
    EXPECT_EQ(m_sim.RequestLines().size(), 4u);
}

// With kSuccessfulBody, only the plain success answer replaces the file; an error status, an empty
// body or a redirect returns false and leaves the old file as it was.
TEST_F(LwBaseFetch, DownloadOfSuccessfulBodiesKeepsTheOldFileForAnyOtherAnswer) {
    const std::string old = "<root>old</root>";
    m_sim.AddRoute(kHost, "/channel.xml", "<root>new</root>");
    m_sim.SetStatus(kHost, "/missing.xml", 404, "not found page");
    m_sim.SetStatus(kHost, "/broken.xml", 503, "busy");
    m_sim.SetEmptyBody(kHost, "/empty.xml");
    m_sim.SetRedirect(kHost, "/moved.xml", "http://www.tudou.com/channel.xml", "moved notice");
    struct Case {
        std::string target;
        bool stored;
    } cases[] = {
        {"/channel.xml", true}, {"/missing.xml", false}, {"/broken.xml", false},
        {"/empty.xml", false},  {"/moved.xml", false},
    };
    for (const Case& c : cases) {
        std::string path = m_dir.dir() + "file.xml";
        // Restores the old contents before each case, so every case starts from the same file.
        WriteFileBytes(m_dir.path() / "file.xml", old);
        EXPECT_EQ(DownloadToFile(At(c.target), path, DownloadTaken::kSuccessfulBody), c.stored) << c.target;
        EXPECT_EQ(ReadFileBytes(path), c.stored ? "<root>new</root>" : old) << c.target;
        EXPECT_EQ(FilesIn(m_dir.path()), 1u) << c.target;  // no temporary file left behind
    }
}

// Downloads and page fetches send different header blocks; the substrings are matched byte for
// byte, including the missing space after "User-Agent:" on downloads.
TEST_F(LwBaseFetch, RequestsCarryTheirHeaderBlocks) {
    using testing::HasSubstr;
    using testing::Not;
    m_sim.AddRoute(kHost, "/a", "a");
    // ASSERT, so the headers read next belong to a request that really completed.
    ASSERT_TRUE(DownloadToFile(At("/a"), m_dir.dir() + "a.xml"));
    std::string download = m_sim.LastRequestHeaders();
    EXPECT_THAT(download, HasSubstr("\r\nAccept: text/*\r\nUser-Agent:HttpClient\r\n"));
    EXPECT_THAT(download, Not(HasSubstr("*/*")));
    ASSERT_EQ(FetchPageText(At("/a")), "\r\na");
    std::string fetch = m_sim.LastRequestHeaders();
    EXPECT_THAT(fetch, HasSubstr("\r\nUser-Agent: murvex\r\n"));
    EXPECT_THAT(fetch, Not(HasSubstr("HttpClient")));
}

// Covers a reset mid-body, a refused connection and two non-http schemes; each must return false
// and leave both the old bytes and no other file.
TEST_F(LwBaseFetch, FailedDownloadKeepsTheOldFileByteForByte) {
    const std::string old = "<root><channel id=\"1\"/></root>\r\n";
    const std::string path = m_dir.dir() + "channel.xml";
    m_sim.AddRoute(kHost, "/cut.xml", std::string(50000, 'n'));
    m_sim.SetReset(kHost, "/cut.xml");
    murvex::test::ClosedPort closed;
    const std::string addresses[] = {
        At("/cut.xml"),
        "http://127.0.0.1:" + std::to_string(closed.port()) + "/channel.xml",
        "ftp://www.tudou.com/channel.xml",
        "file:///etc/passwd",
    };
    for (const std::string& address : addresses) {
        // Only the loopback address needs a direct connection; once cleared, the proxy stays off
        // for the later addresses, and TearDown clears it anyway.
        if (address.find("127.0.0.1") != std::string::npos) {
            platform::SetProxyServer("");
        }
        WriteFileBytes(path, old);
        EXPECT_FALSE(DownloadToFile(address, path)) << address;
        EXPECT_EQ(ReadFileBytes(path), old) << address;
        EXPECT_EQ(FilesIn(m_dir.path()), 1u) << address;  // no temporary file left behind
    }
}

// Neither an ftp address nor a target inside a folder that does not exist may create anything.
TEST_F(LwBaseFetch, RefusedDownloadCreatesNoFile) {
    EXPECT_FALSE(DownloadToFile("ftp://www.tudou.com/a.xml", m_dir.dir() + "a.xml"));
    EXPECT_FALSE(DownloadToFile(At("/a.xml"), m_dir.dir() + "missing\\a.xml"));
    EXPECT_EQ(FilesIn(m_dir.path()), 0u);
    // No request reached the simulator, so both refusals happen before any connection is made.
    EXPECT_TRUE(m_sim.RequestLines().empty());
}

}  // namespace
