#pragma once

#include <string>

// The player address for a video page address: the first site page prefix (in a fixed
// order: Youku playlist, Youku video, 6room playlist, 6room watch, Tudou playlist, Tudou
// program, 56 album video, 56 user video) that the address contains anywhere decides the
// adapter function that makes it. "" when no site matches or the function fails.
std::string ResolvePlayAddress(const std::string& pageAddress);
