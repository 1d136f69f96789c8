/*
 * Turns each request into one call on the transport reference, building the address with
 * serveraddress; the transport must outlive the client. Most reports ignore the reply. ReportPlay
 * reads a number from the reply. AddAlbum returns a checked id for callers to hand to
 * AddAlbumVideo. The download and advertisement calls reduce the reply to a flag.
 */
#include "nav/serverclient.h"

#include "nav/navnumber.h"
#include "nav/serveraddress.h"
#include "nav/servertransport.h"

void ServerClient::ReportKeyword(const std::string& keyword, const std::string& source) {
    m_transport.Fetch(serveraddress::KeywordReport(keyword, source));
}

int ServerClient::ReportPlay(const std::string& url, const std::string& name) {
    return ReplyNumber(m_transport.Fetch(serveraddress::PlayCount(url, name)));
}

void ServerClient::ReportLinkPlay(const std::string& url) {
    m_transport.Fetch(serveraddress::LinkPlayCount(url));
}

void ServerClient::AddVideo(const std::string& name, const std::string& url, const std::string& pic) {
    // A single video of a video search belongs to no album of the server's.
    m_transport.Fetch(serveraddress::AddVideo(name, url, pic, 0));
}

std::string ServerClient::AddAlbum(const std::string& name, const std::string& url, const std::string& pic) {
    // FetchAnswer is used instead of Fetch because the check below needs to tell a good reply from
    // an error page or no answer.
    ServerAnswer answer = m_transport.FetchAnswer(serveraddress::AddAlbum(name, url, pic));
    std::string id = TrimReply(answer.text);
    // An error page, or any text but a number, would go raw into the videos' query.
    return answer.good && IsDecimalNumber(id) ? id : std::string();
}

void ServerClient::AddAlbumVideo(const std::string& name, const std::string& url, const std::string& pic,
                                 const std::string& serverAid) {
    m_transport.Fetch(serveraddress::AddAlbumVideo(name, url, pic, serverAid));
}

void ServerClient::ReportError(const std::string& url) { m_transport.Fetch(serveraddress::ErrorReport(url)); }

bool ServerClient::DownloadChannelList(const std::string& path) {
    return m_transport.Download(serveraddress::ChannelList(), path);
}

bool ServerClient::DownloadChannel(const std::string& cid, const std::string& path) {
    return m_transport.Download(serveraddress::Channel(cid), path);
}

bool ServerClient::HasAdvertisement(int type) {
    return !m_transport.Fetch(serveraddress::Advertisement(type)).empty();
}
