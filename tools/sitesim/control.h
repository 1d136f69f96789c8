#pragma once

#include <string>

#include "request.h"
#include "routetable.h"

namespace sitesim {

// Requests to this host steer the simulator; they are never logged.
inline constexpr const char* kControlHost = "sitesim.control";

// The control API (query values percent-encoded):
//   POST /route?host=H&target=T[&status=S][&type=CT]   body: the route's body
//   POST /fault?host=H&target=T&kind=K[&ms=N][&status=S][&location=L][&mb=N]
//        K: none | delay (ms) | reset | empty | status (status, body) |
//           redirect (location, body) | big (mb)           body: the fault's body
//   GET  /log          every logged request line, each followed by LF
//   GET  /head         the header lines of the last logged request, exactly as received
//   POST /log/clear
struct ControlAnswer {
    int status = 200;
    std::string body;
};

ControlAnswer HandleControl(RouteTable& routes, const Request& request);

}  // namespace sitesim
