// Where the program keeps its files: portable in its own folder, or the user's XDG folders.
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/xdgdirs.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Saves the variable's current value before changing it, so the destructor can put back
    // exactly what was there, absence included; a nullopt value unsets the variable.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        // The pointer from getenv may be invalidated by a later setenv, so the value is copied
        // into m_old right away.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            // The overwrite flag 1 replaces any value already set.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Restores the saved value, or unsets the variable if it had none at construction.
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    // Copying is deleted so two objects never both restore the same variable.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not owned; every caller here passes a string literal, which outlives the object.
    const char* m_name;
    // Empty when the variable was unset at construction.
    std::optional<std::string> m_old;
};

// Portable needs a writable program folder holding user.ini, the marker, or both; the facts are
// filled in directly, so no filesystem is touched, and seven of the eight input combinations are
// listed.
TEST(ChooseProgramFolders, PortableOnlyWhenTheProgramFolderIsWritableAndMarked) {
    struct Row {
        bool writable, userIni, marker, portable;
    } rows[] = {
        {true, true, false, true},  // a copy that already keeps its settings
        {true, false, true, true},  // the marker file
        {true, true, true, true},
        {true, false, false, false},  // e.g. an install into ~/.local: the user's folders
        {false, true, false, false},  // read-only, even with a user.ini (a root-owned install)
        {false, false, true, false},
        {false, false, false, false},
    };
    for (const Row& row : rows) {
        platform::FolderFacts facts;
        facts.programDir = "/opt/p/lib/murvex/";
        facts.dataDir = "/opt/p/share/murvex/";
        facts.programDirWritable = row.writable;
        facts.holdsUserIni = row.userIni;
        facts.holdsPortableMarker = row.marker;
        facts.configHome = "/home/u/.config/";
        facts.cacheHome = "/home/u/.cache/";
        platform::ProgramFolders folders = platform::ChooseProgramFolders(facts);
        // Prints the row's three inputs so a failing expectation names its row.
        const std::string where = ::testing::PrintToString(std::tuple(row.writable, row.userIni, row.marker));
        EXPECT_EQ(folders.portable, row.portable) << where;
        EXPECT_EQ(folders.program, "/opt/p/lib/murvex/") << where;
        EXPECT_EQ(folders.data, "/opt/p/share/murvex/") << where;  // read-only data never moves
        // Portable keeps settings and cache in the program folder; otherwise each is a murvex
        // folder below the given config or cache home.
        EXPECT_EQ(folders.settings, row.portable ? "/opt/p/lib/murvex/" : "/home/u/.config/murvex/") << where;
        EXPECT_EQ(folders.cache, row.portable ? "/opt/p/lib/murvex/" : "/home/u/.cache/murvex/") << where;
    }
}

// The one-argument constructor points every folder at the same path and marks the layout portable.
TEST(ChooseProgramFolders, OneFolderIsThePortableLayout) {
    platform::ProgramFolders folders("/p/");
    EXPECT_TRUE(folders.portable);
    for (const std::string& folder : {folders.program, folders.data, folders.settings, folders.cache}) {
        EXPECT_EQ(folder, "/p/");
    }
}

// XdgBaseDir takes the variable's value, or null when unset, then the home and the fallback below
// it; only an absolute value is used.
TEST(XdgBaseDirs, RelativeOrEmptyValuesAreIgnored) {
    struct Row {
        const char* value;
        const char* expected;
    } rows[] = {
        {nullptr, "/home/u/.cache"},   {"", "/home/u/.cache"},        {"cache", "/home/u/.cache"},
        {"./cache", "/home/u/.cache"}, {"~/cache", "/home/u/.cache"},  // no shell expands it: relative too
        {"/var/tmp/c", "/var/tmp/c"},
    };
    // Each rejected value falls back to home joined with .cache, without a trailing separator.
    for (const Row& row : rows) {
        EXPECT_EQ(platform::XdgBaseDir(row.value, "/home/u", ".cache"), fs::path(row.expected))
            << (row.value ? row.value : "(unset)");
    }
}

TEST(XdgBaseDirs, AHomeThatIsNotAbsoluteFallsBackToTheAccount) {
    // HOME is first relative, then unset; in both cases HomeDir must still give an absolute path
    // from some other source.
    ScopedEnv home("HOME", "relative/home");
    EXPECT_TRUE(platform::HomeDir().is_absolute()) << platform::HomeDir();
    // This guard is destroyed before the first, so the relative value comes back first and the
    // original value last.
    ScopedEnv noHome("HOME", std::nullopt);
    EXPECT_TRUE(platform::HomeDir().is_absolute()) << platform::HomeDir();
}

// The resolver on real folders and the real environment.
class LocateFolders : public ::testing::Test {
protected:
    // Gathers facts from the real temporary folder and environment, then uses the same chooser the
    // table test checks; the trailing separator matches the form the chooser returns.
    platform::ProgramFolders Locate() {
        return platform::ChooseProgramFolders(platform::GatherFolderFacts(program.path().string() + "/"));
    }
    // The expected XDG fallback below the fake home, with a trailing separator.
    std::string Home(const char* below) const { return (home.path() / below).string() + "/"; }

    TempDir program{"murvex-program"};
    TempDir home{"murvex-home"};
    TempDir xdg{"murvex-xdg"};
    // Declared after home because members are built in declaration order and this reads home's
    // path; it is destroyed first as well, while home still exists.
    ScopedEnv homeEnv{"HOME", home.path().string()};
};

