#pragma once

namespace app {

// The hosts the four sites write their video and album page addresses with. A handed-over
// link may only play an address on one of them.
inline constexpr const char* kSitePageHosts[] = {
    "v.youku.com",  // Youku's video pages
    "www.tudou.com",  // Tudou's programme and playlist pages
    "www.56.com",  // 56's album and user video pages
    "6.cn",  // 6room's watch and playlist pages
    "v.6.cn",
};

}  // namespace app
