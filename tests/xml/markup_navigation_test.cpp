// Moving through a document the way the program's readers do.
#include "xml/markup.h"
#include "xml/attributescan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kCatalogue =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
    "<list>\r\n"
    "<channel id=\"1\"><album aid=\"a\"/></channel>\r\n"
    "<other id=\"x\"/>\r\n"
    "<channel id=\"2\"/>\r\n"
    "<channelx id=\"y\"/>\r\n"
    "</list>\r\n";

// The first FindChildElement steps onto the root by itself; Enter, read, Leave, and the
// next FindChildElement goes on after the element left.
TEST(MarkupNavigation, ReaderLoop) {
    CMarkup doc;
    ASSERT_TRUE(doc.SetDocument(kCatalogue));
    std::vector<std::string> ids;
    while (doc.FindChildElement("channel")) {
        ASSERT_TRUE(doc.EnterElement());
        ids.push_back(doc.GetAttribute("id"));
        if (doc.FindChildElement("album")) {
            ASSERT_TRUE(doc.EnterElement());
            ids.push_back(doc.GetAttribute("aid"));
            ASSERT_TRUE(doc.LeaveElement());
        }
        ASSERT_TRUE(doc.LeaveElement());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "a", "2"}));
    EXPECT_EQ(doc.GetTagName(), "list");
}

TEST(MarkupNavigation, FindElementByName) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"list", true},   {"lis", false},    {"listx", false},  {"list/channel", true},
        {"list=1", true}, {"list[1]", true}, {"list.x", false}, {"", true},
    };
    for (const auto& [name, found] : cases) {
        SCOPED_TRACE(name);
        CMarkup doc;
        doc.SetDocument(kCatalogue);
        EXPECT_EQ(doc.FindElement(name), found);
        EXPECT_EQ(doc.GetTagName(), found ? "list" : "");
    }
}

// A failed step leaves the position where it was.
TEST(MarkupNavigation, FailedStepsKeepThePosition) {
    CMarkup doc;
    doc.SetDocument(kCatalogue);
    EXPECT_FALSE(doc.EnterElement());
    EXPECT_FALSE(doc.LeaveElement());
    ASSERT_TRUE(doc.FindChildElement("other"));
    EXPECT_FALSE(doc.FindChildElement("album"));
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_EQ(doc.GetAttribute("id"), "x");
    EXPECT_FALSE(doc.FindChildElement());
    EXPECT_FALSE(doc.FindElement("album"));
    EXPECT_EQ(doc.GetAttribute("id"), "x");
    ASSERT_TRUE(doc.FindElement("channel"));
    EXPECT_EQ(doc.GetAttribute("id"), "2");
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_FALSE(doc.LeaveElement());
    EXPECT_EQ(doc.GetTagName(), "list");
}

TEST(MarkupNavigation, ReparsingItsOwnText) {
    CMarkup doc;
    doc.SetDocument(kCatalogue);
    ASSERT_TRUE(doc.FindChildElement("channel"));
    EXPECT_TRUE(doc.SetDocument(doc.GetDocument()));
    EXPECT_EQ(doc.GetDocument(), kCatalogue);
    EXPECT_EQ(doc.GetTagName(), "");
}

}  // namespace

namespace {

// Every read of the names below on the element each tag makes answers as a scan for that
// one name does.
template <std::size_t N>
void ExpectReadsAnswerAsScans(const char* const (&tags)[N]) {
    const char* const names[] = {"a", "b", "c", "d", "e", "q", "b.c", "x", "b c", "b=1", ""};
    for (const char* tag : tags) {
        CMarkup doc;
        doc.SetDocument(std::string(tag) + "</a>");
        if (!doc.FindElement()) continue;  // a tag the parser takes for no element
        for (const char* name : names) {
            // The scan stops at the end of the start tag, so the whole text serves.
            const std::string_view text(doc.GetDocument());
            AttributeScan scan = ScanAttribute(text, 1, name);
            const std::string alone = scan.found ? CMarkup::DecodeEntities(scan.Value(text)) : std::string();
            EXPECT_EQ(doc.GetAttribute(name), alone) << tag << " / " << name;
        }
    }
}

// GetAttribute scans an element's start tag once for all its reads; every read must still
// answer as a scan for that one name does, however odd the tag.
TEST(MarkupAttributes, EveryReadAnswersAsTheScanForThatNameAlone) {
    const char* const tags[] = {
        "<a b=\"1\" c='2' d=3 e>",  "<a b c=\"x\">",         "<a b=>",          "<a b \"q\" c=1>",
        "<a b=1/>",                 "<a b c>",               "<a b=\"x\" b=\"y\">", "<a \"q\" b=2>",
        "<a b.c=\"1\" b=\"2\">",    "<a b=\"&lt;&amp;\">",   "<a b='x>y' c=2>", "<a b=\"unclosed>",
        "<a b=",                    "<a b",                  "<a\tb\r\n=\n'v'>", "<a =x b=y>",
    };
    ExpectReadsAnswerAsScans(tags);
}

// A quoted value ends at the first quote byte only while no double-byte character comes
// before it: a lead byte takes the byte after it, a quote too, as its trail byte.
TEST(MarkupAttributes, DoubleByteValuesEndAtTheirOwnQuote) {
    struct Case {
        const char* tag;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"<a b=\"\x81\"\" c=\"2\">", "b", "\x81\""},
        {"<a b=\"\x81\"\" c=\"2\">", "c", "2"},
        {"<a b='\xB5'' c=2>", "b", "\xB5'"},
        {"<a b=\"0123456789abcdef\xB5\xE7\" c='\xD3\"'>", "b", "0123456789abcdef\xB5\xE7"},
        {"<a b=\"0123456789abcdef\xB5\xE7\" c='\xD3\"'>", "c", "\xD3\""},
        {"<a b=\"0123456789abcdefghij\xD3\" c=\"2\">", "b", "0123456789abcdefghij\xD3\" c="},
        {"<a b=\"\x80\" c=\"\xFF\">", "b", "\x80"},
        {"<a b=\"\x80\" c=\"\xFF\">", "c", "\xFF"},
        {"<a b=\"\xCA\xD3\xC6\xB5 &amp; x\" c='x'd=\"y\">", "b", "\xCA\xD3\xC6\xB5 & x"},
        {"<a b=\"\xCA\xD3\xC6\xB5 &amp; x\" c='x'd=\"y\">", "d", "y"},
    };
    for (const Case& c : cases) {
        CMarkup doc;
        doc.SetDocument(std::string(c.tag) + "</a>");
        ASSERT_TRUE(doc.FindElement()) << c.tag;
        EXPECT_EQ(doc.GetAttribute(c.name), c.value) << c.tag << " / " << c.name;
    }
}

TEST(MarkupAttributes, ReadsAfterAnEditSeeTheEdit) {
    CMarkup doc;
    doc.AddElement("root");
    EXPECT_EQ(doc.GetAttribute("v"), "");
    doc.SetAttribute("v", "1");
    EXPECT_EQ(doc.GetAttribute("v"), "1");
    doc.SetAttribute("v", "two");
    doc.SetAttribute("w", "3");
    EXPECT_EQ(doc.GetAttribute("v"), "two");
    EXPECT_EQ(doc.GetAttribute("w"), "3");
    // A new document with the same element numbers.
    doc.SetDocument("<root v=\"other\"/>");
    doc.FindElement();
    EXPECT_EQ(doc.GetAttribute("v"), "other");
}

}  // namespace
