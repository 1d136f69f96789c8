/*
 * Parses one HTTP request directly off a socket. ReadRequest reads until the blank line after the
 * header (CRLF or bare LF), splits the request line, takes the host from a proxy-form target or
 * else the Host header, and then reads the body up to Content-Length. Header and body sizes are
 * capped. QueryValue and DecodeQueryValue pull percent-decoded values out of a target's query for
 * the control API.
 */
#include "request.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <sys/socket.h>

namespace sitesim {
namespace {

constexpr size_t kMaxHeaderBytes = 1 << 20;
constexpr size_t kMaxBodyBytes = 64 << 20;

// A bracketed IPv6 literal keeps its brackets and loses what follows ']', e.g. "[::1]:8080" gives
// "[::1]". Otherwise everything from the first ':' goes, e.g. "site.test:80" gives "site.test".
std::string StripPort(const std::string& authority) {
    if (!authority.empty() && authority.front() == '[') {
        return authority.substr(0, authority.find(']') + 1);
    }
    return authority.substr(0, authority.find(':'));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Trailing CR is dropped too, so a CRLF header line split by getline loses its CR. All-blank text
// gives "".
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// Appends the result of at most one recv, up to 16 KiB, and retries on EINTR. It returns false on
// end of stream, on an error or on a receive timeout.
bool ReceiveMore(int fd, std::string& buffer) {
    char chunk[16384];
    for (;;) {
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<size_t>(got));
        return true;
    }
}

}  // namespace

void SplitTarget(const std::string& rawTarget, std::string& host, std::string& target) {
    size_t scheme = rawTarget.find("://");
    // Origin form ("/a?b") and any target without "://" are kept whole as the target, with the
    // host left empty.
    if (rawTarget.empty() || rawTarget[0] == '/' || scheme == std::string::npos) {
        host.clear();
        target = rawTarget;
        return;
    }
    size_t authorityBegin = scheme + 3;
    // The authority ends at the first '/' or '?'. With neither, npos makes substr take the rest
    // and leaves rest empty.
    size_t authorityEnd = rawTarget.find_first_of("/?", authorityBegin);
    host = StripPort(rawTarget.substr(authorityBegin, authorityEnd - authorityBegin));
    std::string rest = authorityEnd == std::string::npos ? std::string() : rawTarget.substr(authorityEnd);
    target = rest.empty() || rest[0] == '?' ? "/" + rest : rest;
}

bool ReadRequest(int fd, Request& request) {
    std::string buffer;
    size_t headerEnd = std::string::npos;
    size_t separatorSize = 0;
    while (headerEnd == std::string::npos) {
        // The size check runs before each receive, so the header can pass the limit by at most one
        // chunk before the read gives up.
        if (buffer.size() > kMaxHeaderBytes || !ReceiveMore(fd, buffer)) {
            return false;
        }
        size_t crlf = buffer.find("\r\n\r\n");
        size_t lf = buffer.find("\n\n");
        // Whichever separator comes first wins, so a request that mixes line ends still stops at
        // its first blank line.
        if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf)) {
            headerEnd = crlf;
            separatorSize = 4;
        } else if (lf != std::string::npos) {
            headerEnd = lf;
            separatorSize = 2;
        }
    }
    std::istringstream head(buffer.substr(0, headerEnd));
    std::getline(head, request.line);
    size_t lineEnd = buffer.find('\n');
    // head runs from after the request line through the end of the last header line, keeping that
    // line's end. headerEnd + separatorSize/2 takes in "\r\n" for CRLF or "\n" for LF. With no
    // header lines, lineEnd lies at or past headerEnd and head is empty.
    request.head = lineEnd < headerEnd ? buffer.substr(lineEnd + 1, headerEnd + separatorSize / 2 - lineEnd - 1) : "";
    if (!request.line.empty() && request.line.back() == '\r') {
        request.line.pop_back();
    }
    std::istringstream requestLine(request.line);
    std::string rawTarget;
    // Only the first two words are used, and the protocol version is ignored.
    requestLine >> request.method >> rawTarget;
    if (request.method.empty() || rawTarget.empty()) {
        return false;
    }
    SplitTarget(rawTarget, request.host, request.target);

    size_t contentLength = 0;
    std::string header;
    while (std::getline(head, header)) {
        size_t colon = header.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string name = Lower(Trim(header.substr(0, colon)));
        std::string value = Trim(header.substr(colon + 1));
        // A host taken from a proxy-form target wins over the Host header.
        if (name == "host" && request.host.empty()) {
            request.host = StripPort(value);
        } else if (name == "range") {
            request.range = value;
        } else if (name == "content-length") {
            // strtoull gives 0 for text that is not a number. Values above 64 MiB are cut down to
            // it, so a longer body is truncated rather than refused, and a repeated header keeps
            // its last value.
            contentLength = std::min<size_t>(std::strtoull(value.c_str(), nullptr, 10), kMaxBodyBytes);
        }
    }
    // Bytes that arrived with the header start the body. Anything past Content-Length is dropped
    // by the resize below.
    request.body = buffer.substr(headerEnd + separatorSize);
    // A peer that closes early leaves a short body, and the call still returns true.
    while (request.body.size() < contentLength && ReceiveMore(fd, request.body)) {
    }
    request.body.resize(std::min(request.body.size(), contentLength));
    return true;
}

std::string DecodeQueryValue(const std::string& value) {
    std::string decoded;
    // '%' needs two hex digits after it to be decoded, e.g. "%41" gives 'A'. A lone or malformed
    // '%' is kept as it is.
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+') {
            decoded.push_back(' ');
        } else if (value[i] == '%' && i + 2 < value.size() && std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
            decoded.push_back(static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            decoded.push_back(value[i]);
        }
    }
    return decoded;
}

std::string QueryValue(const std::string& target, const std::string& name) {
    size_t question = target.find('?');
    if (question == std::string::npos) {
        return std::string();
    }
    std::istringstream pairs(target.substr(question + 1));
    std::string pair;
    // Pairs are split on '&' before decoding, and names are compared undecoded. The first matching
    // pair wins, and a bare name without '=' gives "".
    while (std::getline(pairs, pair, '&')) {
        size_t equals = pair.find('=');
        if (pair.substr(0, equals) == name) {
            return equals == std::string::npos ? std::string() : DecodeQueryValue(pair.substr(equals + 1));
        }
    }
    return std::string();
}

}  // namespace sitesim
