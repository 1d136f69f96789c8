// Parsing: the index built from a text, the well-formedness verdict and the first message.
#include "outline.h"
#include "xml/markup.h"
#include "xml/tagstack.h"
#include "xml/tokencursor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

using murvex::test::Outline;

namespace {

struct ParseCase {
    std::string text;
    bool wellFormed;
    std::string result;
    std::string outline;
};

TEST(MarkupParse, VerdictMessageAndIndex) {
    const std::vector<ParseCase> cases = {
        {"", false, "Empty document", ""},
        {"<root/>", true, "", "root(0)"},
        {"<root>\r\n<a x='1'/>\r\n<b>t</b>\r\n</root>\r\n", true, "", "root(0) a(1) b(1)"},
        {"<root><a>x</root>", false, "End tag 'root' at offset 11 does not match start tag 'a' at offset 6",
         "root(0) a(1)"},
        {"<root><a><b/></root>", false,
         "End tag 'root' at offset 14 does not match start tag 'a' at offset 6", "root(0) a(1) b(1)"},
        {"<root></a></root>", false, "No start tag for end tag 'a' at offset 6", "root(0)"},
        {"<a/><b/>", false, "Root element has sibling", "a(0) b(0)"},
        {"<?xml version=\"1.0\"?>", false, "No root element", ""},
        {"<!-- only a comment -->", false, "No root element", ""},
        {"<1a/>", false, "No root element", ""},
        {"<root attr='x>y'/>", true, "", "root(0)"},
        {"<a b=1/>", false, "Element 'a' at offset 0 not ended", "a(0)"},
        {"<a b/>", false, "Element 'a' at offset 0 not ended", "a(0)"},
        {"<a b='1'/><!-- x", false, "Comment at offset 10 unterminated", "a(0)"},
        {"<r><![CDATA[x", false, "CDATA Section at offset 3 unterminated", "r(0)"},
        {"<r><?pi x", false, "Processing instruction at offset 3 unterminated", "r(0)"},
        {"<r><!DOCTYPE r [", false, "Doctype at offset 3 unterminated", "r(0)"},
        {"<r><!ENTITY e 'x>", false, "Doctype at offset 3 unterminated", "r(0)"},
        {"<r></r", false, "Element end tag at offset 3 unterminated", "r(0)"},
        {"<r><a b=\"x>", false, "Element tag at offset 3 unterminated", "r(0)"},
        {"<r><", false, "tag at offset 3 unterminated", "r(0)"},
        {"<r>< a/></r>", false, "Incorrect tag name character at offset 3", "r(0)"},
        {"<r><!x></r>", false, "Incorrect ! tag at offset 3", "r(0)"},
        {"<r><!-x></r>", false, "Incorrect comment tag at offset 3", "r(0)"},
        {"<r><![x></r>", false, "Incorrect tag at offset 3", "r(0)"},
        // An error node ends before the next '<', so the element after it is still found.
        {"<r><=<a/></r>", false, "Incorrect tag name character at offset 3", "r(0) a(1)"},
        // ... even a '<' inside quotes: an error node has no values to protect it.
        {"<r><1 x='<a/>'></r>", false, "Incorrect tag name character at offset 3", "r(0) a(1)"},
        {"< =\"<r>", false, "Incorrect tag name character at offset 0", "r(0)"},
        {"<r><![CDATA[<x>]]></r>", true, "", "r(0)"},
        {"<!DOCTYPE r [<!ELEMENT r ANY><!ENTITY e \"a>b\"><!-- <c/> --><?p x?>]><r><c/></r>", true, "",
         "r(0) c(1)"},
        // A declaration inside a DOCTYPE is read from the byte after its '<', as at the top level.
        {"<!DOCTYPE r [<>]><r/>", true, "", "r(0)"},
        {"<!DOCTYPE r [<!>]><r/>", true, "", "r(0)"},
        {"<!DOCTYPE r [<<!ELEMENT r ANY>]><r/>", true, "", "r(0)"},
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n<r a = \"1\" b='2'>t&amp;t<x/></r>\n", true, "", "r(0) x(1)"},
        // Names match when the start tag's name goes on with one of " =/[]".
        {"<a=b></a></a=b>", false, "No start tag for end tag 'a=b' at offset 9", "a(0)"},
        // A double-byte character is one unit: its trail byte is no markup.
        {"<r>\x81<a/></r>", true, "", "r(0)"},
        {"<r><\xB1\x5C/></r>", true, "", "r(0) \xB1\x5C(1)"},
        {"<r a=\"\xB1\"\"/>", true, "", "r(0)"},
        // A trail byte '=' is no '=' before the next one, so that one expects a value.
        {"<r a\x81==\"x>y\"/>", true, "", "r(0)"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        CMarkup doc;
        EXPECT_EQ(doc.SetDocument(c.text), c.wellFormed);
        EXPECT_EQ(doc.IsDocumentWellFormed(), c.wellFormed);
        EXPECT_EQ(doc.GetResultText(), c.result);
        EXPECT_EQ(Outline(doc), c.outline);
    }
}

TEST(MarkupParse, NewDocumentIsEmpty) {
    CMarkup doc;
    EXPECT_FALSE(doc.IsDocumentWellFormed());
    EXPECT_EQ(doc.GetResultText(), "Empty document");
    EXPECT_EQ(doc.GetDocument(), "");
    EXPECT_FALSE(doc.FindElement());
    EXPECT_FALSE(doc.FindChildElement());
}

// Children of an element closed as not ended follow it under its parent, in their order,
// and stay reachable by name.
TEST(MarkupParse, UnclosedElementsChildrenBecomeSiblings) {
    CMarkup doc;
    doc.SetDocument("<root><a><b/><c><d/></root>");
    EXPECT_EQ(Outline(doc), "root(0) a(1) b(1) c(1) d(1)");
    doc.ResetPos();
    ASSERT_TRUE(doc.FindChildElement("a"));
    ASSERT_TRUE(doc.FindChildElement("b"));
    ASSERT_TRUE(doc.FindChildElement("d"));
    EXPECT_FALSE(doc.FindChildElement());
}

// Nesting of any depth: nothing in the parser or the walk recurses.
TEST(MarkupParse, DeepNesting) {
    constexpr int kDepth = 200000;
    std::string opens;
    std::string closes;
    for (int i = 0; i < kDepth; ++i) {
        opens += "<a>";
        closes += "</a>";
    }
    CMarkup doc;
    EXPECT_TRUE(doc.SetDocument(opens + closes));
    std::string outline = Outline(doc);
    EXPECT_EQ(outline.substr(outline.rfind(' ') + 1), "a(" + std::to_string(kDepth - 1) + ")");

    // Never closed: every element ends up at the top level, one after the other.
    EXPECT_FALSE(doc.SetDocument(opens));
    EXPECT_EQ(doc.GetResultText(), "Root element has sibling");
    outline = Outline(doc);
    EXPECT_EQ(outline.substr(outline.rfind(' ') + 1), "a(0)");

    // End tags that close nothing, below a deep stack.
    std::string unmatched = opens;
    for (int i = 0; i < kDepth; ++i) unmatched += "</b" + std::to_string(i % 7) + ">";
    EXPECT_FALSE(doc.SetDocument(unmatched + closes));
    EXPECT_EQ(doc.GetResultText(), "No start tag for end tag 'b0' at offset " + std::to_string(3 * kDepth));
}

// An end tag that closes an element far below the innermost one.
TEST(MarkupParse, EndTagClosingDeepBelowTheInnermost) {
    std::string text = "<e0>";
    std::string expected = "e0(0) e1(1)";
    for (int i = 1; i < 40; ++i) text += "<e" + std::to_string(i) + ">";
    for (int i = 2; i < 40; ++i) expected += " e" + std::to_string(i) + "(2)";
    std::size_t endTag = text.size();
    text += "</e1><e5></e5></e0>";
    expected += " e5(1)";
    CMarkup doc;
    EXPECT_FALSE(doc.SetDocument(text));
    EXPECT_EQ(doc.GetResultText(), "End tag 'e1' at offset " + std::to_string(endTag + 1) +
                                       " does not match start tag 'e39' at offset " +
                                       std::to_string(endTag - 5));
    EXPECT_EQ(Outline(doc), expected);
}

// The name index that takes over on deep stacks finds what a walk down the stack finds.
TEST(MarkupParse, OpenNameIndexAgreesWithTheWalkDownTheStack) {
    const std::string starts[] = {"a", "b", "a=b", "a[1]", "ab", "a]", "b=c=d"};
    const std::string ends[] = {"a", "b", "a=b", "ab", "a[1", "c", "b=c", "a]"};
    std::mt19937 random(5);
    TagStack stack;
    OpenNameIndex names;
    names.Activate(stack);
    int found = 0;
    for (int step = 0; step < 5000; ++step) {
        if (random() % 2 == 0) {
            stack.Top().text = starts[random() % std::size(starts)];
            names.Opened(stack.Top().text, stack.Depth());
            stack.Push();
            continue;
        }
        const std::string& end = ends[random() % std::size(ends)];
        long expected = -1;
        for (std::size_t d = stack.Depth(); d-- > 0 && expected < 0;) {
            if (EndTagCloses(end, stack.Open(d).node.text)) expected = static_cast<long>(d);
        }
        ASSERT_EQ(names.Find(end), expected) << "step " << step;
        if (expected < 0) continue;
        ++found;
        for (std::size_t d = stack.Depth(); d-- > static_cast<std::size_t>(expected);)
            names.Closed(stack.Open(d).node.text, d);
        stack.PopTo(static_cast<std::size_t>(expected));
    }
    EXPECT_GT(found, 1000);
}

struct ScanCase {
    std::string text;
    std::vector<std::pair<int, int>> nodes;  // type, length
};

TEST(MarkupParse, ScanNodeSplitsTheText) {
    const int kText = NodeToken::Text, kSpace = NodeToken::Whitespace, kStart = NodeToken::StartTag;
    const std::vector<ScanCase> cases = {
        {"  \r\n<a/>", {{kSpace, 4}, {kStart, 4}}},
        {"  x>y<a>", {{kText, 4}, {kText, 1}, {kStart, 3}}},
        {"<a b='>'></a >", {{kStart, 9}, {NodeToken::EndTag, 5}}},
        {"<!-- a -- > -->", {{NodeToken::Comment, 15}}},
        {"<![CDATA[ ]> ]]>", {{NodeToken::CDataSection, 16}}},
        {"<?pi > ?>", {{NodeToken::ProcessingInstruction, 9}}},
        {"<!DOCTYPE a [<!ATTLIST a b CDATA '>'>]>x", {{NodeToken::Doctype, 39}, {kText, 1}}},
        {"\x81<x", {{kText, 3}}},
        {"<a\x81", {{NodeToken::Error, 3}}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.text);
        TokenCursor cursor{c.text};
        NodeToken node;
        std::vector<std::pair<int, int>> nodes;
        while (ScanNode(cursor, node) != NodeToken::EndOfText)
            nodes.emplace_back(node.type, static_cast<int>(node.length));
        EXPECT_EQ(nodes, c.nodes);
    }
}

TEST(MarkupParse, EmptyElementFlag) {
    const std::vector<std::tuple<std::string, bool, std::string>> cases = {
        {"<a/>", true, "a"},         {"<a />", true, "a"},          {"<a b='1'/>", true, "a"},
        {"<a b=\"1\"/>", true, "a"}, {"<a b=1/>", false, "a"},      {"<a b/>", false, "a"},
        {"<ab>", false, "ab"},       {"<a\x81/>", false, "a\x81/"}, {"<a\r\n/>", true, "a"},
    };
    for (const auto& [text, empty, name] : cases) {
        SCOPED_TRACE(text);
        TokenCursor cursor{text};
        NodeToken node;
        ASSERT_EQ(ScanNode(cursor, node), NodeToken::StartTag);
        EXPECT_EQ((node.flags & NodeToken::EmptyElement) != 0, empty);
        EXPECT_EQ(node.text, name);
    }
}

}  // namespace
