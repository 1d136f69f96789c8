// Attribute reading and the entity functions, including text cut inside a character.
#include "xml/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// An unaccepted reference is copied byte for byte, not dropped: an uppercase X, the values 0 and
// 256, a long run of leading zeros, a missing ';' and a bare '&' all stay as written, while &#202;
// becomes the single byte 0xCA.
TEST(MarkupEntities, Decode) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&lt;&amp;&gt;&apos;&quot;", "<&>'\""},
        {"&#65;&#x41;", "AA"},
        {"&#X41;", "&#X41;"},
        {"&#0;", "&#0;"},
        {"&#256;", "&#256;"},
        {"&#202;", "\xCA"},
        {"&#00000065;", "&#00000065;"},
        {"&#65", "&#65"},
        {"&amp", "&amp"},
        {"a&b", "a&b"},
        {"&", "&"},
        {"&#", "&#"},
        {"&#x", "&#x"},
        {"\xCA&lt;", "\xCA&lt;"},  // '&' as a trail byte is no reference
        {"\xCA\xD3&lt;", "\xCA\xD3<"},
        {"x\xCA", "x\xCA"},  // a lead byte that ends the text is a character of its own
        {std::string("\xCA\0&lt;", 6), std::string("\xCA\0<", 3)},
    };
    for (const auto& [text, decoded] : cases) {
        SCOPED_TRACE(text);
        // DecodeEntities is static and needs no document; the last case shows decoding goes on
        // past a zero byte.
        EXPECT_EQ(CMarkup::DecodeEntities(text), decoded);
    }
}

TEST(MarkupEntities, DecodeReadsOnlyTheGivenBytes) {
    const std::string text = "ab\xCA\xD3&amp;";
    // The view ends after the lone lead byte, which is kept; in the 8-byte view "&amp" has no ';'
    // inside it, so it stays as written although a ';' follows in memory.
    EXPECT_EQ(CMarkup::DecodeEntities(std::string_view(text).substr(0, 3)), "ab\xCA");
    EXPECT_EQ(CMarkup::DecodeEntities(std::string_view(text).substr(0, 8)), "ab\xCA\xD3&amp");
}

TEST(MarkupEntities, Encode) {
    // With flags 0 only '<', '&' and '>' are escaped, and MNF_ESCAPEQUOTES adds both quotes; a
    // byte after a lead byte is its trail and is not escaped, a lead byte ending the text becomes
    // &#202;, and output ends at a zero byte.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"<&>'\"", 0, "&lt;&amp;&gt;'\""},
        {"<&>'\"", CMarkup::MNF_ESCAPEQUOTES, "&lt;&amp;&gt;&apos;&quot;"},
        {"\xCA\xD3<", 0, "\xCA\xD3&lt;"},
        {"\xCA<", 0, "\xCA<"},  // the '<' is the trail byte of one character
        {"\xCA\xD3\xCA", 0, "\xCA\xD3&#202;"},
        {std::string("a\0b", 3), 0, "a"},
    };
    for (const auto& [text, flags, encoded] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CMarkup::EncodeEntities(text, flags), encoded);
    }
}

struct AttributeCase {
    std::string tag;
    std::string name;
    std::string value;
};

TEST(MarkupEntities, GetAttribute) {
    // An attribute without '=' reads as its own name, an unquoted value runs to the next space so
    // "c/" keeps its slash, text inside another value is no match, and the first of two equal
    // names wins.
    const std::vector<AttributeCase> cases = {
        {"<a b=\"1\" c='2'/>", "c", "2"},
        {"<a b=\"1\" c='2'/>", "d", ""},
        {"<a b>", "b", "b"},
        {"<a b c='2'>", "b", "b"},
        {"<a b=>", "b", ""},
        {"<a b=c/>", "b", "c/"},
        {"<a b = \"x y\"/>", "b", "x y"},
        {"<a x='b=1' b='2'/>", "b", "2"},
        {"<a b='&lt;&#65;'/>", "b", "<A"},
        {"<a b='\xB1\x5C' c='\xB1''/>", "c", "\xB1'"},
        {"<a\tb\r\n=\n'1'/>", "b", "1"},
        {"<a bb='1' b='2'/>", "b", "2"},
        {"<a b='1' b='2'/>", "b", "1"},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.tag);
        CMarkup doc;
        doc.SetDocument(c.tag);
        EXPECT_EQ(doc.GetAttribute(c.name), "");  // no main element yet
        ASSERT_TRUE(doc.FindElement());
        EXPECT_EQ(doc.GetAttribute(c.name), c.value);
    }
}

// A text cut inside a double-byte character, anywhere the walk can meet it.
TEST(MarkupEntities, LoneLeadByteAtTheEnd) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xCA", "No root element"},
        {"<\xCA", "No root element"},
        {"<r b=\xCA", "No root element"},
        {"<r b='x'/>\xCA", ""},
        {"<r>\xCA", "Element 'r' at offset 0 not ended"},
        {"<r><\xCA", "Element tag at offset 3 unterminated"},
        {"<r><a b='\xCA", "Element tag at offset 3 unterminated"},
        {"<r></\xCA", "Element end tag at offset 3 unterminated"},
        {"<r><!--\xCA", "Comment at offset 3 unterminated"},
        {"<r><?\xCA", "Processing instruction at offset 3 unterminated"},
        {"<r><![CDATA[\xCA", "CDATA Section at offset 3 unterminated"},
        {"<r><!DOCTYPE\xCA", "Doctype at offset 3 unterminated"},
        {"<r><!ELEMENT '\xCA", "Doctype at offset 3 unterminated"},
    };
    for (const auto& [text, result] : cases) {
        SCOPED_TRACE(text);
        CMarkup doc;
        doc.SetDocument(text);
        EXPECT_EQ(doc.GetResultText(), result);
        // The value is a lone lead byte, which encoding writes as a numeric reference, so the read
        // checks that it comes back as the same single byte.
        if (doc.FindElement()) {
            EXPECT_EQ(doc.GetTagName(), "r");
            ASSERT_TRUE(doc.SetAttribute("b", "\xCA"));
            EXPECT_EQ(doc.GetAttribute("b"), "\xCA");
        }
    }
}

}  // namespace
