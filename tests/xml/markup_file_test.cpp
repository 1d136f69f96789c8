// Loading files: the declared encoding, the conversion from UTF-8, the result text, and
// files that are no XML document at all.
#include "outline.h"
#include "support/tempdir.h"
#include "xml/markup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <sys/stat.h>

using murvex::test::Outline;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

// what labels the trace, bytes is the raw file, and wellFormed is the expected return of LoadFile.
struct LoadCase {
    const char* what;
    std::string bytes;
    bool wellFormed;
    std::string document;  // the text after loading
};

TEST(MarkupFile, LoadConvertsUnlessAnotherEncodingIsDeclared) {
    const std::string gbk = "<?xml version=\"1.0\" encoding=\"gb2312\"?><r n=\"\xCA\xD3\xC6\xB5\"/>";
    // Characters above 0xFF and the byte-order mark each become one '?'; the overlong zero also
    // becomes '?', not a zero byte, so the parser still reaches <x/> and reports the sibling.
    const std::vector<LoadCase> cases = {
        {"gb2312 byte for byte", gbk, true, gbk},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r n=\"\xC3\xA9\xE8\xA7\x86\"/>", true,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r n=\"\xE9?\"/>"},
        {"utf-8 in lower case", "<?xml encoding='utf-8'?><r n=\"\xC3\xA9x\"/>", true,
         "<?xml encoding='utf-8'?><r n=\"\xE9x\"/>"},
        {"no encoding", "<?xml version=\"1.0\"?><r n=\"\xC3\xA9x\"/>", true,
         "<?xml version=\"1.0\"?><r n=\"\xE9x\"/>"},
        {"no declaration", "<r n=\"\xE4\xB8\xAD\"/>", true, "<r n=\"?\"/>"},
        {"byte-order mark", "\xEF\xBB\xBF<r/>", true, "?<r/>"},
        {"overlong zero", "<r n=\"\xC0\x80\"/><x/>", false, "<r n=\"?\"/><x/>"},
    };
    TempDir dir;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(dir.path() / "doc.xml", c.bytes);
        CMarkup doc;
        EXPECT_EQ(doc.LoadFile(dir.dir() + "doc.xml"), c.wellFormed);
        EXPECT_EQ(doc.GetDocument(), c.document);
        // The count is the raw file size, not the converted text's: the byte-order mark case
        // reports 7 bytes though its document has 5.
        std::string result = std::to_string(c.bytes.size()) + " bytes";
        EXPECT_EQ(doc.GetResultText(), c.wellFormed ? result : result + ", Root element has sibling");
    }
}

// The result keeps the "0 bytes" prefix before the parse message, and there is no element to find.
TEST(MarkupFile, EmptyFile) {
    TempDir dir;
    WriteFileBytes(dir.path() / "empty.xml", "");
    CMarkup doc;
    EXPECT_FALSE(doc.LoadFile(dir.dir() + "empty.xml"));
    EXPECT_EQ(doc.GetResultText(), "0 bytes, Empty document");
    EXPECT_FALSE(doc.FindElement());
}

// A file that cannot be read keeps the document that was loaded.
TEST(MarkupFile, UnreadableKeepsTheLoadedDocument) {
    TempDir dir;
    WriteFileBytes(dir.path() / "list.xml", "<list><channel id=\"1\"/><channel id=\"2\"/></list>");
    std::filesystem::create_directory(dir.path() / "folder.xml");
    WriteFileBytes(dir.path() / "huge.xml", "");
    std::filesystem::resize_file(dir.path() / "huge.xml", 1ull << 32);  // sparse: takes no room
    WriteFileBytes(dir.path() / "over.xml", "<list/>");
    std::filesystem::resize_file(dir.path() / "over.xml", CMarkup::kMaxFileBytes + 1);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing.xml", "No such file or directory"},
        {"folder.xml", "Is a directory"},
        {"huge.xml", "File too large"},
        {"over.xml", "File too large"},  // one byte past the limit
    };
    // Each case loads list.xml and stands on the first channel; after the failed load the result
    // is the error alone, without a byte count, and the position survives, so the next
    // FindChildElement reaches the second channel.
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        CMarkup doc;
        ASSERT_TRUE(doc.LoadFile(dir.dir() + "list.xml"));
        ASSERT_TRUE(doc.FindChildElement("channel"));
        EXPECT_FALSE(doc.LoadFile(dir.dir() + name));
        EXPECT_EQ(doc.GetResultText(), error);
        ASSERT_TRUE(doc.EnterElement());
        EXPECT_EQ(doc.GetAttribute("id"), "1");
        ASSERT_TRUE(doc.LeaveElement());
        ASSERT_TRUE(doc.FindChildElement("channel"));
        ASSERT_TRUE(doc.EnterElement());
        EXPECT_EQ(doc.GetAttribute("id"), "2");
    }
}

