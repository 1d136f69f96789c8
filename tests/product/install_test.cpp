// `cmake --install` of the full build: the programs in lib/murvex, the read-only data in
// share/murvex, the link in bin, the menu entry, its description and the icon; the installed
// zandel registering the installed program for the user only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "commandrun.h"
#include "installedtree.h"
#include "platform/registry.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using murvex::test::CommandResult;
using murvex::test::ReadFileBytes;
using murvex::test::RunCommand;
using murvex::test::TempDir;
using namespace std::string_literals;

// Each test gets its own temporary prefix, and SetUp installs the configured build tree into it
// with a real cmake --install before the test body runs; a failed install ends the test and shows
// cmake's output.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        CommandResult install = Run();
        ASSERT_EQ(install.status, 0) << install.output;
    }
    // Called once by SetUp and again by the layout test, to check an install over an existing one.
    CommandResult Run() {
        return RunCommand(
            {MURVEX_CMAKE_COMMAND, "--install", MURVEX_BINARY_DIR, "--prefix", prefix.path().string()});
    }
    fs::path ProgramDir() const { return prefix.path() / "lib/murvex"; }
    fs::path DataDir() const { return prefix.path() / "share/murvex"; }

    TempDir prefix{"murvex-prefix"};
};

TEST_F(Install, LaysOutProgramsDataMenuEntryAndIcons) {
    EXPECT_TRUE(murvex::test::IsExecutableFile(ProgramDir() / "murvex"));
    EXPECT_TRUE(murvex::test::IsExecutableFile(ProgramDir() / "zandel"));
    // The read-only data lies in share/murvex, every file of data/ but the desktop's own.
    for (const fs::path& data : fs::recursive_directory_iterator(MURVEX_SOURCE_DIR "/data")) {
        // For data/desktop and every file under it, the first component is "desktop", so the
        // folder and its contents are both skipped.
        fs::path relative = fs::relative(data, MURVEX_SOURCE_DIR "/data");
        if (*relative.begin() != "desktop") {
            EXPECT_TRUE(fs::exists(DataDir() / relative)) << relative;
        }
    }
    // No marker, no user.ini: an installed program keeps nothing in its folders.
    EXPECT_FALSE(fs::exists(ProgramDir() / "portable"));
    EXPECT_FALSE(fs::exists(ProgramDir() / "user.ini"));

    fs::path link = prefix.path() / "bin/murvex";
    ASSERT_TRUE(fs::is_symlink(link));
    // canonical resolves the link, so this checks that it leads to the installed program and not
    // merely to some file.
    EXPECT_EQ(fs::canonical(link), fs::canonical(ProgramDir() / "murvex"));
    // A relative link keeps working when the whole prefix moves.
    EXPECT_TRUE(fs::read_symlink(link).is_relative()) << fs::read_symlink(link);

    // Nothing but those: no tests, benchmarks or simulator.
    for (const fs::path& entry : fs::recursive_directory_iterator(prefix.path())) {
        const std::string relative = fs::relative(entry, prefix.path()).string();
        // bin, lib and share are named exactly because the recursive walk reports those folders
        // too; anything else, such as an include folder, fails the expectation.
        bool expected = relative == "bin" || relative == "bin/murvex" || relative == "lib" ||
                        relative == "share" || relative.starts_with("lib/murvex") ||
                        relative.starts_with("share/murvex") || relative.starts_with("share/applications") ||
                        relative.starts_with("share/metainfo") || relative.starts_with("share/icons");
        EXPECT_TRUE(expected) << relative;
        // Checked separately because a file named sitesim inside an allowed folder, such as
        // lib/murvex, would pass the allow-list.
        EXPECT_NE(fs::path(relative).filename(), "sitesim") << relative;
    }

    // Installing again over the same prefix (an update) succeeds and keeps the link.
    CommandResult again = Run();
    EXPECT_EQ(again.status, 0) << again.output;
    // The second install must not break or redirect the link made by the first.
    EXPECT_EQ(fs::canonical(link), fs::canonical(ProgramDir() / "murvex"));
}

