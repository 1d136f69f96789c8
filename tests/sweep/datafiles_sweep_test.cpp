// Damaged files in the program folder, read (and written back) by the parts that own them:
// user.ini, xml\channel.xml, xml\search.xml, result files and skin files. Each damage gives
// the system's own outcome or a harmless one, fast, and never costs a readable good part.
#include "brokenfiles.h"

#include "app/core/skinpalette.h"
#include "nav/catalogue.h"
#include "nav/resultfile.h"
#include "nav/resultloader.h"
#include "nav/searchhistory.h"
#include "navfakes.h"
#include "platform/profile.h"
#include "platform/profilefile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sys/stat.h>

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;
using sweep::AllDamage;
using sweep::Damage;
using sweep::WriteDamaged;

namespace {

namespace fs = std::filesystem;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

// ---- user.ini ----

const std::string kGoodIni =
    "[Search]\r\nkeyword=abc\r\n[Proxy]\r\nvalue=1.2.3.4:80\r\nproxy=true\r\n[Window]\r\nMiniWinHight=0\r\n";

struct IniReading {
    std::string keyword;  // "-" when missing
    std::string proxyValue;
    int miniWinHeight;
    bool operator==(const IniReading&) const = default;
};

IniReading ReadIni(const std::string& ini) {
    return {platform::ReadProfileText("Search", "keyword", "-", ini),
            platform::ReadProfileText("Proxy", "value", "-", ini),
            platform::ReadProfileInt("Window", "MiniWinHight", 100, ini)};
}

void PrintTo(const IniReading& r, std::ostream* os) {
    *os << "{" << r.keyword << ", " << r.proxyValue << ", " << r.miniWinHeight << "}";
}

TEST(SettingsFileSweep, DamagedFilesReadAsFarAsTheyGoAndAWriteKeepsWhatWasReadable) {
    const IniReading defaults{"-", "-", 100};
    const std::map<Damage, IniReading> expected = {
        {Damage::Truncated, {"abc", "1.2.3.", 100}},
        {Damage::Garbage, defaults},
        {Damage::HugeSparse, defaults},   // refused: past the size limit
        {Damage::DeepNesting, defaults},  // refused: 3 MB are no settings file either
        {Damage::Utf16, {"abc", "1.2.3.4:80", 0}},  // as the platform reads UTF-16 INI files
        {Damage::Utf8Bom, {"abc", "1.2.3.4:80", 0}},
        {Damage::InvalidMultibyte, {"abc\xB9", "1.2.3.4:80\xB9", 0}},
    };
    for (const auto& c : AllDamage()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string ini = dir.dir() + "user.ini";
        WriteDamaged(dir.path() / "user.ini", kGoodIni, c.damage);
        const IniReading before = ReadIni(ini);
        EXPECT_EQ(before, expected.at(c.damage));

        const std::uintmax_t size = fs::file_size(dir.path() / "user.ini");
        const bool written = platform::WriteProfileText("Window", "MiniWinHight", "7", ini);
        if (c.damage == Damage::HugeSparse || c.damage == Damage::DeepNesting) {
            // What cannot be read is not replaced.
            EXPECT_FALSE(written);
            EXPECT_EQ(fs::file_size(dir.path() / "user.ini"), size);
            continue;
        }
        EXPECT_TRUE(written);
        EXPECT_EQ(ReadIni(ini), (IniReading{before.keyword, before.proxyValue, 7}));
    }
}

TEST(SettingsFileSweep, ANameThatIsNoFileGivesDefaultsAtOnceAndIsLeftAlone) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.ini").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder.ini");
    fs::create_symlink("/dev/zero", dir.path() / "zero.ini");
    for (const char* name : {"pipe.ini", "folder.ini", "zero.ini"}) {
        SCOPED_TRACE(name);
        const std::string ini = dir.dir() + name;
        EXPECT_EQ(ReadIni(ini), (IniReading{"-", "-", 100}));
        EXPECT_FALSE(platform::WriteProfileText("Search", "keyword", "k", ini));
    }
    EXPECT_EQ(fs::status(dir.path() / "pipe.ini").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "zero.ini"));
}

