/*
 * Builds the raw command line a second instance passes on, and finds the document path in the
 * arguments. Both work on GBK text, stepping by whole characters.
 */
#include "app/core/commandline.h"

#include "app/core/gbktext.h"

namespace app {

std::string RawCommandLine(const std::vector<std::string>& args) {
    std::string raw;
    for (const std::string& arg : args) {
        if (!raw.empty()) {
            raw += ' ';
        }
        // Arguments {"a", "b c"} give "a" "b c", each in its own quotes; quotes inside an argument
        // are not escaped.
        raw += '"' + arg + '"';
    }
    return raw;
}

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string BackslashedAndMerged(const std::string& path) {
    std::string out;
    bool lastWasSeparator = false;
    for (std::size_t pos = 0; pos < path.size();) {
        std::size_t length = CharLength(path, pos);
        // Only a single-byte character counts as a separator, so a GBK trail byte equal to '\' is
        // copied unchanged. For example, "C:/a//b" becomes "C:\a\b".
        if (length == 1 && IsSeparator(path[pos])) {
            if (!lastWasSeparator) {
                out += '\\';
            }
            lastWasSeparator = true;
        } else {
            out.append(path, pos, length);
            lastWasSeparator = false;
        }
        pos += length;
    }
    return out;
}

}  // namespace

std::optional<std::string> DocumentPathFromArguments(const std::vector<std::string>& args,
                                                     const std::string& workingDir) {
    for (const std::string& arg : args) {
        if (arg.empty() || arg[0] == '-') {
            continue;
        }
        // An argument counts as absolute only when it starts with '/' or '\'; anything else is
        // joined to workingDir, and the merge then removes a doubled separator at the join.
        std::string path = IsSeparator(arg[0]) ? arg : workingDir + "\\" + arg;
        return BackslashedAndMerged(path);
    }
    return std::nullopt;
}

}  // namespace app
