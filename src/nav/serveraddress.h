#pragma once

#include <string>

// Every address on the service's server that the program uses, built from
// kServiceBaseAddress. Values are GBK texts; "encoded" ones go through UrlEncode, the
// others go in as they are. The numbers are the request numbers the server's API is
// documented with.
namespace serveraddress {

// 1: a new search's keyword and source, both encoded.
std::string KeywordReport(const std::string& keyword, const std::string& source);
// 2: a played video's page address and name, both encoded; the reply is its play count.
std::string PlayCount(const std::string& url, const std::string& name);
// 3: the play of a handed-over link, page address encoded.
std::string LinkPlayCount(const std::string& url);
// 4: adds a single video, texts encoded, numeric album id.
std::string AddVideo(const std::string& name, const std::string& url, const std::string& pic, int aid);
// 5: adds an album, texts encoded; the reply is the server's album id.
std::string AddAlbum(const std::string& name, const std::string& url, const std::string& pic);
// 6: adds a video of an album, texts encoded, the server's album id as it is.
std::string AddAlbumVideo(const std::string& name, const std::string& url, const std::string& pic,
                          const std::string& serverAid);
// 7: a broken video; the page address goes in unencoded.
std::string ErrorReport(const std::string& url);
// 8: the channel list.
std::string ChannelList();
// 9: one channel's albums and videos; cid unencoded (callers pass only safe ids).
std::string Channel(const std::string& cid);
// 10 (type 3, navigation pane) and 11 (type 1, playback view): advertisement pages.
std::string Advertisement(int type);
// 12: the notice page.
std::string Notice();
// 13: the download page of a video, page address encoded.
std::string VideoDownloadPage(const std::string& url);
// 14: the home page (the base address itself).
std::string HomePage();
// 15: the forum page.
std::string ForumPage();

}  // namespace serveraddress
