// The simulator as the other tests use it: routing by host and exact target, both request
// forms, the request log, and each fault mode as a real client sees it.
#include "support/sitesim.h"

#include "platform/internet.h"
#include "platform/proxy.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using murvex::test::SiteSim;

struct Got {
    platform::HttpOutcome outcome;
    long status;
    std::string body;
};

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
    for (const Case& c : cases) {
        Got got = Get(c.address);
        EXPECT_EQ(got.status, c.status) << c.address;
        if (c.status != 404) {
            EXPECT_EQ(got.body, c.body) << c.address;
        }
    }
}

TEST_F(SiteSimTest, LogHoldsEveryRequestLineInBothForms) {
    m_sim.AddRoute("www.example.com", "/a?b=1", "inline");
    EXPECT_EQ(Get("http://www.example.com/a?b=1").body, "inline");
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
    EXPECT_EQ(Get("http://f.example.com/moved", true).body, "missing page");
    Got big = Get("http://f.example.com/big");
    EXPECT_EQ(big.body.size(), 2u * 1024 * 1024);
    EXPECT_EQ(std::count(big.body.begin(), big.body.end(), '\n'), 2 * 1024 * 1024 / 64);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Get("http://f.example.com/slow").body, "slow body");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    m_sim.ClearFault(host, "/reset");
    EXPECT_EQ(Get("http://f.example.com/reset").body, "0123456789");
}

TEST(SiteSimStart, FaultyRouteFileIsReported) {
    murvex::test::TempDir dir;
    murvex::test::WriteFileBytes(dir.path() / "routes.txt", "www.example.com /a missing.html\n");
    EXPECT_THROW(SiteSim({(dir.path() / "routes.txt").string()}), std::runtime_error);
}

}  // namespace
