/*
 * Tests the per-user runtime folder that holds instance markers, with $XDG_RUNTIME_DIR pointed at
 * a fresh temporary folder before each test. Marker creation reports whether a name is new. The
 * folder lookup falls back to a per-user folder under /tmp when the murvex folder found there is
 * not a directory owned by the user. Marker file names are built so that no name can lead out of
 * the folder.
 */
#include "platform/instance.h"
#include "platform/runtimedir.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;

class InstanceMarker : public ::testing::Test {
protected:
    // The variable is overwritten before every test, so a test that changes or unsets it cannot
    // affect the next one.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1); }
    fs::path Folder() const { return m_runtime.path() / "murvex"; }
    murvex::test::TempDir m_runtime{"murvex-instance"};
};

TEST_F(InstanceMarker, FirstCreatesLaterOnesFindIt) {
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::Created);
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::AlreadyExisted);
    EXPECT_EQ(platform::CreateInstanceMarker("OTHER"), platform::MarkerState::Created);
    // Masking with perms::all drops the set-uid, set-gid and sticky bits, so the check is for
    // exactly 0700 on the folder the markers went into.
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(InstanceMarker, PassesOverAFolderItCannotTrust) {
    const fs::path fallback = fs::path("/tmp") / ("murvex-" + std::to_string(::geteuid()));
    murvex::test::TempDir elsewhere;
    // Not a folder; a link planted to lead elsewhere; another user's folder.
    auto notAFolder = [&] { murvex::test::WriteFileBytes(Folder(), "x"); };
    auto link = [&] { fs::create_directory_symlink(elsewhere.path(), Folder()); };
    auto foreign = [&] {
        fs::create_directory(Folder());
        ASSERT_EQ(::chown(Folder().c_str(), 65534, 65534), 0);
    };
    std::vector<std::function<void()>> plants = {notAFolder, link};
    // Only root can hand a folder to another owner, so the foreign-folder case is added only when
    // the test runs as root.
    if (::geteuid() == 0) {
        plants.push_back(foreign);
    }
    for (std::size_t i = 0; i < plants.size(); ++i) {
        // Each plant is removed before the next one, so every case starts without a murvex folder;
        // the index is printed to tell failures apart.
        plants[i]();
        EXPECT_EQ(platform::UserRuntimeDir(), fallback) << i;
        fs::remove(Folder());
    }
    // Nothing was put where the link led.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    // Without $XDG_RUNTIME_DIR, and with a relative one, the fallback is used too.
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(platform::UserRuntimeDir(), fallback);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::UserRuntimeDir(), fallback);
}

TEST_F(InstanceMarker, TightensAnOpenFolderOfOurOwn) {
    fs::create_directory(Folder());
    fs::permissions(Folder(), fs::perms::all);
    // A folder that is ours but open to everyone is reused once its mode is cut back, instead of
    // being passed over.
    EXPECT_EQ(platform::CreateInstanceMarker("DASKO"), platform::MarkerState::Created);
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(RuntimeFileName, KeepsNamesInsideTheFolder) {
    struct Case {
        std::string name, file;
    } cases[] = {
        {"DASKO", "DASKO.lock"}, {"../x", ".._x.lock"}, {"a/b\\c", "a_b_c.lock"},
        {"\xCA\xD3", "__.lock"}, {"", "_.lock"},        {"..", "_...lock"},
    };
    for (const auto& c : cases) {
        // Traced: in "a/b\c" both separators become underscores, an empty name becomes "_", and
        // ".." gets a leading underscore, giving "_.." before the suffix.
        EXPECT_EQ(platform::RuntimeFileName(c.name, ".lock"), c.file) << c.name;
    }
}

}  // namespace
