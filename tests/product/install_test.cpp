// `cmake --install` of the full build: the program folder under lib/murvex, the link in bin,
// and the installed zandel registering the installed program.
#include "commandrun.h"
#include "platform/registry.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using murvex::test::CommandResult;
using murvex::test::ReadFileBytes;
using murvex::test::RunCommand;
using murvex::test::TempDir;
using namespace std::string_literals;

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        CommandResult install = Run();
        ASSERT_EQ(install.status, 0) << install.output;
    }
    CommandResult Run() {
        return RunCommand({MURVEX_CMAKE_COMMAND, "--install", MURVEX_BINARY_DIR, "--prefix", prefix.path().string()});
    }
    fs::path ProgramDir() const { return prefix.path() / "lib/murvex"; }

    TempDir prefix{"murvex-prefix"};
};

bool IsExecutableFile(const fs::path& path) {
    return fs::is_regular_file(fs::symlink_status(path)) &&
           (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

TEST_F(Install, LaysOutTheProgramFolderAndLinksItFromBin) {
    EXPECT_TRUE(IsExecutableFile(ProgramDir() / "murvex"));
    EXPECT_TRUE(IsExecutableFile(ProgramDir() / "zandel"));
    // The data files lie beside the program, as in the build tree's program folder.
    for (const fs::path& data : fs::recursive_directory_iterator(MURVEX_SOURCE_DIR "/data")) {
        fs::path relative = fs::relative(data, MURVEX_SOURCE_DIR "/data");
        EXPECT_TRUE(fs::exists(ProgramDir() / relative)) << relative;
    }

    fs::path link = prefix.path() / "bin/murvex";
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::canonical(link), fs::canonical(ProgramDir() / "murvex"));
    // A relative link keeps working when the whole prefix moves.
    EXPECT_TRUE(fs::read_symlink(link).is_relative()) << fs::read_symlink(link);

    // Nothing but the program folder and the link: no tests, benchmarks or simulator.
    for (const fs::path& entry : fs::recursive_directory_iterator(prefix.path())) {
        fs::path relative = fs::relative(entry, prefix.path());
        bool expected = relative == "bin" || relative == "bin/murvex" || relative == "lib" ||
                        relative.string().starts_with("lib/murvex");
        EXPECT_TRUE(expected) << relative;
        EXPECT_NE(relative.filename(), "sitesim") << relative;
    }

    // Installing again over the same prefix (an update) succeeds and keeps the link.
    CommandResult again = Run();
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(fs::canonical(link), fs::canonical(ProgramDir() / "murvex"));
}

TEST_F(Install, InstalledZandelRegistersTheInstalledProgram) {
    TempDir home{"murvex-home"};
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("MURVEX_REGISTRY_DIR", (home.path() / "registry").c_str(), 1);
    CommandResult zandel = RunCommand({(ProgramDir() / "zandel").string()});
    ASSERT_EQ(zandel.status, 0) << zandel.output;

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
    EXPECT_EQ(data, "\"" + program + "\" \"%1\"\0"s);
}

}  // namespace
