// Moving through a document the way the program's readers do.
#include "xml/markup.h"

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
