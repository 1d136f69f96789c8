#include "platform/instance.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtimedir.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

class InstanceMarker : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1); }
    fs::path Folder() const { return m_runtime.path() / "murvex"; }
    murvex::test::TempDir m_runtime{"murvex-instance"};
};

TEST_F(InstanceMarker, FirstCreatesLaterOnesFindIt) {
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::Created);
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::AlreadyExisted);
    EXPECT_EQ(platform::CreateInstanceMarker("OTHER"), platform::MarkerState::Created);
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(InstanceMarker, FailsWhereTheFolderCannotBeTrusted) {
    // Not a folder.
    murvex::test::WriteFileBytes(Folder(), "x");
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::Failed);
    fs::remove(Folder());
    // A link planted to lead elsewhere.
    murvex::test::TempDir elsewhere;
    fs::create_directory_symlink(elsewhere.path(), Folder());
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::Failed);
    fs::remove(Folder());
    if (::geteuid() == 0) {
        // Another user's folder.
        fs::create_directory(Folder());
        ASSERT_EQ(::chown(Folder().c_str(), 65534, 65534), 0);
        EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::Failed);
    }
}

TEST_F(InstanceMarker, TightensAnOpenFolderOfOurOwn) {
    fs::create_directory(Folder());
    fs::permissions(Folder(), fs::perms::all);
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::Created);
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(RuntimeFileName, KeepsNamesInsideTheFolder) {
    struct Case {
        std::string name, file;
    } cases[] = {
        {"DASKO", "DASKO.lock"},
        {"../x", ".._x.lock"},
        {"a/b\\c", "a_b_c.lock"},
        {"\xCA\xD3", "__.lock"},
        {"", "_.lock"},
        {"..", "_...lock"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::RuntimeFileName(c.name, ".lock"), c.file) << c.name;
    }
}

}  // namespace
