// Edits: the exact text after each addition and attribute change, and an index that still
// agrees with the text afterwards.
#include "outline.h"
#include "xml/markup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using murvex::test::Outline;
using murvex::test::OutlineWithAttributes;

namespace {

// Everything a fresh parse of the edited text finds equals what the edited index holds.
void ExpectIndexMatchesText(CMarkup& edited, std::initializer_list<const char*> names) {
    // Parses the edited text from scratch, so a wrong offset or a stale entry in the edited index
    // shows up as a different outline of names, depths and the listed attributes.
    CMarkup reparsed;
    reparsed.SetDocument(edited.GetDocument());
    EXPECT_EQ(OutlineWithAttributes(edited, names), OutlineWithAttributes(reparsed, names));
}

// Each addition rewrites the text at once, and every element goes on its own line ending in CR LF,
// so the exact text can be checked after each step.
TEST(MarkupEdit, WriterBuildsTheTextLineByLine) {
    CMarkup doc;
    ASSERT_TRUE(doc.AddElement("root"));
    EXPECT_EQ(doc.GetDocument(), "<root/>\r\n");
    // Adding a child to a self-closing root turns "<root/>" into a start and end tag pair around
    // the child's line.
    ASSERT_TRUE(doc.AddChildElement("album"));
    EXPECT_EQ(doc.GetDocument(), "<root>\r\n<album/>\r\n</root>\r\n");
    // EnterElement makes the new child the main element, so the two SetAttribute calls land on
    // album and not on root.
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.SetAttribute("aid", "17"));
    ASSERT_TRUE(doc.SetAttribute("name", "\xCA\xD3\xC6\xB5"));
    EXPECT_EQ(doc.GetDocument(), "<root>\r\n<album aid=\"17\" name=\"\xCA\xD3\xC6\xB5\"/>\r\n</root>\r\n");
    // Leaving puts root back as the main element, with album as the child position. The next child
    // therefore goes after album.
    ASSERT_TRUE(doc.LeaveElement());
    ASSERT_TRUE(doc.AddChildElement("video"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.SetAttribute("vid", "2"));
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.GetDocument(),
              "<root>\r\n<album aid=\"17\" name=\"\xCA\xD3\xC6\xB5\"/>\r\n<video vid=\"2\"/>\r\n</root>\r\n");
    EXPECT_TRUE(doc.IsDocumentWellFormed());
    ExpectIndexMatchesText(doc, {"aid", "name", "vid"});
}

// Holds the text before the edit, the edit itself (which returns whether every step succeeded),
// and the exact text expected after it.
struct EditCase {
    const char* what;
    std::string before;
    std::function<bool(CMarkup&)> edit;
    std::string after;
};

// Steps onto the root and then onto its first child named `child` (none: stays on the root).
bool Reach(CMarkup& doc, const char* child = nullptr) {
    // Starts from the top of the document each time, so the result does not depend on where an
    // earlier call left the position.
    doc.ResetPos();
    if (!doc.FindElement()) return false;
    if (child == nullptr) return true;
    // FindChildElement only sets the child position. EnterElement is what makes that child the
    // main element that later edits act on.
    return doc.FindChildElement(child) && doc.EnterElement();
}

