// The simulator as the other tests use it: routing by host and exact target, both request
// forms, the request log, and each fault mode as a real client sees it.
#include "support/sitesim.h"

#include "platform/internet.h"
#include "platform/proxy.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using murvex::test::SiteSim;

// What one GET produced: the client's outcome, the HTTP status and the collected body bytes.
struct Got {
    platform::HttpOutcome outcome;
    long status;
    std::string body;
};

// Fetches through the platform HTTP client using the proxy the fixture set. The callback appends
// each chunk and returns true to keep receiving. Redirects are followed only when asked.
Got Get(const std::string& address, bool followRedirects = false) {
    platform::HttpRequest request;
    request.address = address;
    request.followRedirects = followRedirects;
    std::string body;
    platform::HttpResponse response = platform::HttpGet(request, [&](const char* data, size_t size) {
        body.append(data, size);
        return true;
    });
    return {response.outcome, response.status, body};
}

class SiteSimTest : public testing::Test {
protected:
    // With the proxy pointed at the simulator, Get's addresses reach it whatever host they name;
    // TearDown clears the proxy again.
    void SetUp() override { platform::SetProxyServer(m_sim.proxy()); }
    void TearDown() override { platform::SetProxyServer(""); }
    SiteSim m_sim{{MURVEX_FIXTURE_DIR "/sitesim/routes.txt"}};
};

TEST_F(SiteSimTest, RouteFilesServeByHostAndExactTarget) {
    struct Case {
        std::string address;
        long status;
        std::string body;
    } cases[] = {
        {"http://www.example.com/search?q=%CA%D3%C6%B5&page=1", 200, "<html>search page</html>\n"},
        {"http://www.example.com:8080/search?q=%CA%D3%C6%B5&page=1", 200, "<html>search page</html>\n"},
        {"http://www.example.com/gone", 410, "not here"},
        {"http://www.example.com/search?q=%ca%d3%c6%b5&page=1", 404, ""},  // encoding compared as sent
        {"http://other.example.com/gone", 404, ""},
    };
    // The :8080 case shows the port takes no part in matching. The lower-case case shows
    // percent-encoding is compared byte for byte.
    for (const Case& c : cases) {
        Got got = Get(c.address);
        EXPECT_EQ(got.status, c.status) << c.address;
        // For a miss only the 404 status is checked, not its body.
        if (c.status != 404) {
            EXPECT_EQ(got.body, c.body) << c.address;
        }
    }
}

// The whole answer (head and body) to one raw request sent to the simulator.
std::string RawAnswer(int port, const std::string& request) {
    // Bypasses the HTTP client so the exact head bytes can be checked. Reads until the simulator
    // closes the connection; if connect or send fails, the answer is empty.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char chunk[4096];
        for (ssize_t got; (got = recv(fd, chunk, sizeof chunk, 0)) > 0;) {
            answer.append(chunk, static_cast<size_t>(got));
        }
    }
    close(fd);
    return answer;
}

TEST_F(SiteSimTest, TargetsEndingInAStarServeEveryTargetBelowThem) {
    m_sim.AddRoute("player.site.com", "/embed/*", "any video");
    // The routes are added in this order, yet the cases show that an exact target wins first and
    // then the longest star prefix, not the route added first.
    m_sim.AddRoute("player.site.com", "/embed/special*", "special video");
    m_sim.AddRoute("player.site.com", "/embed/exact", "exact video");
    struct Case {
        std::string address;
        long status;
        std::string body;
    } cases[] = {
        {"http://player.site.com/embed/123", 200, "any video"},
        {"http://player.site.com/embed/", 200, "any video"},
        {"http://player.site.com/embed/special-1?x=y", 200, "special video"},  // the longest prefix
        {"http://player.site.com/embed/exact", 200, "exact video"},            // an exact target first
        {"http://player.site.com/embe", 404, ""},
        {"http://other.site.com/embed/123", 404, ""},
    };
    for (const Case& c : cases) {
        Got got = Get(c.address);
        EXPECT_EQ(got.status, c.status) << c.address;
        EXPECT_EQ(got.status == 404 ? "" : got.body, c.body) << c.address;
    }
}