TEST_F(Install, MenuEntryAndDescriptionPassTheirValidators) {
    const fs::path entry = prefix.path() / "share/applications/murvex.desktop";
    // Needs desktop-file-validate and appstreamcli on PATH.
    CommandResult desktop = RunCommand({"desktop-file-validate", entry.string()});
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // Empty output also rules out warnings and hints, which a zero status alone would allow.
    EXPECT_EQ(desktop.output, "");  // not even a hint

    const fs::path metainfo = prefix.path() / "share/metainfo/cn.lumio.murvex.metainfo.xml";
    CommandResult appstream =
        RunCommand({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()});
    EXPECT_EQ(appstream.status, 0) << appstream.output;

    // The entry starts the installed program by its full path, wherever the prefix lies.
    const std::string text = ReadFileBytes(entry);
    // The surrounding newlines require the key to fill a whole line, and the quoted path is the
    // temporary prefix chosen for this install.
    EXPECT_NE(text.find("\nExec=\"" + (prefix.path() / "bin/murvex").string() + "\"\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nName[zh_CN]=Lumio 网络视频客户端\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName=Lumio Video Client\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCategories=AudioVideo;Video;Player;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=murvex\n"), std::string::npos) << text;
}

TEST_F(Install, IconThemeHoldsTheProgramIconInEverySize) {
    const fs::path hicolor = prefix.path() / "share/icons/hicolor";
    EXPECT_NE(ReadFileBytes(hicolor / "scalable/apps/murvex.svg").find("<svg"), std::string::npos);
    // PngSize gives (0, 0) for a missing or non-PNG file, so a missing size fails with its folder
    // name, for example "48x48".
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(murvex::test::PngSize(hicolor / folder / "apps/murvex.png"), std::pair(size, size))
            << folder;
    }
}

TEST_F(Install, InstalledZandelRegistersTheInstalledProgramForTheUserOnly) {
    TempDir home{"murvex-home"};
    // setenv changes the whole test process, so zandel and the registry calls below both use
    // folders under this home.
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("MURVEX_REGISTRY_DIR", (home.path() / "registry").c_str(), 1);
    // Lives only until the end of the test body, so the permissions come back before the fixture's
    // prefix goes.
    murvex::test::ForeignReadOnlyTree locked(prefix.path());
    // Taken after locking, since locking changes the modes that the snapshot records.
    const murvex::test::TreeSnapshot before = murvex::test::Snapshot(prefix.path());
    CommandResult zandel = RunCommand({(ProgramDir() / "zandel").string()});
    ASSERT_EQ(zandel.status, 0) << zandel.output;
    // Equal snapshots mean zandel made, removed or rewrote nothing under the prefix.
    EXPECT_EQ(murvex::test::Snapshot(prefix.path()), before);

    // The expected Exec uses the resolved program path, not the link in bin.
    const std::string program = fs::canonical(ProgramDir() / "murvex").string();
    std::string entry = ReadFileBytes(home.path() / "data/applications/murvex-vexa.desktop");
    EXPECT_NE(entry.find("\nExec=\"" + program + "\" %u\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=x-scheme-handler/vexa;"), std::string::npos) << entry;
    std::string defaults = ReadFileBytes(home.path() / "config/mimeapps.list");
    EXPECT_NE(defaults.find("x-scheme-handler/vexa=murvex-vexa.desktop"), std::string::npos) << defaults;

    platform::RegKey command;
    std::uint32_t type = 0;
    std::string data;
    ASSERT_EQ(platform::RegOpenKey(platform::RegKey::ClassesRoot(), "vexa\\shell\\open\\command", command),
              platform::RegResult::Ok);
    ASSERT_EQ(platform::RegQueryValue(command, "", type, data), platform::RegResult::Ok);
    // The stored command ends in a NUL, which the s literal keeps; %1 stands for the link being
    // opened.
    EXPECT_EQ(data, "\"" + program + "\" \"%1\"\0"s);
}

}  // namespace
