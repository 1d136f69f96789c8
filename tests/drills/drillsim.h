#pragma once

// What the failure drills share: the ways a server misbehaves, applied to simulator routes,
// and fetch limits short enough that a stalled server fails within a second or two.
#include "sites/fetchlimits.h"
#include "support/sitesim.h"

#include <string>
#include <vector>

namespace drill {

enum class Fault {
    Stall,     // answers only after the fetch limits have run out
    Reset,     // headers and half the body, then a TCP reset
    Empty,     // 200 without a body
    NotFound,  // 404 with a short error page
    Huge,      // a body larger than the fetch limit allows
};

inline const Fault kEveryFault[] = {Fault::Stall, Fault::Reset, Fault::Empty, Fault::NotFound, Fault::Huge};

// "Stall", "Reset", ... for test names.
std::string FaultName(Fault fault);

// The body of the 404 page.
inline constexpr const char* kNotFoundPage = "<html><body>404-Not-Found</body></html>";
// How long a stalled route holds its answer: well beyond ShortFetchLimits.
inline constexpr int kStallMs = 5000;

void ApplyFault(murvex::test::SiteSim& sim, const std::string& host, const std::string& target, Fault fault);

// Fetches give up after a second without data, two seconds in all, or above 1 MiB; the
// program's own limits come back when the object goes.
class ShortFetchLimits {
public:
    ShortFetchLimits();
    ~ShortFetchLimits();
    ShortFetchLimits(const ShortFetchLimits&) = delete;
    ShortFetchLimits& operator=(const ShortFetchLimits&) = delete;

    static constexpr int kHugeMegabytes = 2;  // what Fault::Huge sends: above the limit
};

struct Route {
    std::string host;
    std::string target;
    std::string file;  // as the route file names it
};

// The routes of a site's fixture folder (youku, 6room, tudou, 56).
std::vector<Route> SiteRoutes(const std::string& site);
// The route files of the four sites, for the simulator.
std::vector<std::string> SiteRouteFiles();

}  // namespace drill
