#include "player/pageresources.h"

#include "player/embeddedpages.h"

#include <algorithm>
#include <cctype>

namespace {

std::string_view MimeTypeOf(std::string_view name) {
    if (name.ends_with(".js")) {
        return "text/javascript; charset=utf-8";
    }
    if (name.ends_with(".css")) {
        return "text/css; charset=utf-8";
    }
    return "text/html; charset=utf-8";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::optional<PageResource> FindPageResource(std::string_view name) {
    for (const EmbeddedFile& file : EmbeddedFiles()) {
        if (file.name == name) {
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
    if (size_t hash = path.find('#'); hash != std::string_view::npos) {
        path = path.substr(0, hash);
    }
    std::string_view afterScheme = path.substr(4);
    result.path = afterScheme;
    size_t slash = afterScheme.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == afterScheme.size()) {
        return std::nullopt;
    }
    result.resource = afterScheme.substr(slash + 1);
    return result;
}
