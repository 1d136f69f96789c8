// The real program started from a program folder with damaged or missing files: it comes
// up, takes a 100 KB link and a link with control characters from second instances, keeps
// running, and leaves the good files beside it as they were.
#include "brokenfiles.h"

#include "support/closedport.h"
#include "support/murvexprocess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <signal.h>

namespace {

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::WriteFileBytes;
using sweep::Damage;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";
const std::string kChannels = kDeclaration + "<root><channel name=\"N\" cid=\"1\"/></root>";
const std::string kHistory = kDeclaration + "<root>\r\n<keyword value=\"k1\"/>\r\n</root>\r\n";

const std::string kLongLink = "vexa://search/" + std::string(100 * 1024, 'k');
const std::string kControlLink = "vexa://search/a\r\nb\x1b\x7f";

struct StartCase {
    const char* name;
    bool longFirstLink;  // else the first instance gets the link with control characters
    // Damages the program folder; the proxy line keeps the program's requests on a port
    // that refuses them, wherever the settings file can still be read.
    std::function<void(const fs::path& program, const std::string& proxy)> damage;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

std::string Ini(const std::string& proxy, const std::string& more = "") {
    return "[Proxy]\r\nvalue=" + proxy + "\r\nproxy=true\r\n" + more;
}

// The headers of a 24-bit picture of 40,000 x 40,000 pixels (4.8 GB), and no pixels.
std::string GiantBitmapHeader() {
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    const std::uint32_t side = 40000;
    return "BM" + u32(54 + side * side * 3) + u32(0) + u32(54) + u32(40) + u32(side) + u32(side) +
           std::string("\x01\0\x18\0", 4) + u32(0) + u32(side * side * 3) + u32(2835) + u32(2835) + u32(0) + u32(0);
}

const StartCase kCases[] = {
    {"TruncatedFiles", true,
     [](const fs::path& p, const std::string& proxy) {
         sweep::WriteDamaged(p / "user.ini", Ini(proxy, "[Search]\r\nkeyword=abc\r\n"), Damage::Truncated);
         sweep::WriteDamaged(p / "xml/channel.xml", kChannels, Damage::Truncated);
         sweep::WriteDamaged(p / "xml/search.xml", kHistory, Damage::Truncated);
     }},
    {"GarbageFiles", false,
     [](const fs::path& p, const std::string& proxy) {
         sweep::WriteDamaged(p / "user.ini", "", Damage::Garbage);
         WriteFileBytes(p / "user.ini", ReadFileBytes(p / "user.ini") + "\r\n" + Ini(proxy));
         sweep::WriteDamaged(p / "xml/channel.xml", kChannels, Damage::Garbage);
         sweep::WriteDamaged(p / "xml/search.xml", kHistory, Damage::Garbage);
         sweep::WriteDamaged(p / "skins/king/skin.u3", "", Damage::Garbage);
         sweep::WriteDamaged(p / "skins/treebg.bmp", "", Damage::Garbage);
     }},
    {"PictureClaimingGigabytes", true,
     [](const fs::path& p, const std::string& proxy) {
         WriteFileBytes(p / "user.ini", Ini(proxy));
         WriteFileBytes(p / "skins/treebg.bmp", GiantBitmapHeader());
     }},
    {"HugeFiles", true,
     [](const fs::path& p, const std::string&) {
         sweep::WriteDamaged(p / "user.ini", Ini("127.0.0.1:1"), Damage::HugeSparse);
         sweep::WriteDamaged(p / "xml/channel.xml", kChannels, Damage::HugeSparse);
         sweep::WriteDamaged(p / "xml/search.xml", kHistory, Damage::HugeSparse);
     }},
    {"DeeplyNestedFiles", false,
     [](const fs::path& p, const std::string& proxy) {
         WriteFileBytes(p / "user.ini", Ini(proxy));
         sweep::WriteDamaged(p / "xml/channel.xml", kChannels, Damage::DeepNesting);
         sweep::WriteDamaged(p / "xml/search.xml", kHistory, Damage::DeepNesting);
     }},
    {"WrongEncodings", true,
     [](const fs::path& p, const std::string& proxy) {
         sweep::WriteDamaged(p / "user.ini", Ini(proxy), Damage::Utf16);
         sweep::WriteDamaged(p / "xml/channel.xml", kChannels, Damage::Utf8Bom);
         sweep::WriteDamaged(p / "xml/search.xml", kHistory, Damage::InvalidMultibyte);
     }},
    {"MissingSkinAndPictures", false,
     [](const fs::path& p, const std::string& proxy) {
         WriteFileBytes(p / "user.ini", Ini(proxy));
         fs::remove(p / "skins/king/skin.u3");
         fs::remove(p / "skins/treebg.bmp");
     }},
    {"MissingDataFolder", true,
     [](const fs::path& p, const std::string& proxy) {
         WriteFileBytes(p / "user.ini", Ini(proxy));
         fs::remove_all(p / "skins");
     }},
    {"StoredSkinPathIsADevice", false,
     [](const fs::path& p, const std::string& proxy) {
         WriteFileBytes(p / "user.ini", Ini(proxy, "[skin]\r\nskinpath=/dev/zero\r\ntheme=\x1b\x7f\r\n"));
     }},
};

class StartupSweep : public murvex::test::MurvexProcessTest, public ::testing::WithParamInterface<StartCase> {};

// Files of the folder that the program has no reason to write, with their bytes.
std::map<std::string, std::string> GoodFiles(const fs::path& program) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(program)) {
        const std::string name = fs::relative(entry.path(), program).string();
        if (entry.is_regular_file() && name != "murvex" && name != "zandel-ran" && !name.starts_with("xml/") && name != "user.ini")
            files[name] = ReadFileBytes(entry.path());
    }
    return files;
}

