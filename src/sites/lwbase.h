#pragma once

#include <string>

#include "platform/files.h"

// Small functions every site adapter and several other parts stand on. Texts are GBK
// byte strings. None keeps state between calls; all may run on several threads at once.

// Body of the page at address, every line preceded by CR LF and the body's own CRs
// dropped; the empty text on failure. The HTTP status is not looked at.
std::string FetchPageText(const std::string& address);
// How many page fetches on the calling thread gave no good page so far: not reached, cut
// off, over the limits, empty, or answered with an error status. A search run compares it
// before and after, so that a page a site failed to give is asked for again next time
// instead of being kept as that site's answer.
unsigned FailedPageFetchesOnThisThread();

// Why the last failed page fetch on the calling thread gave no good page.
struct PageFetchFailure {
    enum Kind {
        kNone,          // no fetch on this thread has failed
        kNotConnected,  // no answer: unreachable, refused, timed out
        kCutOff,        // the answer broke off before its end
        kErrorStatus,   // answered with an HTTP error status (status holds it)
        kOverLimit,     // the page grew beyond the size limit
        kEmpty,         // answered with an empty page
    };
    Kind kind = kNone;
    long status = 0;
};
PageFetchFailure LastPageFetchFailureOnThisThread();

// Which answers DownloadToFile stores.
enum class DownloadTaken {
    kAnyBody,         // whatever body arrives whole, an error page or nothing included
    kSuccessfulBody,  // only a body of a success answer (status 2xx) that is not empty
};

// Writes the body at address to path (a program path); true when the body was written.
// The old file stays untouched unless the whole body arrived and is one that taken takes.
bool DownloadToFile(const std::string& address, const std::string& path,
                    DownloadTaken taken = DownloadTaken::kAnyBody);

// Converts the argument in place (UTF-8 <-> GBK) and returns the result.
std::string Utf8ToAnsi(std::string& text);
std::string AnsiToUtf8(std::string& text);

// Letters and digits stay, whitespace becomes '+', every other byte %XX.
std::string UrlEncode(const std::string& text);

// Writes text as it is, creating the folders of a path with backslashes; replaces the
// file whole (temporary file, then rename), so readers never see half of it. Durable
// unless told otherwise (see platform::Durability).
bool WriteTextFile(const std::string& path, const std::string& text,
                   platform::Durability durability = platform::Durability::kDurable);

// Empties folder and its subfolders; folders stay. Always true.
bool DeleteFolderFiles(const std::string& folder);

// "res://" + executable path + "/" + id + "?" + query; id <= 0 gives the bare path.
std::string MakeResUrl(int id, const std::string& query);

// Folder of the running executable with a trailing separator, GBK.
std::string GetProgramDir();

// Removes every match of "<[^>]+?>".
std::string StripTags(const std::string& text);