TEST(MarkupEdit, TextAfterEachEdit) {
    // Puts 600 spaces inside the end tag "</a ...>". The last two cases check that a sibling goes
    // after that long end tag and a child goes before it.
    const std::string longSpace(600, ' ');
    const std::vector<EditCase> cases = {
        {"value replaced, single quotes become double", "<a b='old' c=\"1\"/>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "new"); }, "<a b=\"new\" c=\"1\"/>"},
        {"unquoted value replaced alone", "<a b=old c=\"1\"/>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "x"); }, "<a b=\"x\" c=\"1\"/>"},
        {"same name twice: one attribute", "<a/>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "1") && d.SetAttribute("b", "22"); },
         "<a b=\"22\"/>"},
        {"appended before a spaced end", "<a />",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "x"); }, "<a b=\"x\" />"},
        {"appended after the last attribute", "<a c=\"1\"  >t</a>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "x"); }, "<a c=\"1\" b=\"x\"  >t</a>"},
        {"markup characters escaped", "<a/>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "<&>'\""); },
         "<a b=\"&lt;&amp;&gt;&apos;&quot;\"/>"},
        {"attribute without value gets one", "<a b>t</a>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "x"); }, "<a b=\"x\">t</a>"},
        {"attribute with '=' and no value gets one", "<a b=>t</a>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "x"); }, "<a b=\"x\">t</a>"},
        {"a name that only begins like the wanted one is another attribute", "<a bb='1'/>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("b", "x"); }, "<a bb='1' b=\"x\"/>"},
        {"child into an element with empty content", "<p></p>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("c"); }, "<p>\r\n<c/>\r\n</p>"},
        {"child into a start tag without end tag", "<r><a>x</r>",
         [](CMarkup& d) { return Reach(d, "a") && d.AddChildElement("n"); }, "<r><a>\r\n<n/>\r\n</a>x</r>"},
        {"child goes last, after the last child's line", "<r>\r\n<a/>\r\n<b/>\r\n</r>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("c"); },
         "<r>\r\n<a/>\r\n<b/>\r\n<c/>\r\n</r>"},
        {"child after the child position", "<r>\r\n<a/>\r\n<b/>\r\n</r>",
         [](CMarkup& d) { return Reach(d) && d.FindChildElement("a") && d.AddChildElement("c"); },
         "<r>\r\n<a/>\r\n<c/>\r\n<b/>\r\n</r>"},
        {"sibling after the main element", "<r>\r\n<a/>\r\n<b/>\r\n</r>",
         [](CMarkup& d) { return Reach(d, "a") && d.AddElement("c"); },
         "<r>\r\n<a/>\r\n<c/>\r\n<b/>\r\n</r>"},
        {"GBK element name", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("\xCA\xD3\xB1\x5C"); },
         "<r>\r\n<\xCA\xD3\xB1\x5C/>\r\n</r>"},
        {"data escaped", "<r/>", [](CMarkup& d) { return Reach(d) && d.AddChildElement("d", "a<b&c"); },
         "<r>\r\n<d>a&lt;b&amp;c</d>\r\n</r>"},
        {"data as CDATA", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("d", "x]]>y", CMarkup::MNF_WITHCDATA); },
         "<r>\r\n<d><![CDATA[x]]]]><![CDATA[>y]]></d>\r\n</r>"},
        {"spaced end", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("d", {}, CMarkup::MNF_SPACEDEND); },
         "<r>\r\n<d />\r\n</r>"},
        {"no end tag", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("d", {}, CMarkup::MNF_WITHNOEND); },
         "<r>\r\n<d>\r\n</r>"},
        {"end tag of 600 bytes: sibling goes after it", "<r><a></a" + longSpace + "></r>",
         [](CMarkup& d) { return Reach(d) && d.FindChildElement("a") && d.AddChildElement("n"); },
         "<r><a></a" + longSpace + "><n/>\r\n</r>"},
        {"end tag of 600 bytes: child goes before it", "<r><a></a" + longSpace + "></r>",
         [](CMarkup& d) { return Reach(d, "a") && d.AddChildElement("n"); },
         "<r><a>\r\n<n/>\r\n</a" + longSpace + "></r>"},
    };
    // Each case parses its own fresh document, applies the edit and compares the whole text. It
    // then reparses to check that attributes b and c and the element tree still agree with the
    // index.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        CMarkup doc;
        doc.SetDocument(c.before);
        EXPECT_TRUE(c.edit(doc));
        EXPECT_EQ(doc.GetDocument(), c.after);
        ExpectIndexMatchesText(doc, {"b", "c"});
    }
}