TEST(SettingsFileSweep, AValueThatWouldTakeTheFilePastItsLimitIsNotStored) {
    TempDir dir;
    const std::string ini = dir.dir() + "user.ini";
    WriteFileBytes(dir.path() / "user.ini", kGoodIni);
    // A keyword pasted from megabytes of text: the search may run, the file stays readable.
    EXPECT_FALSE(platform::WriteProfileText("Search", "keyword", std::string(2 << 20, 'k'), ini));
    EXPECT_EQ(ReadFileBytes(dir.path() / "user.ini"), kGoodIni);
    const std::string largest(platform::kMaxProfileBytes - kGoodIni.size() + 3, 'k');  // replaces "abc"
    EXPECT_TRUE(platform::WriteProfileText("Search", "keyword", largest, ini));
    EXPECT_EQ(platform::ReadProfileText("Search", "keyword", "-", ini), largest.substr(0, 259));
    EXPECT_EQ(fs::file_size(dir.path() / "user.ini"), platform::kMaxProfileBytes);
}

// UTF-16 text of ASCII and UTF-16 code units, each unit as given, in either byte order.
std::string Utf16(const std::vector<char16_t>& units, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : units) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::vector<char16_t> Units(const std::string& ascii, std::vector<char16_t> then = {}) {
    std::vector<char16_t> units(ascii.begin(), ascii.end());
    units.insert(units.end(), then.begin(), then.end());
    return units;
}

TEST(SettingsFileSweep, Utf16FilesReadAsTheirTextInTheWorkingCodePage) {
    const std::string head = "[Search]\r\nkeyword=";
    const struct {
        const char* what;
        std::vector<char16_t> units;
        std::string keyword;
    } cases[] = {
        {"Chinese", Units(head, {0x89C6, 0x9891}), "\xCA\xD3\xC6\xB5"},  // 视频
        {"a pair of surrogates GBK cannot hold", Units(head, {0xD83D, 0xDE00, 'x'}), "?x"},
        {"a lone surrogate", Units(head, {0xDC00, 'x'}), "?x"},
        {"a high surrogate at the end", Units(head, {'x', 0xD800}), "x?"},
    };
    for (const auto& c : cases) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bigEndian ? " big-endian" : " little-endian"));
            TempDir dir;
            const std::string ini = dir.dir() + "user.ini";
            WriteFileBytes(dir.path() / "user.ini", Utf16(c.units, bigEndian) + (bigEndian ? "\0" : "\n"));
            EXPECT_EQ(platform::ReadProfileText("Search", "keyword", "-", ini), c.keyword);
            // A write keeps the value, in the working code page from then on.
            ASSERT_TRUE(platform::WriteProfileText("Search", "source", "s", ini));
            EXPECT_EQ(ReadFileBytes(dir.path() / "user.ini"), head + c.keyword + "\r\nsource=s\r\n");
        }
    }
}

// ---- xml\channel.xml ----

TEST(CatalogueSweep, DamagedChannelListsGiveTheChannelsThatCanBeTrusted) {
    const std::string good =
        kDeclaration + "<root><channel name=\"N1\" cid=\"1\"/><channel name=\"N2\" cid=\"2\"/></root>";
    const std::map<Damage, std::string> expected = {
        {Damage::Truncated, ""},  // the root never ends: no channel is its child
        {Damage::Garbage, ""},
        {Damage::HugeSparse, ""},  // refused: past the size limit
        {Damage::DeepNesting, ""},
        {Damage::Utf16, ""},
        {Damage::Utf8Bom, "N1(1)\n  A(0)\nN2(0)\n"},
        {Damage::InvalidMultibyte, ""},  // the ids end in a lead byte: no safe file names
    };
    for (const auto& c : AllDamage()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteDamaged(dir.path() / "xml/channel.xml", good, c.damage);
        WriteFileBytes(dir.path() / "xml/1.xml", kDeclaration + "<r><album name=\"A\"/></r>");
        navtest::FakeTree tree;
        BuildChannelTree(dir.dir(), tree);
        EXPECT_EQ(tree.Outline(), expected.at(c.damage));
    }
}

TEST(CatalogueSweep, DamagedChannelFilesLeaveTheirChannelEmpty) {
    const std::string good = kDeclaration + "<r><album name=\"A\" url=\"u\"><video name=\"V\"/></album></r>";
    for (const auto& c : AllDamage()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFileBytes(dir.path() / "xml/channel.xml", kDeclaration + "<root><channel name=\"N\" cid=\"1\"/></root>");
        WriteDamaged(dir.path() / "xml/1.xml", good, c.damage);
        navtest::FakeTree tree;
        BuildChannelTree(dir.dir(), tree);
        const bool readable = c.damage == Damage::Utf8Bom || c.damage == Damage::InvalidMultibyte;
        EXPECT_EQ(tree.Outline().substr(0, 5), readable ? "N(1)\n" : "N(0)\n");
    }
}

// ---- xml\search.xml ----

