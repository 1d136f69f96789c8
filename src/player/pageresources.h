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

// The site's embed address that player page address shows (embedaddresses.h); "" for
// any other page.
std::string EmbedAddressOf(const ResAddress& address);

// The bytes a page is served with at address: the player pages' marks {{embed}} (the
// site's embed address for the page's query, embedaddresses.h) and {{externalPlayer}}
// (the outside player's path, "" when it is missing) filled in, as attribute values.
std::string ServedPageBytes(const PageResource& resource, const ResAddress& address);

// The address of a built-in page by its name ("idle", "strip"), beside the program's own
// player pages: res:// + executable path + "/" + name, and "?" + query when there is one.
std::string BuiltInPageAddress(std::string_view name, const std::string& query = {});

// The strip drawn from the skin's picture, shown where a band has nothing else to show.
inline constexpr const char* kStripPage = "strip";
