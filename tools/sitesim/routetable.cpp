/*
 * Keeps the simulator's routes and request log behind one mutex shared by the connection threads.
 * Routes are keyed by lower-cased host and exact target and filled from route files or the control
 * API. Find looks a route up exactly first, then by the longest '*' prefix pattern for the same
 * host. Find returns a copy, so the caller can use the route after the lock is released.
 */
#include "routetable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sitesim {

// Only the host is lower-cased, so "Site.Test" and "site.test" share routes while targets "/A" and
// "/a" stay distinct.
RouteTable::Key RouteTable::MakeKey(const std::string& host, const std::string& target) {
    std::string lowerHost = host;
    std::transform(lowerHost.begin(), lowerHost.end(), lowerHost.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {lowerHost, target};
}

bool RouteTable::LoadFile(const std::string& routeFile, std::string& error) {
    std::ifstream in(routeFile, std::ios::binary);
    if (!in) {
        error = routeFile + ": cannot be read";
        return false;
    }
    // Body files are resolved against the folder of the route file.
    std::filesystem::path folder = std::filesystem::path(routeFile).parent_path();
    std::string line;
    // number counts every line, comments and blank lines included, so error messages name the
    // right line.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream fields(line);
        std::string host, target, file, status, contentType;
        fields >> host;
        // Blank lines and lines whose first word starts with '#' are skipped.
        if (host.empty() || host[0] == '#') {
            continue;
        }
        std::string where = routeFile + ":" + std::to_string(number) + ": ";
        fields >> target >> file >> status;
        // The content type is the rest of the line, so it may hold spaces, e.g. "text/html;
        // charset=utf-8".
        std::getline(fields >> std::ws, contentType);
        // An empty target also leaves file empty, so this one check catches lines with only one or
        // two words.
        if (file.empty()) {
            error = where + "expected HOST TARGET FILE [STATUS [CONTENT-TYPE]]";
            return false;
        }
        Route route;
        std::ifstream body(folder / file, std::ios::binary);
        if (!body) {
            error = where + (folder / file).string() + " cannot be read";
            return false;
        }
        route.body.assign(std::istreambuf_iterator<char>(body), std::istreambuf_iterator<char>());
        // Anything but three digits, e.g. "44" or "2OO", fails the whole load, while routes from
        // earlier lines stay added.
        if (!status.empty()) {
            if (!std::all_of(status.begin(), status.end(), ::isdigit) || status.size() != 3) {
                error = where + "status must be three digits";
                return false;
            }
            route.status = std::stoi(status);
        }
        if (!contentType.empty()) {
            route.contentType = contentType;
        }
        // A later line for the same host and target replaces the earlier route, its fault
        // included.
        Add(host, target, std::move(route));
    }
    return true;
}

void RouteTable::Add(const std::string& host, const std::string& target, Route route) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[MakeKey(host, target)] = std::move(route);
}

void RouteTable::SetFault(const std::string& host, const std::string& target, Fault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // operator[] creates a default Route when none exists, so the entry has the default status and
    // an empty body until Add replaces it along with this fault.
    m_routes[MakeKey(host, target)].fault = std::move(fault);
}

std::optional<Route> RouteTable::Find(const std::string& host, const std::string& target) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Key key = MakeKey(host, target);
    if (auto it = m_routes.find(key); it != m_routes.end()) {
        return it->second;
    }
    const Route* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [routeKey, route] : m_routes) {
        const std::string& pattern = routeKey.second;
        // Only patterns on the same host that end in '*' are candidates, and the text before the
        // '*' must be a prefix of the target.
        if (routeKey.first != key.first || pattern.empty() || pattern.back() != '*') {
            continue;
        }
        const size_t length = pattern.size() - 1;
        // The longest prefix wins, e.g. for "/a/b/c" the pattern "/a/b*" beats "/a*". "*" alone
        // matches every target with length 0.
        if (target.compare(0, length, pattern, 0, length) == 0 && (best == nullptr || length > bestLength)) {
            best = &route;
            bestLength = length;
        }
    }
    return best ? std::optional<Route>(*best) : std::nullopt;
}

// Request lines pile up until ClearLog, while each new head replaces the last one.
void RouteTable::LogRequest(const std::string& line, const std::string& head) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back(line);
    m_lastHead = head;
}

std::string RouteTable::LastRequestHead() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastHead;
}

std::vector<std::string> RouteTable::RequestLines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

void RouteTable::ClearLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
    m_lastHead.clear();
}

}  // namespace sitesim
