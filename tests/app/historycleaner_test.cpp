#include "app/core/historycleaner.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

TEST(DeleteHistory, EmptiesTheProgramFoldersCachesOnly) {
    TempDir program("murvex-program");
    TempDir outside("murvex-outside");
    WriteFileBytes(program.path() / "cache/a.htm", "a");
    WriteFileBytes(program.path() / "xml/search.xml", "s");
    WriteFileBytes(program.path() / "xml/k/youku/k1.xml", "r");
    WriteFileBytes(program.path() / "user.ini", "keep");
    WriteFileBytes(outside.path() / "cache/sentinel", "keep");
    WriteFileBytes(outside.path() / "xml/sentinel", "keep");
    WriteFileBytes(outside.path() / "linked/target", "keep");
    fs::create_directory_symlink(outside.path() / "linked", program.path() / "xml/link");

    // The working folder is somewhere else entirely, as for a desktop launch.
    fs::path oldWorking = fs::current_path();
    fs::current_path(outside.path());
    EXPECT_EQ(app::DeleteProgramCaches(program.dir()), 4u);  // three files and the link
    fs::current_path(oldWorking);

    EXPECT_FALSE(fs::exists(program.path() / "cache/a.htm"));
    EXPECT_FALSE(fs::exists(program.path() / "xml/k/youku/k1.xml"));
    EXPECT_TRUE(fs::is_directory(program.path() / "xml/k/youku"));  // folders stay
    EXPECT_FALSE(fs::exists(fs::symlink_status(program.path() / "xml/link")));
    EXPECT_EQ(ReadFileBytes(program.path() / "user.ini"), "keep");
    EXPECT_EQ(ReadFileBytes(outside.path() / "cache/sentinel"), "keep");
    EXPECT_EQ(ReadFileBytes(outside.path() / "xml/sentinel"), "keep");
    EXPECT_EQ(ReadFileBytes(outside.path() / "linked/target"), "keep");
}

TEST(DeleteHistory, ACacheFolderThatIsALinkIsLeftAlone) {
    TempDir program("murvex-program");
    TempDir outside("murvex-outside");
    WriteFileBytes(outside.path() / "precious", "keep");
    fs::create_directory_symlink(outside.path(), program.path() / "cache");
    EXPECT_EQ(app::DeleteProgramCaches(program.dir()), 0u);  // and no "xml" folder at all
    EXPECT_EQ(ReadFileBytes(outside.path() / "precious"), "keep");
}

}  // namespace
