#pragma once

#include <string>

// Which video page a player address was made for. The player pages know only the values of
// their query; the commands that play a video outside the window or open its own page need
// the page address, so every resolved play is remembered here (the last few dozen, any
// thread).

void RememberPlayedPage(const std::string& playerAddress, const std::string& pageAddress);

// The page address the player address was resolved from; for the play-failure page
// (page 145 with "errorurl=") the address it names. "" when unknown.
std::string PlayedPageOf(const std::string& playerAddress);
