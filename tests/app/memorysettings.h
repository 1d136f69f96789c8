#pragma once

#include "app/core/settings.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace murvex::test {

// Settings held in memory, with a log of every write ("Section/key=value" or
// "Section/key deleted"), so a test sees exactly what a command stores and in which order.
class MemorySettings final : public app::ISettings {
public:
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue = "") override;
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) override;
    void WriteText(std::string_view section, std::string_view key,
                   std::optional<std::string_view> value) override;

    void Set(const std::string& section, const std::string& key, const std::string& value) {
        values[{section, key}] = value;
    }
    bool Has(const std::string& section, const std::string& key) const {
        return values.count({section, key}) != 0;
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
    std::vector<std::string> writes;
};

}  // namespace murvex::test