// A failed edit must return false and leave the text byte for byte as it was. After SetDocument
// alone there is no main element, which is why the cases without Reach fail.
TEST(MarkupEdit, FailuresChangeNothing) {
    const std::vector<EditCase> cases = {
        {"attribute without main element", "<r/>", [](CMarkup& d) { return d.SetAttribute("b", "1"); },
         "<r/>"},
        {"child without main element", "<r/>", [](CMarkup& d) { return d.AddChildElement("c"); }, "<r/>"},
        {"no end tag with data", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("c", "x", CMarkup::MNF_WITHNOEND); }, "<r/>"},
        {"enter without main element", "<r/>", [](CMarkup& d) { return d.EnterElement(); }, "<r/>"},
        {"leave at the top", "<r/>", [](CMarkup& d) { return Reach(d) && d.LeaveElement(); }, "<r/>"},
        {"empty element name", "<r/>", [](CMarkup& d) { return Reach(d) && d.AddChildElement(""); }, "<r/>"},
        {"element name with markup", "<r/>", [](CMarkup& d) { return Reach(d) && d.AddChildElement("a>b"); },
         "<r/>"},
        {"element name that is no tag name", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.AddElement("1a"); }, "<r/>"},
        {"element name cut after a lead byte", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.AddChildElement("\xCA\xD3\xCA"); }, "<r/>"},
        {"attribute name with a space", "<r/>",
         [](CMarkup& d) { return Reach(d) && d.SetAttribute("a b", "1"); }, "<r/>"},
        {"empty attribute name", "<r/>", [](CMarkup& d) { return Reach(d) && d.SetAttribute("", "1"); },
         "<r/>"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        CMarkup doc;
        doc.SetDocument(c.before);
        // The whole chain is expected to fail. For the cases that call Reach, the failure comes
        // from the edit step after it.
        EXPECT_FALSE(c.edit(doc));
        EXPECT_EQ(doc.GetDocument(), c.after);
    }
}

// Values read back as the bytes written, also after the text is parsed again.
TEST(MarkupEdit, AttributeValuesRoundTrip) {
    // Covers the empty value, markup characters, an entity that must not be unescaped twice, and
    // lone or cut-off GBK lead bytes next to a quote or an ampersand. It also covers tabs and line
    // breaks, each of which has to come back unchanged.
    const std::vector<std::string> values = {
        "",
        "plain",
        "<&>'\"",
        "&amp; stays &amp;",
        "\xCA\xD3\xC6\xB5 \xB1\x5C",
        "\xCA\xD3\xCA",  // cut after a lead byte, as a 259-byte settings value can be
        "\x81",
        "\x81\"",  // a lead byte and a quote are one character
        "a\x81&",
        "tab\tand\r\nlines",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        CMarkup doc;
        // Uses two items so the check can confirm that editing the first item's key leaves its
        // other attribute and the document's shape untouched.
        doc.SetDocument("<history>\r\n<item key=\"old\" n=\"1\"/>\r\n<item n=\"2\"/>\r\n</history>\r\n");
        ASSERT_TRUE(Reach(doc, "item"));
        ASSERT_TRUE(doc.SetAttribute("key", value));
        // Reads the value through the edited index, before any reparse. The reread below checks
        // the same value against what was actually written into the text.
        EXPECT_EQ(doc.GetAttribute("key"), value);

        CMarkup reread;
        EXPECT_TRUE(reread.SetDocument(doc.GetDocument()));
        ASSERT_TRUE(Reach(reread, "item"));
        EXPECT_EQ(reread.GetAttribute("key"), value);
        EXPECT_EQ(reread.GetAttribute("n"), "1");
        EXPECT_EQ(Outline(reread), "history(0) item(1) item(1)");
    }
}

// A trailing lead byte 0xCA followed by the closing quote would read as one two-byte character. So
// the byte is written as the reference &#202;, which is 0xCA in decimal, and the value stays
// closed.
TEST(MarkupEdit, ValueEndingInALeadByteIsWrittenAsAReference) {
    CMarkup doc;
    doc.AddElement("a");
    ASSERT_TRUE(doc.SetAttribute("k", "\xCA\xD3\xCA"));
    EXPECT_EQ(doc.GetDocument(), "<a k=\"\xCA\xD3&#202;\"/>\r\n");
}

