#include "sites/lwbase.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/internet.h"
#include "platform/programdir.h"
#include "sites/fetchlimits.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The request settings of a download: the header block (its timeouts are in fetchlimits).
constexpr const char* kDownloadAccept = "Accept: text/*";
constexpr const char* kDownloadUserAgent = "User-Agent:HttpClient";
constexpr size_t kDownloadChunk = 1023;

void ApplyLimits(const FetchLimits& limits, platform::HttpRequest& request) {
    request.connectTimeoutMs = limits.connectTimeoutMs;
    request.stallTimeoutMs = limits.stallTimeoutMs;
    request.totalTimeoutMs = limits.totalTimeoutMs;
    request.maxBodyBytes = limits.maxBodyBytes;
}

// The name the platform sends as the agent when a fetch names none: the application's.
constexpr const char* kApplicationName = "murvex";

// Appends body bytes to page the way pages have always been read, line by line: every CR is
// dropped, and each line (ended by LF, or by the end of the body) is preceded by CR LF.
class PageLineWriter {
public:
    explicit PageLineWriter(std::string& page) : m_page(page) {}

    void Append(const char* data, size_t size) {
        const char* end = data + size;
        while (data < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(data, '\n', static_cast<size_t>(end - data)));
            const char* stop = lineEnd != nullptr ? lineEnd : end;
            if (!m_lineOpen && !OnlyCrs(data, stop)) {
                OpenLine();
            }
            AppendWithoutCrs(data, stop);
            if (lineEnd != nullptr) {
                if (!m_lineOpen) {
                    OpenLine();  // an empty line (or one of CRs alone) is a line too
                }
                m_lineOpen = false;
                data = lineEnd + 1;
            } else {
                data = end;
            }
        }
    }

private:
    void OpenLine() {
        m_page += "\r\n";
        m_lineOpen = true;
    }

    static bool OnlyCrs(const char* begin, const char* end) {
        return std::all_of(begin, end, [](char c) { return c == '\r'; });
    }

    void AppendWithoutCrs(const char* begin, const char* end) {
        while (begin < end) {
            const char* cr = static_cast<const char*>(std::memchr(begin, '\r', static_cast<size_t>(end - begin)));
            const char* stop = cr != nullptr ? cr : end;
            m_page.append(begin, static_cast<size_t>(stop - begin));
            begin = cr != nullptr ? cr + 1 : end;
        }
    }

    std::string& m_page;
    bool m_lineOpen = false;
};

thread_local unsigned t_failedPageFetches = 0;
thread_local PageFetchFailure t_lastFailure;

void NoteFailedFetch(PageFetchFailure::Kind kind, long status) {
    ++t_failedPageFetches;
    t_lastFailure = {kind, status};
}

PageFetchFailure::Kind KindOf(const platform::HttpResponse& response) {
    if (response.overLimit) return PageFetchFailure::kOverLimit;
    return response.outcome == platform::HttpOutcome::BodyBroken ? PageFetchFailure::kCutOff
                                                                  : PageFetchFailure::kNotConnected;
}

}  // namespace

unsigned FailedPageFetchesOnThisThread() { return t_failedPageFetches; }

PageFetchFailure LastPageFetchFailureOnThisThread() { return t_lastFailure; }

std::string FetchPageText(const std::string& address) {
    platform::HttpRequest request;
    request.address = address;
    request.userAgent = kApplicationName;
    request.followRedirects = true;
    ApplyLimits(PageFetchLimits(), request);

    std::string page;
    PageLineWriter writer(page);
    platform::HttpResponse response = platform::HttpGet(request, [&](const char* data, size_t size) {
        writer.Append(data, size);
        return true;
    });
    // A page cut off in the middle is no page: the callers would take half a result list
    // for the whole one.
    if (response.outcome != platform::HttpOutcome::Complete) {
        NoteFailedFetch(KindOf(response), response.status);
        return std::string();
    }
    // An error page is still handed on, as it always was.
    if (response.status >= 400) {
        NoteFailedFetch(PageFetchFailure::kErrorStatus, response.status);
    } else if (page.empty()) {
        NoteFailedFetch(PageFetchFailure::kEmpty, response.status);
    }
    return page;
}

bool DownloadToFile(const std::string& address, const std::string& path, DownloadTaken taken) {
    if (!platform::IsWebAddress(address)) {
        return false;
    }
    platform::HttpRequest request;
    request.address = address;
    request.headers = {kDownloadAccept, kDownloadUserAgent};
    request.followRedirects = false;
    ApplyLimits(DownloadLimits(), request);

    // The body goes to a file beside the target, which replaces the target only once the
    // whole body arrived: a broken connection never leaves a cut file in place of a good one.
    platform::FileReplacement replacement(path);
    if (!replacement.IsOpen()) {
        return false;
    }
    size_t received = 0;
    platform::HttpResponse response = platform::HttpGet(request, [&](const char* data, size_t size) {
        received += size;
        for (size_t offset = 0; offset < size; offset += kDownloadChunk) {
            if (!replacement.Write(data + offset, std::min(kDownloadChunk, size - offset))) {
                return false;
            }
        }
        return true;
    });
    if (response.outcome != platform::HttpOutcome::Complete) {
        return false;
    }
    if (taken == DownloadTaken::kSuccessfulBody &&
        (response.status < 200 || response.status >= 300 || received == 0)) {
        return false;  // the replacement is discarded: the old copy stays
    }
    return replacement.Commit();
}

std::string Utf8ToAnsi(std::string& text) {
    text = platform::Utf8ToGbk(text);
    return text;
}

std::string AnsiToUtf8(std::string& text) {
    text = platform::GbkToUtf8(text);
    return text;
}

std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (unsigned char byte : text) {
        if (byte < 0x80 && std::isalnum(byte)) {
            encoded.push_back(static_cast<char>(byte));
        } else if (byte < 0x80 && std::isspace(byte)) {
            encoded.push_back('+');
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

bool WriteTextFile(const std::string& path, const std::string& text, platform::Durability durability) {
    // Program paths mix the program folder's '/' with the '\' of the parts built on it.
    size_t lastSeparator = path.find_last_of("\\/");
    if (lastSeparator != std::string::npos && !platform::CreateFolders(path.substr(0, lastSeparator + 1))) {
        return false;
    }
    return platform::ReplaceFile(path, text, durability);
}

bool DeleteFolderFiles(const std::string& folder) {
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') {
        prefix += '\\';
    }
    for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
        if (entry.isFolder) {
            DeleteFolderFiles(prefix + entry.name);
        } else {
            platform::DeleteFile(prefix + entry.name);
        }
    }
    return true;
}

std::string MakeResUrl(int id, const std::string& query) {
    std::string exe = platform::ExecutablePath();
    if (id <= 0) {
        return exe;
    }
    return "res://" + exe + "/" + std::to_string(id) + "?" + query;
}

std::string GetProgramDir() { return platform::ProgramDir(); }

std::string StripTags(const std::string& text) {
    try {
        static const boost::regex kTag("<[^>]+?>");
        return boost::regex_replace(text, kTag, "");
    } catch (const std::exception&) {
        // The engine gives up on pathological input: the text stays as it is.
        return text;
    }
}
