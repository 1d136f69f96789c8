#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program's folder for per-user run-time files (locks, sockets): "murvex" in
// $XDG_RUNTIME_DIR, else (unset, or that folder unusable) /tmp/murvex-<uid>. Created with
// mode 0700 when missing, and used only when it is a real folder owned by this user, since
// another user's folder could hand us a planted lock or socket; std::nullopt when neither
// folder is usable.
std::optional<std::filesystem::path> UserRuntimeDir();

// A marker name as a file name: letters, digits, '-', '_' and '.' kept, anything else
// (a '/', a NUL, non-ASCII bytes) becomes '_', so no name leaves the folder.
std::string RuntimeFileName(std::string_view name, std::string_view suffix);

}  // namespace platform
