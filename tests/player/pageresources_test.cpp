/*
 * Tests the built-in page table and the res: address parser. FindPageResource returns bytes and a
 * MIME type only for exact known names. ParseResAddress splits a res: address into three parts.
 * The path runs from after "res:" up to '?' or '#'. The resource is the last path segment before
 * the first '?' or '#'. The query is everything after the first '?', kept undecoded and whole.
 */
#include "player/pageresources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PageResources, EveryPageAndItsSharedFilesAreBuiltIn) {
    // Every page is HTML5 in UTF-8 and loads the shared pagekit.js by a relative src, so the
    // script must resolve beside the page.
    for (const char* page : {"136", "145", "146", "149", "150", "154", "155", "162", "167", "movie", "idle", "strip"}) {
        const std::optional<PageResource> resource = FindPageResource(page);
        ASSERT_TRUE(resource) << page;
        EXPECT_EQ(resource->mimeType, "text/html; charset=utf-8") << page;
        EXPECT_TRUE(resource->bytes.starts_with("<!DOCTYPE html>")) << page;
        EXPECT_NE(resource->bytes.find("src=\"pagekit.js\""), std::string_view::npos) << page;
    }
    const std::optional<PageResource> kit = FindPageResource("pagekit.js");
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->mimeType, "text/javascript; charset=utf-8");
    EXPECT_NE(kit->bytes.find("var PageKit"), std::string_view::npos);
    ASSERT_TRUE(FindPageResource("pages.css"));
    EXPECT_EQ(FindPageResource("pages.css")->mimeType, "text/css; charset=utf-8");

    // Lookup is exact: an added extension, a path part, a case change or the empty name all fail.
    for (const char* unknown : {"", "999", "145.html", "../145", "PAGEKIT.JS"}) {
        EXPECT_FALSE(FindPageResource(unknown)) << unknown;
    }
}

TEST(ResAddress, NamesTheResourceAndKeepsTheQueryWhole) {
    // A path segment of 300 characters must still parse.
    const std::string longPath = "/" + std::string(300, 'd') + "/murvex";
    struct Row {
        std::string address;
        std::string resource, query;
    } rows[] = {
        {"res:///opt/murvex/murvex/155?abc", "155", "abc"},
        {"res:///opt/murvex/murvex/145?", "145", ""},
        {"res:///opt/murvex/murvex/145", "145", ""},
        {"RES:///opt/murvex/150?&vid=123", "150", "&vid=123"},
        // The query may hold further '?', '/' and '#'; the resource is before the first '?'.
        {"res:///a/murvex/145?errorurl=http://v.site/x?id=1&b=2#top", "145", "errorurl=http://v.site/x?id=1&b=2#top"},
        {"res:///my%20programs/%E8%A7%86/murvex/154?&lid=0&iid=42", "154", "&lid=0&iid=42"},
        {"res:///opt/murvex/pagekit.js", "pagekit.js", ""},
        {"res:///opt/murvex/136#frag", "136", ""},
        {"res://" + longPath + "/149?vid=X", "149", "vid=X"},
    };
    // Further rows: a '#' with no '?' drops the fragment and leaves the query empty, and
    // percent-encoded folders need not decode for the name to be found.
    for (const Row& row : rows) {
        const std::optional<ResAddress> parsed = ParseResAddress(row.address);
        ASSERT_TRUE(parsed) << row.address;
        EXPECT_EQ(parsed->resource, row.resource) << row.address;
        EXPECT_EQ(parsed->query, row.query) << row.address;
    }
}

TEST(ResAddress, PathIsWhatLiesBetweenSchemeAndQuery) {
    // The path keeps the slashes after "res:" and stops before either '?' or '#'.
    EXPECT_EQ(ParseResAddress("res:///opt/murvex/ad/main.xml?x=1")->path, "///opt/murvex/ad/main.xml");
    EXPECT_EQ(ParseResAddress("res:///opt/murvex/ad/main.xml#top")->path, "///opt/murvex/ad/main.xml");
}

TEST(ResAddress, RefusesOtherSchemesAndAddressesWithoutAName) {
    // Refused: other schemes, no "//", a trailing slash that leaves no name, and a scheme with
    // extra letters.
    for (const char* address : {"http://host/murvex/155?x", "file:///opt/murvex/145", "res:", "res:155",
                                "res:///opt/murvex/", "res:///opt/murvex/?x=1", "resx:///a/145"}) {
        EXPECT_FALSE(ParseResAddress(address)) << address;
    }
}

}  // namespace
