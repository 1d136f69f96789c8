#pragma once

#include <optional>
#include <string_view>

namespace app {

// A resource compiled into the program, by name (its number as text) and type ("GIF");
// std::nullopt when there is none.
std::optional<std::string_view> FindResource(std::string_view name, std::string_view type);

}  // namespace app
