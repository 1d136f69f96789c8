#pragma once

// The service's own web server: catalogue, reports, notice and advertisement pages, the
// home page and the forum. Every request to it starts from these two addresses.
inline constexpr const char* kServiceBaseAddress = "http://www.lumio.cn/v/";
inline constexpr const char* kServiceForumAddress = "http://www.lumio.cn/bbs/forum-30-1.html";