TEST_F(LocateFolders, TableOfProgramFoldersAndEnvironments) {
    const std::string programDir = program.path().string() + "/";
    const std::string config = (xdg.path() / "config").string();
    const std::string cache = (xdg.path() / "cache").string();
    struct Row {
        const char* name;
        const char* file;  // put into the program folder, or null
        std::optional<std::string> configEnv, cacheEnv;
        std::string settings, cacheDir;
    } rows[] = {
        {"user.ini", "user.ini", config, cache, programDir, programDir},
        {"marker", "portable", config, cache, programDir, programDir},
        {"a folder called user.ini is no settings file", "user.ini/x", config, cache, config + "/murvex/",
         cache + "/murvex/"},
        {"XDG set", nullptr, config, cache, config + "/murvex/", cache + "/murvex/"},
        {"XDG unset", nullptr, std::nullopt, std::nullopt, Home(".config") + "murvex/",
         Home(".cache") + "murvex/"},
        {"XDG empty", nullptr, "", "", Home(".config") + "murvex/", Home(".cache") + "murvex/"},
        {"XDG relative", nullptr, "config", "rel/cache", Home(".config") + "murvex/",
         Home(".cache") + "murvex/"},
    };
    // All rows share one folder, so the previous row's user.ini and marker go first; remove_all
    // also clears the user.ini folder one row leaves.
    for (const Row& row : rows) {
        fs::remove_all(program.path() / "user.ini");
        fs::remove_all(program.path() / "portable");
        if (row.file) {
            // For the user.ini/x row this leaves user.ini a folder, which must not count as a
            // settings file.
            WriteFileBytes(program.path() / row.file, "");
        }
        // These guards end with the loop body, so each row starts from the environment the fixture
        // set.
        ScopedEnv configEnv("XDG_CONFIG_HOME", row.configEnv);
        ScopedEnv cacheEnv("XDG_CACHE_HOME", row.cacheEnv);
        platform::ProgramFolders folders = Locate();
        EXPECT_EQ(folders.settings, row.settings) << row.name;
        EXPECT_EQ(folders.cache, row.cacheDir) << row.name;
        EXPECT_EQ(folders.program, programDir) << row.name;
        // With no share/murvex beside the temporary folder, data falls back to the program folder.
        EXPECT_EQ(folders.data, programDir) << row.name;  // no installed data folder here
    }
}

// Checks the real write probe: user.ini is present, so only the read-only mode stops the folder
// from being portable.
TEST_F(LocateFolders, AReadOnlyProgramFolderIsNeverPortable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write into any folder";
    }
    WriteFileBytes(program.path() / "user.ini", "");
    ::chmod(program.path().c_str(), 0555);
    // Write permission is put back right after locating and before the checks, so the temporary
    // folder stays removable.
    platform::ProgramFolders folders = Locate();
    ::chmod(program.path().c_str(), 0755);
    EXPECT_FALSE(folders.portable);
    EXPECT_EQ(folders.settings, Home(".config") + "murvex/");
}

// For a program folder prefix/lib/murvex/, prefix/share/murvex/ is the data folder once it exists;
// before that, the program folder is.
TEST(DataDir, TheInstalledDataFolderWhenThereIsOneElseTheProgramFolder) {
    TempDir prefix{"murvex-prefix"};
    const std::string programDir = (prefix.path() / "lib/murvex").string() + "/";
    fs::create_directories(prefix.path() / "lib/murvex");
    EXPECT_EQ(platform::DataDirFor(programDir), programDir);
    fs::create_directories(prefix.path() / "share/murvex");
    EXPECT_EQ(platform::DataDirFor(programDir), (prefix.path() / "share/murvex").string() + "/");
}

class PrepareFolders : public ::testing::Test {
protected:
    // Starts from the one-folder layout and moves only settings and cache out, giving a user
    // layout with everything else in the program folder.
    platform::ProgramFolders UserFolders(const fs::path& config, const fs::path& cache) const {
        platform::ProgramFolders folders(program.dir());
        folders.portable = false;
        folders.settings = config.string() + "/murvex/";
        folders.cache = cache.string() + "/murvex/";
        return folders;
    }

    TempDir program{"murvex-program"};
    TempDir home{"murvex-home"};
};

TEST_F(PrepareFolders, MakesTheSettingsAndCacheFoldersOfTheUser) {
    platform::ProgramFolders folders = UserFolders(home.path() / ".config", home.path() / ".cache");
    // An empty list means every folder was made.
    EXPECT_TRUE(platform::PrepareUserFolders(folders).empty());
    EXPECT_TRUE(fs::is_directory(home.path() / ".config/murvex"));
    // The cache folder is given an xml subfolder as well.
    EXPECT_TRUE(fs::is_directory(home.path() / ".cache/murvex/xml"));
    EXPECT_TRUE(platform::PrepareUserFolders(folders).empty());  // again: already there
}

TEST_F(PrepareFolders, NamesEachFolderThatCannotBeMade) {
    // A file where a folder should be stops it even for the superuser.
    WriteFileBytes(home.path() / "blocked", "");
    platform::ProgramFolders folders = UserFolders(home.path() / "blocked", home.path() / ".cache");
    // Only the blocked settings folder is named; the cache is made as usual.
    EXPECT_EQ(platform::PrepareUserFolders(folders), std::vector<std::string>{folders.settings});
    folders = UserFolders(home.path() / "blocked", home.path() / "blocked");
    // With both blocked, each failure is named in settings-then-cache order, the cache entry
    // naming its xml subfolder.
    EXPECT_EQ(platform::PrepareUserFolders(folders),
              (std::vector<std::string>{folders.settings, folders.cache + "xml/"}));
}

TEST_F(PrepareFolders, APortableFolderIsLeftAsItIs) {
    // A portable layout is left as it is: nothing is created in the program folder.
    EXPECT_TRUE(platform::PrepareUserFolders(platform::ProgramFolders(program.dir())).empty());
    EXPECT_TRUE(fs::is_empty(program.path()));
}

}  // namespace