TEST(SearchHistorySweep, DamagedHistoriesKeepEveryKeywordThatCanBeRead) {
    const std::string good =
        kDeclaration + "<root>\r\n<keyword value=\"k1\"/>\r\n<keyword value=\"k2\"/>\r\n</root>\r\n";
    using Keywords = std::vector<std::string>;
    const struct Expected {
        Keywords loaded;
        HistoryUpdate update;
    } started{{}, HistoryUpdate::Started};
    const std::map<Damage, Expected> expected = {
        {Damage::Truncated, {{"k1"}, HistoryUpdate::Appended}},  // cut inside k2
        {Damage::Garbage, started},
        {Damage::HugeSparse, started},  // refused: past the size limit
        {Damage::DeepNesting, started},
        {Damage::Utf16, started},
        {Damage::Utf8Bom, {{"k1", "k2"}, HistoryUpdate::Appended}},
        // The lead byte before the declaration's closing quote takes the quote with it: no
        // encoding is found and the text is read as UTF-8, where a lone 0xB9 is a '?'.
        {Damage::InvalidMultibyte, {{"k1?", "k2?"}, HistoryUpdate::Appended}},
    };
    for (const auto& c : AllDamage()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.dir() + "xml\\search.xml";
        WriteDamaged(dir.path() / "xml/search.xml", good, c.damage);
        const Expected& e = expected.at(c.damage);
        EXPECT_EQ(LoadSearchHistory(path), e.loaded);
        EXPECT_EQ(UpdateSearchHistory(path, "k3"), e.update);
        Keywords after = e.loaded;
        after.push_back("k3");
        EXPECT_EQ(LoadSearchHistory(path), after);
        // Written whole again: the next keyword goes in the usual way.
        EXPECT_EQ(UpdateSearchHistory(path, "k4"), HistoryUpdate::Appended);
        EXPECT_EQ(UpdateSearchHistory(path, "k1"), e.loaded.empty() || e.loaded[0] != "k1"
                                                         ? HistoryUpdate::Appended
                                                         : HistoryUpdate::AlreadyStored);
    }
}

// ---- result files ----

TEST(ResultFileSweep, DamagedPagesAreNoPagesOrGiveWhatTheyHold) {
    const std::string good = kDeclaration +
                             "<root><album aid=\"1\" name=\"A\"><video vid=\"1\" name=\"v\"/>"
                             "<video vid=\"2\" name=\"w\"/></album></root>";
    const std::map<Damage, std::string> expected = {
        {Damage::Utf8Bom, "+A\n  v\n  w\n"},
        {Damage::InvalidMultibyte, "+A?\n  v?\n  w?\n"},  // read as UTF-8, as above
    };
    for (const auto& c : AllDamage()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteDamaged(dir.path() / "xml/r.xml", good, c.damage);
        std::optional<ResultList> albums = ReadResultFile(dir.dir() + "xml\\r.xml");
        auto it = expected.find(c.damage);
        // Not a whole document: a reading that finds it tries again at the next tick.
        ASSERT_EQ(albums.has_value(), it != expected.end());
        if (!albums) continue;
        navtest::FakeTree tree;
        ResultLoader loader;
        loader.Load(*albums, tree);
        EXPECT_EQ(tree.Outline(), it->second);
    }
}

// ---- skins\...\skin.u3 ----

TEST(SkinFileSweep, DamagedSkinsGiveThePlainLookOrTheirColours) {
    const std::string good = "[colours]\nface=#102030\n";
    const app::SkinPalette plain;
    app::SkinPalette coloured;
    coloured.face = {0x10, 0x20, 0x30};
    const std::map<Damage, std::optional<app::SkinPalette>> expected = {
        {Damage::Truncated, plain},  // the section, then a cut-off key
        {Damage::Garbage, std::nullopt},
        {Damage::HugeSparse, std::nullopt},  // refused: no skin file is that large
        {Damage::DeepNesting, std::nullopt},
        {Damage::Utf16, std::nullopt},
        {Damage::Utf8Bom, coloured},
        {Damage::InvalidMultibyte, coloured},
    };
    for (const auto& c : AllDamage()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteDamaged(dir.path() / "skin.u3", good, c.damage);
        EXPECT_EQ(app::LoadSkinFile(dir.dir() + "skin.u3"), expected.at(c.damage));
    }
}

TEST(SkinFileSweep, AStoredSkinPathToSomethingElseGivesThePlainLookAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.u3").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder.u3");
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), dir.dir() + "pipe.u3",
                                    dir.dir() + "folder.u3", dir.dir() + "missing.u3", std::string()}) {
        EXPECT_EQ(app::LoadSkinFile(path), std::nullopt) << path;
    }
}

}  // namespace
