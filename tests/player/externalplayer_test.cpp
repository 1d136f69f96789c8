/*
 * Tests the outside player launcher and the rendering of served player pages.
 * ExternalPlayerArguments turns a page address and an optional proxy into the player's argument
 * list. FindExternalPlayer searches PATH for an executable file. StartExternalPlayer refuses
 * non-web addresses. ServedPageBytes fills a page's template marks from a parsed res: address.
 * ScopedPath swaps PATH for one braced block and puts the old value back when the block ends, so
 * each block searches only the folders it names.
 */
#include "player/externalplayer.h"
#include "player/pageresources.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(ExternalPlayer, ArgumentsCarryTheProxyOnlyWhenItIsOn) {
    const std::string page = "http://v.youku.com/v_show/id_XNDE0MD00.html";
    // An empty proxy adds no proxy options at all. The page always comes last, after "--", so the
    // player cannot read it as an option.
    EXPECT_EQ(ExternalPlayerArguments(page, ""), (Args{"--force-window=immediate", "--", page}));
    EXPECT_EQ(ExternalPlayerArguments(page, "127.0.0.1:8080"),
              (Args{"--force-window=immediate", "--http-proxy=http://127.0.0.1:8080",
                    "--ytdl-raw-options=proxy=[http://127.0.0.1:8080]", "--", page}));
    EXPECT_EQ(ExternalPlayerArguments(page, "http://proxy.lan:3128"),
              (Args{"--force-window=immediate", "--http-proxy=http://proxy.lan:3128",
                    "--ytdl-raw-options=proxy=[http://proxy.lan:3128]", "--", page}));
    // An address that looks like an option stays the address.
    EXPECT_EQ(ExternalPlayerArguments("--script=x", "").back(), "--script=x");
}

// PATH set for the life of one object.
class ScopedPath {
public:
    // getenv returns null when PATH is unset; that case is stored as an empty string, so the
    // destructor leaves PATH set but empty.
    explicit ScopedPath(const std::string& path) : m_old(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", m_old.c_str(), 1); }

private:
    std::string m_old;
};

TEST(ExternalPlayer, FoundOnlyAsAnExecutableFileInPath) {
    murvex::test::TempDir folder("murvex-path");
    const std::filesystem::path notExecutable = folder.path() / "a";
    const std::filesystem::path executable = folder.path() / "b";
    std::filesystem::create_directories(notExecutable);
    std::filesystem::create_directories(executable / "mpv");  // a folder is no program
    murvex::test::WriteFileBytes(notExecutable / "mpv", "#!/bin/sh\n");
    std::filesystem::create_directories(folder.path() / "c");
    murvex::test::WriteFileBytes(folder.path() / "c" / "mpv", "#!/bin/sh\n");
    std::filesystem::permissions(folder.path() / "c" / "mpv", std::filesystem::perms::owner_all);
    {
        // Search order: folder a holds a plain file, b holds a directory with the program's name,
        // the empty entry between the two colons finds nothing, and c holds the executable, so
        // only c's file qualifies.
        ScopedPath path(notExecutable.string() + ":" + executable.string() + "::" + (folder.path() / "c").string());
        EXPECT_EQ(FindExternalPlayer(), (folder.path() / "c" / "mpv").string());
    }
    {
        ScopedPath path(notExecutable.string());
        // With only the non-executable folder on PATH, nothing is found and starting returns false
        // instead of launching.
        EXPECT_EQ(FindExternalPlayer(), "");
        EXPECT_FALSE(StartExternalPlayer("http://v.youku.com/v_show/id_1.html"));
    }
    ScopedPath path((folder.path() / "c").string());
    // Even with an executable on PATH, a file: address is refused before any launch.
    EXPECT_FALSE(StartExternalPlayer("file:///etc/passwd"));  // only web addresses leave the program
}

TEST(ServedPages, PlayerPagesGetTheirEmbedAddressAsAnAttribute) {
    // Chains parse, lookup and render. An unparsable address or unknown resource yields "none",
    // which no expectation below matches.
    const auto served = [](const std::string& address) {
        const std::optional<ResAddress> parsed = ParseResAddress(address);
        const std::optional<PageResource> page = parsed ? FindPageResource(parsed->resource) : std::nullopt;
        return page ? ServedPageBytes(*page, *parsed) : std::string("none");
    };
    EXPECT_NE(served("res:///p/murvex/149?vid=41400101").find("data-embed=\"http://player.youku.com/embed/41400101\""),
              std::string::npos);
    // The '&' between query parts is written as &amp; inside the attribute value.
    EXPECT_NE(served("res:///p/murvex/154?&lid=0&iid=42")
                  .find("data-embed=\"http://www.tudou.com/programs/view/html5embed.action?type=0&amp;iid=42\""),
              std::string::npos);
    // No embed address: the page shows its message.
    EXPECT_NE(served("res:///p/murvex/149?vid=%22%3E").find("data-embed=\"\""), std::string::npos);
    // Even with a trivial id, every player page must have all its template marks filled and no
    // Flash reference left.
    for (const char* page : {"136", "149", "150", "154", "155", "162"}) {
        const std::string bytes = served(std::string("res:///p/murvex/") + page + "?vid=1");
        EXPECT_EQ(bytes.find("{{"), std::string::npos) << page;
        EXPECT_EQ(bytes.find("swf"), std::string::npos) << page;  // no Flash left
    }
    // Pages without marks are served as they are.
    EXPECT_EQ(served("res:///p/murvex/145?errorurl=x"), std::string(FindPageResource("145")->bytes));
    EXPECT_EQ(served("res:///p/murvex/pagekit.js"), std::string(FindPageResource("pagekit.js")->bytes));
}

}  // namespace
