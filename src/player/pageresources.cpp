#include "player/pageresources.h"

#include "player/embeddedpages.h"
#include "player/externalplayer.h"
#include "platform/codepage.h"
#include "platform/programdir.h"
#include "sites/embedaddresses.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string_view MimeTypeOf(std::string_view name) {
    if (name.ends_with(".js")) {
        return "text/javascript; charset=utf-8";
    }
    if (name.ends_with(".css")) {
        return "text/css; charset=utf-8";
    }
    // Numbered player pages and any other name without .js or .css end up here.
    return "text/html; charset=utf-8";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Text for a double-quoted attribute value.
std::string AttributeText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
    // The search goes on after the inserted value, so a value that contains the mark is not
    // expanded again.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

int PageNumber(const std::string& resource) {
    int number = 0;
    const auto [end, error] = std::from_chars(resource.data(), resource.data() + resource.size(), number);
    // "145" gives 145; "idle", "145x", "" or a number too large for int give 0.
    return error == std::errc() && end == resource.data() + resource.size() ? number : 0;
}

}  // namespace

std::string EmbedAddressOf(const ResAddress& address) {
    // The engine hands the address over with non-ASCII text as UTF-8; the sites' values are GBK.
    return EmbedAddress(PageNumber(address.resource), platform::Utf8ToGbk(address.query));
}

std::string ServedPageBytes(const PageResource& resource, const ResAddress& address) {
    std::string bytes(resource.bytes);
    // Only HTML holding "{{" is rewritten; every other file is served as a plain copy.
    if (bytes.find("{{") == std::string::npos || !resource.mimeType.starts_with("text/html")) {
        return bytes;
    }
    ReplaceAll(bytes, "{{embed}}", AttributeText(EmbedAddressOf(address)));
    // Looked up in PATH again for each page served, so a newly installed mpv shows at once.
    ReplaceAll(bytes, "{{externalPlayer}}", AttributeText(FindExternalPlayer()));
    return bytes;
}

std::string BuiltInPageAddress(std::string_view name, const std::string& query) {
    std::string address = "res://" + platform::ExecutablePath() + "/" + std::string(name);
    return query.empty() ? address : address + "?" + query;
}

std::optional<PageResource> FindPageResource(std::string_view name) {
    for (const EmbeddedFile& file : EmbeddedFiles()) {
        if (file.name == name) {
            // Names are matched exactly; the first of equal names wins.
            return PageResource{file.bytes, MimeTypeOf(name)};
        }
    }
    return std::nullopt;
}

std::optional<ResAddress> ParseResAddress(std::string_view address) {
    if (!StartsWithNoCase(address, "res:")) {
        return std::nullopt;
    }
    ResAddress result;
    std::string_view path = address;
    if (size_t question = address.find('?'); question != std::string_view::npos) {
        path = address.substr(0, question);
        result.query = address.substr(question + 1);
    }
    // Only a '#' before the '?' is cut off; one after it stays in the query.
    if (size_t hash = path.find('#'); hash != std::string_view::npos) {
        path = path.substr(0, hash);
    }
    std::string_view afterScheme = path.substr(4);
    result.path = afterScheme;
    size_t slash = afterScheme.rfind('/');
    // "res:" with no slash, or a path ending in '/', has no resource name.
    if (slash == std::string_view::npos || slash + 1 == afterScheme.size()) {
        return std::nullopt;
    }
    result.resource = afterScheme.substr(slash + 1);
    return result;
}
