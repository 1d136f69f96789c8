#pragma once

#include <string>

namespace bench {

// The text of a result list file (GBK, as the program writes it) with albums numbered
// 1..albums, each holding videosPerAlbum videos numbered 1..videosPerAlbum.
std::string ResultFileText(int albums, int videosPerAlbum);

}  // namespace bench
