#pragma once

#include <optional>
#include <string>
#include <vector>

// The parts of a result list file that the navigation pane reads. Texts are GBK.
struct ResultVideo {
    std::string vid;
    std::string name;
    std::string type;
    std::string url;
    std::string pic;
};

struct ResultAlbum {
    std::string aid;
    std::string name;
    std::string url;
    std::string pic;
    std::vector<ResultVideo> videos;
};

using ResultList = std::vector<ResultAlbum>;

// The albums of the file at path (a program path) with their videos, in file order;
// std::nullopt when the file is missing or not a whole XML document (a reading that
// meets it while it is replaced simply tries again later).
std::optional<ResultList> ReadResultFile(const std::string& path);