// A named pipe without a writer is an empty file, not a wait.
TEST(MarkupFile, NamedPipeDoesNotBlock) {
    TempDir dir;
    // If LoadFile waited for a writer, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.xml").c_str(), 0600), 0);
    CMarkup doc;
    EXPECT_FALSE(doc.LoadFile(dir.dir() + "pipe.xml"));
    EXPECT_EQ(doc.GetResultText(), "0 bytes, Empty document");
}

// The program writes paths with backslashes; a GBK folder name is mapped too.
TEST(MarkupFile, ProgramPath) {
    // The folder is created under its UTF-8 bytes while LoadFile gets backslashes and the GBK
    // bytes of that name; "4 bytes" is the size of "<r/>".
    TempDir dir;
    WriteFileBytes(dir.path() / "xml" / "\xE8\xA7\x86" / "a.xml", "<r/>");
    CMarkup doc;
    EXPECT_TRUE(doc.LoadFile(dir.dir() + "xml\\\xCA\xD3\\a.xml"));
    EXPECT_EQ(doc.GetResultText(), "4 bytes");
}

TEST(MarkupFile, FindDeclaredEncoding) {
    // Only a leading declaration, after optional whitespace and with its closing "?>", counts; an
    // encoding in an element or a later declaration gives empty, and the value is entity-decoded,
    // so "&#65;" reads as "A".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<?xml version=\"1.0\" encoding=\"gb2312\"?><r/>", "gb2312"},
        {"  <?xml encoding='UTF-8' ?>", "UTF-8"},
        {"<?xml version=\"1.0\"?><r encoding=\"x\"/>", ""},
        {"<r/><?xml encoding=\"x\"?>", ""},
        {"?><?xml encoding=\"x\"?>", ""},
        {"<?xml encoding=\"x\"", ""},
        {"<?xml encoding=\"&#65;\"?>", "A"},
        {"<", ""},
        {"", ""},
    };
    for (const auto& [text, encoding] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CMarkup::FindDeclaredEncoding(text), encoding);
    }
}

TEST(MarkupFile, Utf8ToSingleByte) {
    // Code points up to 0xFF become one byte, as C3 A9 becomes E9; each longer character, overlong
    // form or stray byte becomes one '?', and a cut sequence gives one '?' while the ASCII byte
    // after it is kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain <ascii>", "plain <ascii>"},
        {"\xC3\xA9\xC2\x80\xC3\xBF", "\xE9\x80\xFF"},
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80", "??"},
        {"\xC0\x80", "?"},
        {"\xE0\x80\x80", "?"},
        {"\xC1\x81", "?"},
        {"\xC3", "?"},
        {"\xC3"
         "A",
         "?A"},
        {"\xE4\xB8<", "?<"},
        {"\x80\xBF", "??"},
        {"\xFF\xFE", "??"},
    };
    for (const auto& [text, converted] : cases) {
        SCOPED_TRACE(text);
        std::string result = CMarkup::Utf8ToSingleByte(text);
        EXPECT_EQ(result, converted);
    }
}

// Files that are no XML at all load without a crash and without hanging.
TEST(MarkupFile, LargeAndBinaryFiles) {
    TempDir dir;
    // The fixed seed repeats the same megabyte each run; the verdict is ignored and only the byte
    // count 1 << 20 = 1048576 is checked.
    std::mt19937 random(7);
    std::string binary(1 << 20, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    WriteFileBytes(dir.path() / "binary.bin", binary);
    CMarkup doc;
    doc.LoadFile(dir.dir() + "binary.bin");
    EXPECT_TRUE(doc.GetResultText().starts_with("1048576 bytes, "));

    // 100 MB of a catalogue with GBK values.
    std::string item =
        "<video vid=\"123456\" name=\"\xCA\xD3\xC6\xB5 &amp; \xB1\x5C\" url=\"http://v/1\"/>\r\n";
    std::string big = "<?xml version=\"1.0\" encoding=\"gb2312\"?><root>\r\n";
    while (big.size() < (100u << 20)) big += item;
    big += "</root>\r\n";
    WriteFileBytes(dir.path() / "big.xml", big);
    big.clear();
    EXPECT_TRUE(doc.LoadFile(dir.dir() + "big.xml"));
    ASSERT_TRUE(doc.FindChildElement("video"));
    ASSERT_TRUE(doc.EnterElement());
    // &amp; is decoded while the double-byte pairs, one with trail byte 0x5C, come back unchanged.
    EXPECT_EQ(doc.GetAttribute("name"), "\xCA\xD3\xC6\xB5 & \xB1\x5C");
}

}  // namespace
