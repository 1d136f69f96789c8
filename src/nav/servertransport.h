#pragma once

#include <string>

// A reply of the server and whether it was a good one: the whole body of a success answer
// (status 2xx) that is not empty.
struct ServerAnswer {
    bool good = false;
    std::string text;
};

// How requests reach the service's server. The program uses the page fetcher; tests record
// the addresses and answer from a table.
class IServerTransport {
public:
    virtual ~IServerTransport() = default;
    // The reply body as FetchPageText gives it (CR LF before every line); empty on failure.
    virtual std::string Fetch(const std::string& address) = 0;
    // The same reply, told apart from an error page or no answer at all.
    virtual ServerAnswer FetchAnswer(const std::string& address) = 0;
    // Stores the reply body at path (a program path) when it is a good one; an existing
    // file stays untouched when the request fails or the server answers with an error or
    // nothing. True when the body was written.
    virtual bool Download(const std::string& address, const std::string& path) = 0;
};

// The transport of the program: FetchPageText and DownloadToFile.
class PageFetcherTransport : public IServerTransport {
public:
    std::string Fetch(const std::string& address) override;
    ServerAnswer FetchAnswer(const std::string& address) override;
    bool Download(const std::string& address, const std::string& path) override;
};
