#pragma once

#include "platform/registrystoretree.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The store's file: a first line "murvex registry 1", then for each key (parents first)
//   key "name" "name" ...        the key's names from the root down
//   class "text"                 when the key has a class
//   protected                    when it refuses deletion
//   value "name" TYPE "data"     one line per value, TYPE in decimal
// Text in quotes keeps every byte: bytes outside printable ASCII, '"' and '%' are written
// %XX, so GBK names and binary data survive exactly.
std::string FormatRegStore(const RegNode& root);

// std::nullopt when text is not such a file.
std::optional<RegNode> ParseRegStore(std::string_view text);

}  // namespace platform
