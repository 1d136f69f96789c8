/*
 * Builds the service addresses the program opens or reports to, from constants in the site
 * headers.
 */
#include "app/core/serverreports.h"

#include "sites/lwbase.h"
#include "sites/service.h"

namespace app {

std::string PlayCountReportAddress(const std::string& pageAddress) {
    // The page address goes through UrlEncode so that it stays a single value of the url
    // parameter.
    return std::string(kServiceBaseAddress) +
           "api.php?version=20081123&action=video&script=updatevcount&url=" +
           UrlEncode(pageAddress);
}

std::string HomePageAddress() { return kServiceBaseAddress; }

std::string ForumAddress() { return kServiceForumAddress; }

}  // namespace app
