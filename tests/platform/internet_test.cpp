/*
 * Checks the HTTP fetcher against a local site simulator that acts both as origin and as proxy and
 * records each request line it receives. The proxy setting is process-wide, so the fixture clears
 * it after every test. Each fetch goes through Get, which gathers the streamed body and the
 * outcome into one Got. The tests cover which addresses may be fetched, how the address is put on
 * the wire, which route is taken, and how resets, oversize bodies, refused connections and stalls
 * are told apart.
 */
#include "platform/internet.h"

#include "platform/proxy.h"
#include "support/closedport.h"
#include "support/sitesim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using murvex::test::SiteSim;

struct Got {
    platform::HttpOutcome outcome;
    long status = 0;
    std::string body;
};

Got Get(platform::HttpRequest request) {
    Got got;
    // The body arrives in pieces through this callback, so each piece is appended rather than
    // assigned.
    platform::HttpResponse response = platform::HttpGet(request, [&](const char* data, size_t size) {
        got.body.append(data, size);
        return true;
    });
    got.outcome = response.outcome;
    got.status = response.status;
    return got;
}

Got Get(const std::string& address) {
    platform::HttpRequest request;
    request.address = address;
    return Get(request);
}

class Internet : public testing::Test {
protected:
    void TearDown() override { platform::SetProxyServer(""); }
    SiteSim m_sim;
};

TEST(WebAddress, OnlyHttpAndHttps) {
    struct Case {
        const char* address;
        bool web;
    } cases[] = {
        {"http://www.youku.com/", true}, {"HTTPS://a.b/", true},   {"ftp://a.b/x", false},
        {"file:///etc/passwd", false},   {"www.youku.com", false}, {"res:///app/murvex/155?a", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::IsWebAddress(c.address), c.web) << c.address;
    }
}

TEST_F(Internet, ProxyOptionDecidesTheRoute) {
    m_sim.AddRoute("www.youku.com", "/v_show/id_X.html", "through the proxy");
    m_sim.AddRoute("127.0.0.1", "/direct", "direct");

    platform::SetProxyServer(m_sim.proxy());
    EXPECT_EQ(Get("http://www.youku.com/v_show/id_X.html").body, "through the proxy");
    platform::SetProxyServer("");
    EXPECT_EQ(Get(m_sim.origin() + "/direct").body, "direct");

    // Through the proxy the request line carries the whole address; sent directly it carries only
    // the path, which shows the route each fetch took.
    EXPECT_EQ(m_sim.RequestLines(), (std::vector<std::string>{"GET http://www.youku.com/v_show/id_X.html HTTP/1.1",
                                                              "GET /direct HTTP/1.1"}));
}

TEST_F(Internet, AddressBytesGoOutAsTheyAreButSpacesAndControlsEscaped) {
    platform::SetProxyServer(m_sim.proxy());
    m_sim.AddRoute("www.56.com", "/so?k=\xCA\xD3%20a%20b%09c", "found");
    // The space and the tab go out as %20 and %09, the %20 already present is not escaped again,
    // and the bytes above 0x7F are sent raw.
    EXPECT_EQ(Get("http://www.56.com/so?k=\xCA\xD3 a%20b\tc").body, "found");
    EXPECT_EQ(m_sim.RequestLines(), (std::vector<std::string>{"GET http://www.56.com/so?k=\xCA\xD3%20a%20b%09c HTTP/1.1"}));
}

TEST_F(Internet, DirectAccessIgnoresTheProxyEnvironment) {
    murvex::test::ClosedPort deadProxy;
    // If $http_proxy were honoured, the fetch would go to a closed port and fail; the variable is
    // removed before the checks so a failed expectation cannot leave it set.
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(deadProxy.port())).c_str(), 1);
    m_sim.AddRoute("127.0.0.1", "/direct", "direct");
    Got got = Get(m_sim.origin() + "/direct");
    unsetenv("http_proxy");
    EXPECT_EQ(got.body, "direct");
}

TEST_F(Internet, NonWebAddressesFetchNothing) {
    platform::SetProxyServer(m_sim.proxy());
    // The simulator answers this path with a redirect to a local file address.
    m_sim.SetRedirect("www.youku.com", "/to-file", "file:///etc/passwd", "redirect body");
    EXPECT_EQ(Get("file:///etc/passwd").outcome, platform::HttpOutcome::Refused);
    EXPECT_EQ(Get("ftp://www.youku.com/x").outcome, platform::HttpOutcome::Refused);

    platform::HttpRequest follow;
    follow.address = "http://www.youku.com/to-file";
    follow.followRedirects = true;
    Got redirected = Get(follow);
    EXPECT_NE(redirected.outcome, platform::HttpOutcome::Complete);
    // The fetch must neither complete nor yield the file's contents, and the single recorded
    // request line shows the redirect target was never requested.
    EXPECT_EQ(redirected.body.find("root:"), std::string::npos);
    EXPECT_EQ(m_sim.RequestLines(), (std::vector<std::string>{"GET http://www.youku.com/to-file HTTP/1.1"}));
}

TEST_F(Internet, FailuresAreToldApart) {
    platform::SetProxyServer(m_sim.proxy());
    m_sim.AddRoute("a.example.com", "/reset", std::string(4000, 'r'));
    m_sim.SetReset("a.example.com", "/reset");
    EXPECT_EQ(Get("http://a.example.com/reset").outcome, platform::HttpOutcome::BodyBroken);

    platform::HttpRequest capped;
    capped.address = "http://a.example.com/big";
    // An over-long body is expected to end as BodyBroken, the same outcome as a reset in mid-body.
    capped.maxBodyBytes = 100000;
    m_sim.SetBigBody("a.example.com", "/big", 1);
    EXPECT_EQ(Get(capped).outcome, platform::HttpOutcome::BodyBroken);

    platform::SetProxyServer("");
    murvex::test::ClosedPort closed;
    auto start = std::chrono::steady_clock::now();
    Got refused = Get("http://127.0.0.1:" + std::to_string(closed.port()) + "/");
    EXPECT_EQ(refused.outcome, platform::HttpOutcome::NotConnected);
    // A refused connection must be reported at once, so the whole call has to finish within a
    // second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(Internet, StalledServerIsGivenUp) {
    platform::SetProxyServer(m_sim.proxy());
    m_sim.SetDelay("slow.example.com", "/", 5000);
    platform::HttpRequest request;
    request.address = "http://slow.example.com/";
    request.stallTimeoutMs = 1000;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Get(request).outcome, platform::HttpOutcome::NotConnected);
    // The server would answer only after 5000 ms; with a 1000 ms stall limit the fetch must give
    // up, and the 4000 ms bound shows it did not wait for that answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
}

}  // namespace
