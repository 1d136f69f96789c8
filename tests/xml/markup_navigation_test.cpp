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

// GetAttribute scans an element's start tag once for all its reads; every read must still
// answer as a scan for that one name does, however odd the tag.
TEST(MarkupAttributes, EveryReadAnswersAsTheScanForThatNameAlone) {
    const char* const tags[] = {
        "<a b=\"1\" c='2' d=3 e>",  "<a b c=\"x\">",         "<a b=>",          "<a b \"q\" c=1>",
        "<a b=1/>",                 "<a b c>",               "<a b=\"x\" b=\"y\">", "<a \"q\" b=2>",
        "<a b.c=\"1\" b=\"2\">",    "<a b=\"&lt;&amp;\">",   "<a b='x>y' c=2>", "<a b=\"unclosed>",
        "<a b=",                    "<a b",                  "<a\tb\r\n=\n'v'>", "<a =x b=y>",
    };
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
