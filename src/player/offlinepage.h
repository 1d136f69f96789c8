#pragma once

#include <string>
#include <string_view>

// The page a browser of the service's pages (the notice page, the advertisement strips)
// shows when its page cannot be loaded: "无法连接服务器" and a link that tries the address
// again, in the window's language and colours instead of the engine's own error page.
// retryAddress: UTF-8; only a web address becomes a link. The page is UTF-8 HTML.
std::string OfflinePageHtml(std::string_view retryAddress);
