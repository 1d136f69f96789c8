#pragma once

#include <string>

class IServerTransport;

// The requests to the service's server that carry a meaning for the program, made through
// a transport. Safe on several threads at once when the transport is.
class ServerClient {
public:
    explicit ServerClient(IServerTransport& transport) : m_transport(transport) {}

    void ReportKeyword(const std::string& keyword, const std::string& source);
    // The play count the server answers; 0 when it does not know the video (or cannot be
    // reached).
    int ReportPlay(const std::string& url, const std::string& name);
    void ReportLinkPlay(const std::string& url);
    void AddVideo(const std::string& name, const std::string& url, const std::string& pic);
    // The server's id for the new album, trimmed; empty when it did not answer, answered
    // with an error, or with anything but a number.
    std::string AddAlbum(const std::string& name, const std::string& url, const std::string& pic);
    void AddAlbumVideo(const std::string& name, const std::string& url, const std::string& pic,
                       const std::string& serverAid);
    void ReportError(const std::string& url);
    bool DownloadChannelList(const std::string& path);
    bool DownloadChannel(const std::string& cid, const std::string& path);
    // True when the advertisement page of type answers with a body.
    bool HasAdvertisement(int type);

private:
    IServerTransport& m_transport;
};
