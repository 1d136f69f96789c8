#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace registrar {

// The desktop's side of the link registration: an application entry that opens links of
// a scheme with the program, so a desktop hands them to it as its command line.

// The entry's file name for scheme ("murvex-vexa.desktop").
std::string DesktopEntryName(std::string_view scheme);

// The text of the entry that runs program (a native path) for links of scheme.
std::string DesktopEntryText(const std::filesystem::path& program, std::string_view scheme);

// One Exec argument, quoted and escaped so the desktop passes it on unchanged.
std::string QuoteExecArgument(std::string_view argument);

// Writes the entry into $XDG_DATA_HOME/applications (~/.local/share when unset); false
// when it cannot be written.
bool WriteDesktopEntry(const std::filesystem::path& program, std::string_view scheme);

// Makes the entry the default handler of the scheme with xdg-mime, where that tool is
// installed; waits for it. Whether it worked is not reported: nothing depends on it.
void MakeDefaultSchemeHandler(std::string_view scheme);

}  // namespace registrar
