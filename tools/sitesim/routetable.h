#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sitesim {

// How a route misbehaves instead of answering plainly.
struct Fault {
    enum class Kind { None, Delay, Reset, Empty, Status, Redirect, Big };
    Kind kind = Kind::None;
    int delayMs = 0;        // Delay: wait this long, then answer as usual
    int status = 0;         // Status: answer with this status and body
    std::string location;   // Redirect: 302 to this address, with body
    std::string body;       // Status and Redirect
    int megabytes = 0;      // Big: a body of this many MiB of text lines
};

struct Route {
    std::string body;
    int status = 200;
    std::string contentType = "text/html";
    Fault fault;
};

// Routes by (host without port, lower case; request target exactly as sent), plus the
// log of request lines. Shared by every connection thread.
class RouteTable {
public:
    // Reads a route file: lines "HOST TARGET FILE [STATUS [CONTENT-TYPE]]", blank lines
    // and '#' comments skipped, FILE relative to the route file's folder. On a fault the
    // message says which line is wrong.
    bool LoadFile(const std::string& routeFile, std::string& error);

    // A target ending in '*' stands for every target that begins with the text before it;
    // an exact target is preferred, then the longest such prefix.
    void Add(const std::string& host, const std::string& target, Route route);
    // Sets the fault of a route; an unknown route is created with an empty body.
    void SetFault(const std::string& host, const std::string& target, Fault fault);
    std::optional<Route> Find(const std::string& host, const std::string& target) const;

    void LogRequest(const std::string& line, const std::string& head);
    std::vector<std::string> RequestLines() const;
    std::string LastRequestHead() const;
    void ClearLog();

private:
    using Key = std::pair<std::string, std::string>;
    static Key MakeKey(const std::string& host, const std::string& target);

    mutable std::mutex m_mutex;
    std::map<Key, Route> m_routes;
    std::vector<std::string> m_log;
    std::string m_lastHead;
};

}  // namespace sitesim
