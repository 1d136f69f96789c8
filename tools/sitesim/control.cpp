/*
 * Turns requests to the control host into changes to a RouteTable or into reads of its request
 * log. HandleControl dispatches on the path without its query, and /route and /fault need both the
 * host and target query values or fall through to the final 400. ParseFault reads every fault
 * parameter whatever the kind, so parameters a kind does not use are stored with their defaults.
 */
#include "control.h"

#include <cstdlib>

namespace sitesim {
namespace {

// With no '?', find returns npos and substr keeps the whole target.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

// A missing value gives the fallback, but text that is not a number gives atoi's 0, e.g. "ms=abc"
// yields 0.
int NumberOr(const std::string& text, int fallback) {
    return text.empty() ? fallback : std::atoi(text.c_str());
}

bool ParseFault(const Request& request, Fault& fault) {
    std::string kind = QueryValue(request.target, "kind");
    static const std::pair<const char*, Fault::Kind> kKinds[] = {
        {"none", Fault::Kind::None},         {"delay", Fault::Kind::Delay},
        {"reset", Fault::Kind::Reset},       {"empty", Fault::Kind::Empty},
        {"status", Fault::Kind::Status},     {"redirect", Fault::Kind::Redirect},
        {"big", Fault::Kind::Big},
    };
    // Every entry is checked. An unknown kind leaves fault.kind as it was and makes the call fail.
    bool known = false;
    for (const auto& [name, value] : kKinds) {
        if (kind == name) {
            fault.kind = value;
            known = true;
        }
    }
    fault.delayMs = NumberOr(QueryValue(request.target, "ms"), 0);
    // When the query omits them, status defaults to 404 and the size to 1 megabyte.
    fault.status = NumberOr(QueryValue(request.target, "status"), 404);
    fault.location = QueryValue(request.target, "location");
    fault.megabytes = NumberOr(QueryValue(request.target, "mb"), 1);
    fault.body = request.body;
    return known;
}

}  // namespace

ControlAnswer HandleControl(RouteTable& routes, const Request& request) {
    std::string path = PathOf(request.target);
    std::string host = QueryValue(request.target, "host");
    std::string target = QueryValue(request.target, "target");
    if (path == "/route" && !host.empty() && !target.empty()) {
        Route route;
        route.body = request.body;
        route.status = NumberOr(QueryValue(request.target, "status"), 200);
        std::string type = QueryValue(request.target, "type");
        if (!type.empty()) {
            route.contentType = type;
        }
        // Add stores the whole new Route, so a fault set earlier for this host and target is
        // replaced by the new route's default fault.
        routes.Add(host, target, std::move(route));
        return {200, "ok\n"};
    }
    if (path == "/fault" && !host.empty() && !target.empty()) {
        Fault fault;
        if (!ParseFault(request, fault)) {
            return {400, "unknown fault kind\n"};
        }
        // SetFault works even before a route exists for this host and target.
        routes.SetFault(host, target, std::move(fault));
        return {200, "ok\n"};
    }
    if (path == "/log") {
        std::string log;
        // Each logged line gets its own LF, so an empty log answers 200 with an empty body.
        for (const std::string& line : routes.RequestLines()) {
            log += line + "\n";
        }
        return {200, log};
    }
    if (path == "/head") {
        return {200, routes.LastRequestHead()};
    }
    if (path == "/log/clear") {
        routes.ClearLog();
        return {200, "ok\n"};
    }
    return {400, "unknown control request\n"};
}

}  // namespace sitesim
