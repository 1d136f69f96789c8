#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace murvex::test {

// The site simulator (tools/sitesim) as a test fixture: a real HTTP/1.1 server on
// 127.0.0.1 that answers as the video sites and the service's server.
//
//   SiteSim sim({MURVEX_FIXTURE_DIR "/sites/youku/routes.txt"});
//   platform::SetProxyServer(sim.proxy());          // the program now reaches sim
//   sim.AddRoute("www.youku.com", "/v?q=1", "<html>...</html>");
//   ... FetchPageText("http://www.youku.com/v?q=1") ...
//   EXPECT_EQ(sim.RequestLines(), (std::vector<std::string>{"GET http://www.youku.com/v?q=1 HTTP/1.1"}));
//
// Routes are matched by (host without port, case-insensitive; request target exactly as
// sent: path plus "?query", percent-encoding untouched). A request may come in proxy form
// ("GET http://host/target HTTP/1.1", through proxy()) or origin form (to
// "http://127.0.0.1:PORT/target" with a Host header). Unknown routes answer 404.
//
// Route files hold lines "HOST TARGET FILE [STATUS [CONTENT-TYPE]]" (blank lines and '#'
// comments skipped; FILE relative to the route file's folder, served byte for byte;
// STATUS 200 and CONTENT-TYPE text/html when left out). A faulty route file makes the
// constructor throw, naming the line.
//
// Every method throws std::runtime_error when the simulator cannot be reached.
class SiteSim {
public:
    explicit SiteSim(const std::vector<std::string>& routeFiles = {});
    ~SiteSim();  // stops the simulator
    SiteSim(const SiteSim&) = delete;
    SiteSim& operator=(const SiteSim&) = delete;

    int port() const { return m_port; }
    // "127.0.0.1:PORT", the value for the program's proxy option.
    std::string proxy() const;
    // "http://127.0.0.1:PORT", for requests in origin form.
    std::string origin() const;

    // Adds or replaces a route with an inline body (its fault is cleared).
    void AddRoute(const std::string& host, const std::string& target, const std::string& body,
                  int status = 200, const std::string& contentType = "text/html");

    // Faults, one per route at a time; setting one on an unknown route creates the route
    // with an empty 200 body. Each replaces the route's previous fault.
    void SetDelay(const std::string& host, const std::string& target, int milliseconds);  // then answers as usual
    void SetReset(const std::string& host, const std::string& target);   // headers and half the body, then a TCP reset
    void SetEmptyBody(const std::string& host, const std::string& target);  // 200 with no body
    void SetStatus(const std::string& host, const std::string& target, int status, const std::string& body);
    void SetRedirect(const std::string& host, const std::string& target, const std::string& location,
                     const std::string& body);  // 302 with Location and body
    // A body of megabytes MiB: 64-byte text lines, each ended by LF.
    void SetBigBody(const std::string& host, const std::string& target, int megabytes);
    void ClearFault(const std::string& host, const std::string& target);

    // Every request line received (control requests excluded), in order, exactly as sent
    // without its line end.
    std::vector<std::string> RequestLines();
    // The header lines of the last logged request exactly as received, each with its line
    // end ("Host: a.com\r\nAccept: */*\r\n"); empty after ClearLog.
    std::string LastRequestHeaders();
    void ClearLog();

private:
    void SetFault(const std::string& host, const std::string& target, const std::string& fields,
                  const std::string& body = "");
    // Sends a control request; returns the answer's body; throws unless the status is 200.
    std::string Control(const std::string& method, const std::string& pathAndQuery, const std::string& body = "");

    pid_t m_pid = -1;
    int m_port = 0;
};

// Percent-encodes every byte but letters, digits and "-._~" (for control queries).
std::string PercentEncode(const std::string& text);

}  // namespace murvex::test
