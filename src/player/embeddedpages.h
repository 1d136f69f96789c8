#pragma once

#include <span>
#include <string_view>

// One file of src/player/pages as compiled into the program; a page's name is its number.
struct EmbeddedFile {
    std::string_view name;
    std::string_view bytes;
};

// Every compiled-in file (the table is generated at build time).
std::span<const EmbeddedFile> EmbeddedFiles();
