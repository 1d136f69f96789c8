// Documents that nobody here wrote: the xmltest suite beside the repository. Every valid
// standalone document loads well formed with the elements an established parser finds;
// every malformed one loads without harm.
#include "outline.h"
#include "xml/markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSuite = fs::path(MURVEX_SOURCE_DIR) / ".." / "shared" / "testdata" / "xmltest";

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// "depth<TAB>name-hex" lines per file, from the reference parser run over a folder.
std::map<std::string, std::string> ReferenceOutlines(const fs::path& folder) {
    std::string command = "python3 '" +
                          (fs::path(MURVEX_SOURCE_DIR) / "tests/xml/expat_outline.py").string() + "' '" +
                          folder.string() + "'";
    std::map<std::string, std::string> outlines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outlines;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        std::size_t tab = text.find('\t');
        if (tab != std::string::npos) outlines[text.substr(0, tab)] += text.substr(tab + 1);
    }
    ::pclose(pipe);
    return outlines;
}

// The same lines from this document.
std::string OutlineOf(CMarkup& doc) {
    std::string outline;
    murvex::test::WalkElements(
        doc, [&](int depth) { outline += std::to_string(depth) + "\t" + Hex(doc.GetTagName()) + "\n"; });
    return outline;
}

std::vector<fs::path> XmlFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Valid documents that the program's 8-bit text cannot hold: UTF-16 files (the program reads
// UTF-8 and single-byte files), and element names of characters above U+00FF, which the
// conversion turns into '?' (a "<?" then reads as a processing instruction).
const std::vector<std::string> kBeyondSingleByteText = {"049.xml", "050.xml", "051.xml", "063.xml"};

TEST(MarkupConformance, ValidStandaloneDocuments) {
    const fs::path folder = kSuite / "valid" / "sa";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "the xmltest suite is not at " << folder;
    std::map<std::string, std::string> expected = ReferenceOutlines(folder);
    ASSERT_FALSE(expected.empty()) << "python3 gave no reference outlines";
    int checked = 0;
    for (const fs::path& file : XmlFiles(folder)) {
        if (file.parent_path() != folder) continue;
        std::string name = file.filename().string();
        SCOPED_TRACE(name);
        CMarkup doc;
        bool wellFormed = doc.LoadFile(file.string());
        if (std::find(kBeyondSingleByteText.begin(), kBeyondSingleByteText.end(), name) !=
            kBeyondSingleByteText.end()) {
            EXPECT_FALSE(wellFormed);
            continue;
        }
        EXPECT_TRUE(wellFormed) << doc.GetResultText();
        EXPECT_EQ(OutlineOf(doc), expected[name]);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(MarkupConformance, MalformedDocumentsLoadWithoutHarm) {
    const fs::path folder = kSuite / "not-wf";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "the xmltest suite is not at " << folder;
    int loaded = 0;
    for (const fs::path& file : XmlFiles(folder)) {
        SCOPED_TRACE(file.string());
        CMarkup doc;
        doc.LoadFile(file.string());
        EXPECT_TRUE(doc.GetResultText().find(" bytes") != std::string::npos) << doc.GetResultText();
        OutlineOf(doc);
        if (doc.FindElement() || doc.FindChildElement()) {
            doc.GetAttribute("a");
            EXPECT_TRUE(doc.SetAttribute("a", "\xCA\xD3"));
        }
        ++loaded;
    }
    EXPECT_GT(loaded, 100);
}

}  // namespace