TEST_P(StartupSweep, ComesUpTakesLinksAndKeepsRunning) {
    murvex::test::ClosedPort refusing;
    const std::string proxy = "127.0.0.1:" + std::to_string(refusing.port());
    GetParam().damage(program.path(), proxy);
    // A good channel file and a good stored page stay as they are.
    WriteFileBytes(program.path() / "xml/1.xml", kDeclaration + "<r><album name=\"A\"/></r>");
    WriteFileBytes(program.path() / "keep.txt", "kept");
    const std::map<std::string, std::string> before = GoodFiles(program.path());
    const std::string channelFile = ReadFileBytes(program.path() / "xml/1.xml");
    const bool hugeIni = fs::file_size(program.path() / "user.ini") > (1u << 20);

    // The first instance's own link is searched once the window is up, however long and
    // whatever control characters it carries; the window keeps running.
    const pid_t first = Start({GetParam().longFirstLink ? kLongLink : kControlLink});
    ASSERT_TRUE(WaitForWindow());
    for (const std::string& link : {kLongLink, kControlLink,
                                    "vexa://video/t\x1b/atavaukaacaaxa" + std::string(60 * 1024, 'x')}) {
        // Handed over (or, past the channel's limit, only raised the window) and ended; a
        // second full instance would still run, a crash would give -1.
        std::optional<int> second = WaitForExit(Start({link}), 20);
        EXPECT_TRUE(second.has_value() && *second != -1) << link.substr(0, 20);
        EXPECT_FALSE(WaitForExit(first, 0.3).has_value()) << link.substr(0, 20);
    }
    EXPECT_TRUE(WaitForWindow());  // still answering

    kill(first, SIGTERM);
    EXPECT_TRUE(WaitForExit(first, 20).has_value());
    EXPECT_EQ(GoodFiles(program.path()), before);
    EXPECT_EQ(ReadFileBytes(program.path() / "xml/1.xml"), channelFile);
    if (hugeIni) {
        EXPECT_EQ(fs::file_size(program.path() / "user.ini"), sweep::kHugeFileBytes);  // left alone
    }
}

INSTANTIATE_TEST_SUITE_P(DamagedProgramFolders, StartupSweep, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
