/*
 * Checks that DeleteProgramCaches removes files beneath the "cache" and "xml" folders of the
 * folder it is given, or of the user's cache folder when the program is not portable. The tests
 * also check that it counts what it removed, keeps the folders themselves and does not follow a
 * directory link out of them. A further test checks that ReportUnusableFolders shows one message
 * listing every folder, and nothing for an empty list.
 */
#include "app/core/folderreport.h"
#include "app/core/historycleaner.h"
#include "app/core/messagebox.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

// The program folder holds three cache files (one under a nested xml folder), a settings file
// outside the caches and a link into a second folder. The second folder repeats the cache folder
// names, so a removal resolved against the wrong base would show up there.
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
    // The link itself counts as one removed entry, while the folder it points to must survive.
    fs::create_directory_symlink(outside.path() / "linked", program.path() / "xml/link");

    // The working folder is somewhere else entirely, as for a desktop launch.
    fs::path oldWorking = fs::current_path();
    // With the working folder set to the second folder, any relative path used by the cleaner
    // would land on the sentinels, which the checks below would catch.
    fs::current_path(outside.path());
    EXPECT_EQ(app::DeleteProgramCaches(program.dir()), 4u);  // three files and the link
    fs::current_path(oldWorking);

    EXPECT_FALSE(fs::exists(program.path() / "cache/a.htm"));
    EXPECT_FALSE(fs::exists(program.path() / "xml/k/youku/k1.xml"));
    // Only entries inside the folders are removed, so the emptied subfolder chain remains.
    EXPECT_TRUE(fs::is_directory(program.path() / "xml/k/youku"));  // folders stay
    // symlink_status is needed here because plain exists would follow the link to its
    // still-present target and report true.
    EXPECT_FALSE(fs::exists(fs::symlink_status(program.path() / "xml/link")));
    EXPECT_EQ(ReadFileBytes(program.path() / "user.ini"), "keep");
    EXPECT_EQ(ReadFileBytes(outside.path() / "cache/sentinel"), "keep");
    EXPECT_EQ(ReadFileBytes(outside.path() / "xml/sentinel"), "keep");
    EXPECT_EQ(ReadFileBytes(outside.path() / "linked/target"), "keep");
}

// With portable off, the cleaner works on folders.cache instead of the program folder, so the
// installed xml file stays and the count covers only the two cache files.
TEST(DeleteHistory, EmptiesTheUsersCacheFolderWhenTheProgramIsNotPortable) {
    TempDir program("murvex-program");
    TempDir cache("murvex-cache");
    WriteFileBytes(program.path() / "xml/installed.xml", "keep");
    WriteFileBytes(cache.path() / "xml/search.xml", "s");
    WriteFileBytes(cache.path() / "cache/a.htm", "a");
    platform::ProgramFolders folders(program.dir());
    folders.portable = false;
    folders.cache = cache.dir();
    EXPECT_EQ(app::DeleteProgramCaches(folders), 2u);
    EXPECT_FALSE(fs::exists(cache.path() / "xml/search.xml"));
    EXPECT_EQ(ReadFileBytes(program.path() / "xml/installed.xml"), "keep");
}

// The recorder joins text and caption with "|", so one string holds both.
TEST(UnusableFolders, OneMessageNamesEveryFolderAndNoneWhenAllAreUsable) {
    struct RecordingBox : app::IMessageBox {
        void Show(const std::string& text, const std::string& caption) override { shown.push_back(text + "|" + caption); }
        std::vector<std::string> shown;
    } box;
    app::ReportUnusableFolders({}, box);
    EXPECT_TRUE(box.shown.empty());
    app::ReportUnusableFolders({"/home/u/.config/murvex/", "/home/u/.cache/murvex/xml/"}, box);
    ASSERT_EQ(box.shown.size(), 1u);
    const std::string& text = box.shown[0];
    // The expected string ends right after the "|", which means the caption shown is empty.
    EXPECT_EQ(text, app::UnusableFoldersMessage({"/home/u/.config/murvex/", "/home/u/.cache/murvex/xml/"}) + "|");
    // Each folder follows a newline, in the order given.
    EXPECT_NE(text.find("\n/home/u/.config/murvex/\n/home/u/.cache/murvex/xml/"), std::string::npos) << text;
    // The window's language: the text starts with GBK "无法" (0xCE 0xDE 0xB7 0xA8).
    EXPECT_EQ(text.substr(0, 4), "\xCE\xDE\xB7\xA8");
}

// A "cache" entry that is a directory link gives a count of zero, so nothing through it or of it
// is counted as removed.
TEST(DeleteHistory, ACacheFolderThatIsALinkIsLeftAlone) {
    TempDir program("murvex-program");
    TempDir outside("murvex-outside");
    WriteFileBytes(outside.path() / "precious", "keep");
    fs::create_directory_symlink(outside.path(), program.path() / "cache");
    EXPECT_EQ(app::DeleteProgramCaches(program.dir()), 0u);  // and no "xml" folder at all
    EXPECT_EQ(ReadFileBytes(outside.path() / "precious"), "keep");
}

}  // namespace
