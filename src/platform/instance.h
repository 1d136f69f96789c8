#pragma once

#include <string_view>

namespace platform {

enum class MarkerState { Created, AlreadyExisted, Failed };

// The named instance marker: a lock held by the first process that creates it for the
// rest of its life (released by the system when the process ends, even after a crash).
// Lives in the user's runtime folder.
MarkerState CreateInstanceMarker(std::string_view name);

}  // namespace platform