TEST(MarkupEdit, StartTagOfMoreThanFourMegabytes) {
    // 5 << 20 is 5,242,880 bytes, which is larger than 4 MiB (4,194,304). This forces a start tag
    // of a size that could overflow a smaller offset or length field.
    std::string big(5 << 20, 'v');
    CMarkup doc;
    ASSERT_TRUE(doc.SetDocument("<r a=\"" + big + "\"><c/></r>"));
    ASSERT_TRUE(Reach(doc));
    EXPECT_EQ(doc.GetAttribute("a").size(), big.size());
    ASSERT_TRUE(doc.AddChildElement("n"));
    // The new child goes directly after "<c/>", with no line break in front of it, and gets a CR
    // LF before "</r>". This shows that the offsets past the huge start tag were found correctly.
    EXPECT_TRUE(doc.GetDocument().ends_with("\"><c/><n/>\r\n</r>"));
    ExpectIndexMatchesText(doc, {});
}

// Elements after an edit move with it; the elements around it grow.
TEST(MarkupEdit, IndexFollowsEditsInTheMiddle) {
    CMarkup doc;
    // The comment after the root has to stay last. Edits inside a and deep inside b shift every
    // offset that follows them.
    doc.SetDocument("<r>\r\n<a><x c='1'/></a>\r\n<b><y c='2'><z c='3'/></y></b>\r\n</r>\r\n<!-- end -->");
    ASSERT_TRUE(Reach(doc, "a"));
    // A 300-character value makes a's start tag much longer, so every element after it moves
    // forward. The w child then goes in after x.
    ASSERT_TRUE(doc.SetAttribute("c", std::string(300, 'q')));
    ASSERT_TRUE(doc.AddChildElement("w"));
    ASSERT_TRUE(doc.LeaveElement());
    ASSERT_TRUE(doc.FindChildElement("b"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindChildElement("y"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindChildElement("z"));
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_EQ(doc.GetAttribute("c"), "3");
    // An empty value shrinks z's tag, so the index has to move the end tags of y, b and r back by
    // the right amount.
    ASSERT_TRUE(doc.SetAttribute("c", ""));
    // Depth is shown in brackets. w sits beside x under a, and b's subtree keeps its depths after
    // both edits.
    EXPECT_EQ(Outline(doc), "r(0) a(1) x(2) w(2) b(1) y(2) z(3)");
    ExpectIndexMatchesText(doc, {"c"});
    EXPECT_TRUE(doc.GetDocument().ends_with("</b>\r\n</r>\r\n<!-- end -->"));
}

// A copy is a document of its own: edits to one leave the other as it was.
TEST(MarkupEdit, CopiesAreIndependent) {
    CMarkup original;
    original.AddElement("root");
    // Builds 70,000 children so the copy has a large text and index. That makes it likely a shared
    // buffer would show up as a changed original.
    for (int i = 0; i < 70000; ++i) original.AddChildElement("v");
    CMarkup copy = original;
    copy.ResetPos();
    original.ResetPos();
    ASSERT_TRUE(copy.FindChildElement("v"));
    ASSERT_TRUE(copy.EnterElement());
    ASSERT_TRUE(copy.SetAttribute("n", "1"));
    ASSERT_TRUE(original.FindChildElement());
    ASSERT_TRUE(original.EnterElement());
    EXPECT_EQ(original.GetAttribute("n"), "");
    EXPECT_EQ(copy.GetAttribute("n"), "1");
    // Only the copy changed. The difference is the six bytes of ` n="1"`: a space, n, =, two
    // quotes and 1.
    EXPECT_EQ(copy.GetDocument().size(), original.GetDocument().size() + 6);
    ExpectIndexMatchesText(copy, {"n"});
}

}  // namespace
