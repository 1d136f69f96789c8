/*
 * Builds the request addresses of the service's server as strings and sends nothing. Every API
 * request starts from the prefix that Api() returns, then appends its action and script selectors
 * and its arguments. The XML, advertisement, notice and download addresses hang directly off the
 * base address. Arguments pass through UrlEncode except ids and the error report's address, which
 * go in as given.
 */
#include "nav/serveraddress.h"

#include "sites/lwbase.h"
#include "sites/service.h"

namespace serveraddress {
namespace {

// Each builder below appends its parameters to this prefix, starting each one with '&'.
std::string Api() { return std::string(kServiceBaseAddress) + "api.php?version=20081123"; }

}  // namespace

std::string KeywordReport(const std::string& keyword, const std::string& source) {
    return Api() + "&action=keyword&script=add&keyword=" + UrlEncode(keyword) +
           "&source=" + UrlEncode(source);
}

std::string PlayCount(const std::string& url, const std::string& name) {
    // This is the same action and script as LinkPlayCount; only the keyword parameter carrying the
    // video's name tells the two apart.
    return Api() + "&action=video&script=updatevcount&url=" + UrlEncode(url) + "&keyword=" + UrlEncode(name);
}

std::string LinkPlayCount(const std::string& url) {
    return Api() + "&action=video&script=updatevcount&url=" + UrlEncode(url);
}

std::string AddVideo(const std::string& name, const std::string& url, const std::string& pic, int aid) {
    return Api() + "&action=video&script=add&name=" + UrlEncode(name) + "&url=" + UrlEncode(url) +
           "&pic=" + UrlEncode(pic) + "&aid=" + std::to_string(aid);
}

std::string AddAlbum(const std::string& name, const std::string& url, const std::string& pic) {
    return Api() + "&action=album&script=add&name=" + UrlEncode(name) + "&url=" + UrlEncode(url) +
           "&pic=" + UrlEncode(pic);
}

std::string AddAlbumVideo(const std::string& name, const std::string& url, const std::string& pic,
                          const std::string& serverAid) {
    return Api() + "&action=video&script=add&name=" + UrlEncode(name) + "&url=" + UrlEncode(url) +
           "&pic=" + UrlEncode(pic) + "&aid=" + serverAid;
}

std::string ErrorReport(const std::string& url) { return Api() + "&action=error&script=video&url=" + url; }

std::string ChannelList() { return std::string(kServiceBaseAddress) + "xml.php?channel=list"; }

std::string Channel(const std::string& cid) {
    return std::string(kServiceBaseAddress) + "xml.php?cid=" + cid;
}

std::string Advertisement(int type) {
    return std::string(kServiceBaseAddress) + "ad.php?type=" + std::to_string(type);
}

std::string Notice() { return std::string(kServiceBaseAddress) + "gonggao.php"; }

std::string VideoDownloadPage(const std::string& url) {
    return std::string(kServiceBaseAddress) + "flvdown.php?url=" + UrlEncode(url);
}

std::string HomePage() { return kServiceBaseAddress; }

std::string ForumPage() { return kServiceForumAddress; }

}  // namespace serveraddress
