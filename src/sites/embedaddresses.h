#pragma once

#include <string>

// Where the sites serve their HTML5 embed players: the player pages show the embed page of
// the video their query names, in place of the Flash movie the sites no longer serve.
// One row per player page kind, in the forms the sites used for their embed players:
//
//   page  site    query read                           embed address
//   136   Youku   vid (playlist player)                http://player.youku.com/embed/VID
//   149   Youku   vid (single video)                   http://player.youku.com/embed/VID
//   150   6room   vid of the whole query               http://6.cn/embed/VID
//   154   Tudou   iid                                  http://www.tudou.com/programs/view/html5embed.action?type=0&iid=IID
//   155   56      base64 object text, its "id"         http://www.56.com/iframe/ID
//   162   56      the video page's two-pass encoded    http://www.56.com/iframe/ENID (EnId, else id)
//                 information object
//
// A video id is taken only when it is made of letters, digits, '_', '-' and '='; anything
// else (markup, spaces, a second address) gives no embed address.

// The embed address for player page pageId opened with query (the text after '?', GBK as
// the adapters build it); "" when the page is not a player page or the query names no video.
std::string EmbedAddress(int pageId, const std::string& query);

// The player page's query read as the pages read it: pieces between '&' holding '=' after
// their first character; the value of the last piece called name, "" when there is none.
std::string PlayerQueryValue(const std::string& query, const std::string& name);

// Base64 as the 56 pages encode: characters outside the alphabet are skipped, a trailing
// partial byte is dropped.
std::string DecodeLenientBase64(const std::string& text);

// The 56 video page's query decoded: two base64 passes, each skipping the first character
// of its input; the first pass's result loses as many leading characters as the code of
// the query's first character.
std::string DecodeVideoPageQuery(const std::string& query);
