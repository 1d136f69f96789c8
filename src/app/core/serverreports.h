#pragma once

#include <string>

namespace app {

// The play-count report for a handed-over link: the service's api address with the page
// address URL-encoded.
std::string PlayCountReportAddress(const std::string& pageAddress);

// The service's home page and forum, opened in the user's browser.
std::string HomePageAddress();
std::string ForumAddress();

}  // namespace app
