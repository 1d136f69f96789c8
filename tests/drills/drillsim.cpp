/*
 * Turns each Fault into one simulator setting on a single route and names the faults for test
 * names. ShortFetchLimits swaps in short limits for page fetches and downloads for as long as it
 * lives. SiteRoutes and SiteRouteFiles find site route lists under the fixture folder that
 * MURVEX_FIXTURE_DIR gives at build time.
 */
#include "drillsim.h"

#include <fstream>
#include <sstream>

namespace drill {
namespace {

const std::string kSiteFixtures = std::string(MURVEX_FIXTURE_DIR) + "/sites/";

}  // namespace

std::string FaultName(Fault fault) {
    switch (fault) {
        case Fault::Stall: return "Stall";
        case Fault::Reset: return "Reset";
        case Fault::Empty: return "Empty";
        case Fault::NotFound: return "NotFound";
        case Fault::Huge: return "Huge";
    }
    // Reached only for a value outside the five enumerators, since each listed case returns.
    return "Unknown";
}

void ApplyFault(murvex::test::SiteSim& sim, const std::string& host, const std::string& target, Fault fault) {
    switch (fault) {
        case Fault::Stall: sim.SetDelay(host, target, kStallMs); break;
        case Fault::Reset: sim.SetReset(host, target); break;
        case Fault::Empty: sim.SetEmptyBody(host, target); break;
        case Fault::NotFound: sim.SetStatus(host, target, 404, kNotFoundPage); break;
        // Two MiB against the 1 MiB cap that ShortFetchLimits sets, so this only fails while such
        // an object is alive.
        case Fault::Huge: sim.SetBigBody(host, target, ShortFetchLimits::kHugeMegabytes); break;
    }
}

ShortFetchLimits::ShortFetchLimits() {
    // One set of limits goes to both page fetches and downloads; 1024 * 1024 is the 1 MiB body
    // cap.
    const FetchLimits limits{1000, 1000, 2000, 1024 * 1024};
    SetPageFetchLimits(limits);
    SetDownloadLimits(limits);
}

// Goes back to the defaults, not to whatever limits were in force before construction.
ShortFetchLimits::~ShortFetchLimits() { RestoreDefaultFetchLimits(); }

std::vector<Route> SiteRoutes(const std::string& site) {
    std::vector<Route> routes;
    std::ifstream in(kSiteFixtures + site + "/routes.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Blank and '#' lines are skipped, and a line with fewer than three fields is dropped. A
        // missing routes.txt yields an empty vector.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Route route;
        if (fields >> route.host >> route.target >> route.file) routes.push_back(route);
    }
    return routes;
}

std::vector<std::string> SiteRouteFiles() {
    std::vector<std::string> files;
    for (const char* site : {"youku", "6room", "tudou", "56"}) files.push_back(kSiteFixtures + site + "/routes.txt");
    return files;
}

}  // namespace drill
