#include "app/core/commandline.h"
#include "app/core/messagebox.h"
#include "app/core/parlowdoc.h"

#include <gtest/gtest.h>

namespace {

// Records each text and caption pair, so a test can check both how many messages were shown and
// what they said.
struct RecordingBox : app::IMessageBox {
    std::vector<std::pair<std::string, std::string>> shown;
    void Show(const std::string& text, const std::string& caption) override {
        shown.emplace_back(text, caption);
    }
};

TEST(CommandLine, RawLineQuotesEachArgument) {
    // No arguments give an empty line, not a pair of quotes.
    EXPECT_EQ(app::RawCommandLine({}), "");
    EXPECT_EQ(app::RawCommandLine({"vexa://video/T/E"}), "\"vexa://video/T/E\"");
    EXPECT_EQ(app::RawCommandLine({"a b", "c"}), "\"a b\" \"c\"");
}

TEST(CommandLine, DocumentPathIsAbsoluteWithMergedBackslashes) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> path;
    } cases[] = {
        {{}, std::nullopt},
        {{"-x"}, std::nullopt},
        {{"qov://video/T/E"}, "\\home\\u\\qov:\\video\\T\\E"},
        {{"-flag", "/tmp//a///b"}, "\\tmp\\a\\b"},
        // 0xB0 0x5C is one GBK character: its trail byte is no separator.
        {{"\xB0\x5C/x"}, "\\home\\u\\\xB0\x5C\\x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::DocumentPathFromArguments(c.args, "/home/u"), c.path);
    }
}

// Matching is case-sensitive and bound to one scheme: "vexa:" and "QOV:" paths open successfully
// but leave m_strLink empty and show nothing.
TEST(LinkIntake, TakesOnlyTheQovFormAndShowsItsVoqForm) {
    struct Case {
        const char* path;
        const char* link;  // nullptr: nothing taken, no box
    } cases[] = {
        {"\\home\\u\\qov:\\video\\T\\E", "voq://video/T/E"},
        {"\\home\\u\\qov:\\search\\K", "voq://search/K"},
        {"\\home\\u\\vexa:\\video\\T\\E", nullptr},
        {"\\home\\u\\QOV:\\video\\T\\E", nullptr},
    };
    for (const Case& c : cases) {
        app::CParlowDoc doc;
        RecordingBox box;
        // OnOpenDocument returns true in every case, including those where no link is taken.
        EXPECT_TRUE(doc.OnOpenDocument(c.path, box));
        if (c.link) {
            EXPECT_EQ(doc.m_strLink, c.link);
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0], std::make_pair(std::string(c.link), std::string("FG")));
        } else {
            EXPECT_EQ(doc.m_strLink, "");
            EXPECT_TRUE(box.shown.empty());
        }
    }
}

// The working folder changes only the path prefix, which the document discards when it builds the
// link.
TEST(LinkIntake, FromTheCommandLineToTheVoqForm) {
    std::optional<std::string> path =
        app::DocumentPathFromArguments({"qov://video/T/E"}, "/work/dir");
    ASSERT_TRUE(path);
    app::CParlowDoc doc;
    RecordingBox box;
    doc.OnOpenDocument(*path, box);
    EXPECT_EQ(doc.m_strLink, "voq://video/T/E");
}

}  // namespace
