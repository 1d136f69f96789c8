/*
 * Maps a player page kind and its query to a site's embed address. A table row for each page kind
 * picks the address prefix and the function that reads the video id. The id must pass a character
 * check before it is appended to the prefix.
 */
#include "sites/embedaddresses.h"

#include "sites/sitehosts.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kYoukuEmbed = "http://player.youku.com/embed/";
constexpr const char* k6roomEmbed = "/embed/";
constexpr const char* kTudouEmbed = "/programs/view/html5embed.action?type=0&iid=";
constexpr const char* k56Embed = "/iframe/";

// One to 64 characters, each a letter, digit, '_', '-' or '='.
bool IsVideoId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '=';
    });
}

// The first value of an object text's field name, quoted or plain: {"id":"5"}, {id:'5'}, {id:5}.
std::string ObjectField(const std::string& text, const std::string& name) {
    // The name must begin the text or follow '{', ',' or white space, so searching for id in
    // {vid:5} finds nothing; name goes into the pattern unescaped.
    const boost::regex pattern("(?:^|[{,\\s])[\"']?" + name + "[\"']?\\s*:\\s*[\"']?([^\"',}\\s]*)");
    boost::smatch match;
    try {
        // A regex error thrown during the search gives an empty value.
        return boost::regex_search(text, match, pattern) ? match.str(1) : std::string();
    } catch (const std::runtime_error&) {
        return {};
    }
}

std::string VideoPageId(const std::string& query) {
    const std::string object = DecodeVideoPageQuery(query);
    const std::string encodedId = ObjectField(object, "EnId");
    // A non-empty EnId wins; otherwise id is read.
    return encodedId.empty() ? ObjectField(object, "id") : encodedId;
}

struct EmbedForm {
    int pageId;
    std::string prefix;
    std::string (*videoId)(const std::string& query);
};

// Searched by pageId, and the first row that matches is used; the lambdas capture nothing, so they
// convert to the plain function pointer.
const EmbedForm kEmbedForms[] = {
    {136, kYoukuEmbed, [](const std::string& q) { return PlayerQueryValue(q, "vid"); }},
    {149, kYoukuEmbed, [](const std::string& q) { return PlayerQueryValue(q, "vid"); }},
    {150, std::string(k6roomSitePrefix) + k6roomEmbed, [](const std::string& q) { return PlayerQueryValue(q, "vid"); }},
    {154, std::string(kTudouSitePrefix) + kTudouEmbed, [](const std::string& q) { return PlayerQueryValue(q, "iid"); }},
    {155, std::string(k56SitePrefix) + k56Embed,
     [](const std::string& q) { return ObjectField(DecodeLenientBase64(q), "id"); }},
    {162, std::string(k56SitePrefix) + k56Embed, &VideoPageId},
};

}  // namespace

std::string PlayerQueryValue(const std::string& query, const std::string& name) {
    std::string value;
    size_t begin = 0;
    while (begin <= query.size()) {
        size_t end = query.find('&', begin);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string piece = query.substr(begin, end - begin);
        const size_t equals = piece.find('=');
        // The key must equal name exactly: for vid, "xvid=1" and "=1" do not count, and a later
        // match overwrites an earlier one, so "vid=a&vid=b" gives b.
        if (equals != std::string::npos && equals > 0 && piece.compare(0, equals, name) == 0 && equals == name.size()) {
            value = piece.substr(equals + 1);
        }
        begin = end + 1;
    }
    return value;
}

std::string DecodeLenientBase64(const std::string& text) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t value = kAlphabet.find(c);
        if (value == std::string::npos) {
            continue;
        }
        // Only the last 24 bits are kept, and a byte is emitted whenever eight bits are pending,
        // so four characters give three bytes and leftover bits are dropped.
        bits = (bits << 6 | static_cast<unsigned>(value)) & 0xFFFFFF;
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

std::string DecodeVideoPageQuery(const std::string& query) {
    if (query.empty()) {
        return {};
    }
    const std::string first = DecodeLenientBase64(query.substr(1));
    // A first character with code 3 drops the first 4 characters of the first pass's result: the 3
    // it counts plus the one skipped.
    const size_t skip = static_cast<unsigned char>(query[0]);
    if (skip >= first.size()) {
        return {};
    }
    return DecodeLenientBase64(first.substr(skip + 1));
}

std::string EmbedAddress(int pageId, const std::string& query) {
    for (const EmbedForm& form : kEmbedForms) {
        if (form.pageId == pageId) {
            const std::string id = form.videoId(query);
            // A rejected id gives "" at once; no later row with the same pageId is tried.
            return IsVideoId(id) ? form.prefix + id : std::string();
        }
    }
    return {};
}
