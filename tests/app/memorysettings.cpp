/*
 * Reads look up the (section, key) pair in values and return the caller's default when it is
 * absent, while each write updates values and appends one line to writes.
 */
#include "memorysettings.h"

#include <cstdlib>

namespace murvex::test {

std::string MemorySettings::ReadText(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) {
    auto it = values.find({std::string(section), std::string(key)});
    return it == values.end() ? std::string(defaultValue) : it->second;
}

int MemorySettings::ReadInt(std::string_view section, std::string_view key, int defaultValue) {
    auto it = values.find({std::string(section), std::string(key)});
    // std::atoi gives 0 for text that does not start with a number, so a stored non-numeric value
    // reads as 0, not as the default.
    return it == values.end() ? defaultValue : std::atoi(it->second.c_str());
}

void MemorySettings::WriteText(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value) {
    std::string name = std::string(section) + "/" + std::string(key);
    if (value) {
        values[{std::string(section), std::string(key)}] = std::string(*value);
        writes.push_back(name + "=" + std::string(*value));
    } else {
        // Erasing a key that is not there still logs a deletion, so a test sees every delete
        // request.
        values.erase({std::string(section), std::string(key)});
        writes.push_back(name + " deleted");
    }
}

}  // namespace murvex::test
