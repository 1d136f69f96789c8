#pragma once

#include <optional>
#include <string>
#include <string_view>

// A built-in page or one of the files the pages load, ready to serve.
struct PageResource {
    std::string_view bytes;     // static data, lives as long as the program
    std::string_view mimeType;  // with its charset where it is text
};

// The compiled-in resource called name ("145", "pagekit.js"); nothing for an unknown name.
std::optional<PageResource> FindPageResource(std::string_view name);

// The parts of a res:// address: the resource is the last path segment before the first
// '?', the query everything after that '?'. The executable path in front is not looked at.
struct ResAddress {
    std::string path;  // between "res:" and the query, without a fragment
    std::string resource;
    std::string query;
};

// Nothing for an address of another scheme or without a resource name.
std::optional<ResAddress> ParseResAddress(std::string_view address);