TEST_F(SiteSimTest, RangeRequestsGetTheirPartOfTheBody) {
    // A 10-byte body, so the last byte is 9.
    m_sim.AddRoute("media.site.com", "/film", "0123456789", 200, "video/webm");
    struct Case {
        std::string range;
        std::string status, contentRange, body;
    } cases[] = {
        {"", "200 OK", "", "0123456789"},
        {"bytes=0-", "206 Partial Content", "bytes 0-9/10", "0123456789"},
        {"bytes=2-4", "206 Partial Content", "bytes 2-4/10", "234"},
        {"bytes=7-100", "206 Partial Content", "bytes 7-9/10", "789"},
        {"bytes=-3", "206 Partial Content", "bytes 7-9/10", "789"},
        {"bytes=-30", "206 Partial Content", "bytes 0-9/10", "0123456789"},
        {"bytes=10-", "416 Range Not Satisfiable", "bytes */10", ""},
        {"bytes=5-2", "416 Range Not Satisfiable", "bytes */10", ""},
        {"bytes=0-1,4-5", "416 Range Not Satisfiable", "bytes */10", ""},
        {"items=0-1", "416 Range Not Satisfiable", "bytes */10", ""},
    };
    for (const Case& c : cases) {
        const std::string answer = RawAnswer(
            m_sim.port(), "GET http://media.site.com/film HTTP/1.1\r\nHost: media.site.com\r\n" +
                              (c.range.empty() ? "" : "Range: " + c.range + "\r\n") + "\r\n");
        SCOPED_TRACE(c.range);
        // rfind at position 0 checks that the answer starts with this status line.
        ASSERT_EQ(answer.rfind("HTTP/1.1 " + c.status + "\r\n", 0), 0u) << answer;
        const size_t bodyAt = answer.find("\r\n\r\n");
        ASSERT_NE(bodyAt, std::string::npos);
        // The head keeps its last CRLF, so every header line, the last one included, can be found
        // with its trailing \r\n.
        const std::string head = answer.substr(0, bodyAt + 2);
        EXPECT_EQ(answer.substr(bodyAt + 4), c.body);
        // Content-Length equals the body actually sent, which is 0 for a 416.
        EXPECT_NE(head.find("Content-Length: " + std::to_string(c.body.size()) + "\r\n"), std::string::npos) << head;
        if (!c.contentRange.empty()) {
            EXPECT_NE(head.find("Content-Range: " + c.contentRange + "\r\n"), std::string::npos) << head;
        }
        if (c.status != "416 Range Not Satisfiable") {
            EXPECT_NE(head.find("Accept-Ranges: bytes\r\n"), std::string::npos) << head;
        }
    }
}

TEST_F(SiteSimTest, LogHoldsEveryRequestLineInBothForms) {
    m_sim.AddRoute("www.example.com", "/a?b=1", "inline");
    EXPECT_EQ(Get("http://www.example.com/a?b=1").body, "inline");
    // With the proxy cleared, the next request goes straight to the simulator's address in origin
    // form.
    platform::SetProxyServer("");
    // Origin form: the Host header names the site.
    platform::HttpRequest request;
    request.address = m_sim.origin() + "/a?b=1";
    request.headers = {"Host: www.example.com"};
    std::string body;
    platform::HttpGet(request, [&](const char* data, size_t size) {
        body.append(data, size);
        return true;
    });
    EXPECT_EQ(body, "inline");
    // The log keeps each request line as received: the absolute address from the proxied request
    // and the bare path from the direct one.
    EXPECT_EQ(m_sim.RequestLines(),
              (std::vector<std::string>{"GET http://www.example.com/a?b=1 HTTP/1.1", "GET /a?b=1 HTTP/1.1"}));
    m_sim.ClearLog();
    EXPECT_TRUE(m_sim.RequestLines().empty());
}

TEST_F(SiteSimTest, FaultModes) {
    const std::string host = "f.example.com";
    m_sim.AddRoute(host, "/reset", "0123456789");
    m_sim.SetReset(host, "/reset");
    m_sim.SetEmptyBody(host, "/empty");
    m_sim.SetStatus(host, "/status", 404, "missing page");
    m_sim.SetRedirect(host, "/moved", "http://f.example.com/status", "moved body");
    m_sim.SetBigBody(host, "/big", 2);
    m_sim.AddRoute(host, "/slow", "slow body");
    m_sim.SetDelay(host, "/slow", 300);

    Got reset = Get("http://f.example.com/reset");
    EXPECT_EQ(reset.outcome, platform::HttpOutcome::BodyBroken);
    // A reset sends part of the body (here 5 of the 10 bytes) and then drops the connection; the
    // client reports this as BodyBroken.
    EXPECT_EQ(reset.body, "01234");
    Got empty = Get("http://f.example.com/empty");
    EXPECT_EQ(empty.outcome, platform::HttpOutcome::Complete);
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.body, "");
    Got status = Get("http://f.example.com/status");
    EXPECT_EQ(status.status, 404);
    EXPECT_EQ(status.body, "missing page");
    Got moved = Get("http://f.example.com/moved");
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.body, "moved body");
    // Following the redirect leads to /status, whose fault gives the 404 body.
    EXPECT_EQ(Get("http://f.example.com/moved", true).body, "missing page");
    Got big = Get("http://f.example.com/big");
    EXPECT_EQ(big.body.size(), 2u * 1024 * 1024);
    // 2 MB made of 64-byte lines: 2*1024*1024/64 = 32768 newlines.
    EXPECT_EQ(std::count(big.body.begin(), big.body.end(), '\n'), 2 * 1024 * 1024 / 64);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Get("http://f.example.com/slow").body, "slow body");
    // The 300 ms delay shows up as at least that long a wait on the client's side.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    // After ClearFault the route serves its whole body again.
    m_sim.ClearFault(host, "/reset");
    EXPECT_EQ(Get("http://f.example.com/reset").body, "0123456789");
}

TEST(SiteSimStart, FaultyRouteFileIsReported) {
    murvex::test::TempDir dir;
    murvex::test::WriteFileBytes(dir.path() / "routes.txt", "www.example.com /a missing.html\n");
    // A route naming a body file that is not there makes the SiteSim constructor throw
    // runtime_error.
    EXPECT_THROW(SiteSim({(dir.path() / "routes.txt").string()}), std::runtime_error);
}

}  // namespace
