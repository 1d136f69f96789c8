/*
 * Registers the program as the handler of a URL scheme on a freedesktop desktop. It writes a
 * hidden .desktop entry into the user's applications folder, then asks xdg-mime to make that entry
 * the default for x-scheme-handler/ plus the scheme. MakeDefaultSchemeHandler names the entry by
 * the same DesktopEntryName that WriteDesktopEntry writes it under. The program path is quoted for
 * the Exec key in two layers: Exec quoting first, then desktop-string escaping.
 */
#include "registrar/desktopentry.h"

#include "platform/codepage.h"
#include "platform/xdgdirs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

// posix_spawn hands this environment to xdg-mime, so the tool sees the same PATH and XDG
// variables.
extern char** environ;

namespace registrar {
namespace {

namespace fs = std::filesystem;

// "Lumio 网络视频客户端", the main window's title.
constexpr std::string_view kTitleGbk = "Lumio \xCD\xF8\xC2\xE7\xCA\xD3\xC6\xB5\xBF\xCD\xBB\xA7\xB6\xCB";

fs::path ApplicationsDir() { return platform::XdgDataHome() / "applications"; }

// Empty PATH segments are skipped rather than meaning the current folder, and the first executable
// candidate wins. An unset PATH gives an empty result.
std::string FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "";
    while (!dirs.empty()) {
        std::string_view dir = dirs.substr(0, dirs.find(':'));
        // This drops the segment and its colon; the cap covers the last segment, which has no
        // colon after it.
        dirs.remove_prefix(std::min(dirs.size(), dir.size() + 1));
        if (dir.empty()) {
            continue;
        }
        std::string candidate = std::string(dir) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

std::string DesktopEntryName(std::string_view scheme) { return "murvex-" + std::string(scheme) + ".desktop"; }

// For the argument /a b$c, the first pass gives "/a b\$c" in quotes, and the second doubles the
// backslash, giving "/a b\\$c" in quotes.
std::string QuoteExecArgument(std::string_view argument) {
    // Inside the quotes the Exec rules want '"', '`', '$' and '\' escaped by a backslash;
    // then the value as a whole is a desktop-file string, whose own escapes double every
    // backslash again; '%' would start a field code.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            case '%':
                value += "%%";
                break;
            default:
                value += c;
        }
    }
    return value;
}

// The %u field code passes the clicked URL as one argument, and NoDisplay keeps the entry out of
// menus.
std::string DesktopEntryText(const fs::path& program, std::string_view scheme) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           platform::GbkToUtf8(kTitleGbk) +
           "\n"
           "Exec=" +
           QuoteExecArgument(program.native()) +
           " %u\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=x-scheme-handler/" +
           std::string(scheme) + ";\n";
}

bool WriteDesktopEntry(const fs::path& program, std::string_view scheme) {
    fs::path dir = ApplicationsDir();
    std::error_code ec;
    // A failure here is not reported at this point; the temp file then fails to open, and the
    // flush check below returns false.
    fs::create_directories(dir, ec);
    fs::path file = dir / DesktopEntryName(scheme);
    // The entry is written to a .tmp sibling and renamed over the target, so a reader never sees a
    // half-written entry.
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << DesktopEntryText(program, scheme);
        if (!out.flush()) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // ec is reused here, so an error from this removal is ignored.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

void MakeDefaultSchemeHandler(std::string_view scheme) {
    std::string tool = FindOnPath("xdg-mime");
    // Without xdg-mime the entry stays as written and no default is set.
    if (tool.empty()) {
        return;
    }
    std::string entry = DesktopEntryName(scheme);
    std::string mimeType = "x-scheme-handler/" + std::string(scheme);
    std::vector<char*> argv = {tool.data(), const_cast<char*>("default"), entry.data(), mimeType.data(),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // xdg-mime's output and errors go to /dev/null instead of the program's terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting reaps the child and retries when a signal interrupts waitpid; the exit status is
        // not checked.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace registrar
