/*
 * Tests the registrar functions against a registry store that MURVEX_REGISTRY_DIR places in a
 * fresh temporary folder for each test. Value and Class read the results back through the platform
 * registry API, so the tests check what was stored and not only the return codes. The tests cover
 * protocol registration, making and deleting key paths, splitting paths at backslashes, and
 * quoting the program for a desktop entry.
 */
#include "platform/registry.h"
#include "registrar/desktopentry.h"
#include "registrar/keypath.h"
#include "registrar/urlprotocol.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::RegKey;
using platform::RegResult;
using registrar::KeyPathParts;

const RegKey kRoot = RegKey::ClassesRoot();

class Registrar : public ::testing::Test {
protected:
    void SetUp() override { setenv("MURVEX_REGISTRY_DIR", m_store.path().c_str(), 1); }

    // Returns "type:data", so both the value type and the raw bytes, including any trailing NUL,
    // are compared; "<missing>" stands for an absent key or value.
    static std::string Value(std::string_view path, std::string_view name) {
        RegKey key;
        std::uint32_t type = 0;
        std::string data;
        if (platform::RegOpenKey(kRoot, path, key) != RegResult::Ok ||
            platform::RegQueryValue(key, name, type, data) != RegResult::Ok) {
            return "<missing>";
        }
        return std::to_string(type) + ":" + data;
    }
    static std::string Class(std::string_view path) {
        RegKey key;
        // "<missing>" survives only when the key cannot be opened; the result of the class query
        // is ignored.
        std::string keyClass = "<missing>";
        if (platform::RegOpenKey(kRoot, path, key) == RegResult::Ok) {
            platform::RegQueryKeyClass(key, keyClass);
        }
        return keyClass;
    }

    murvex::test::TempDir m_store{"murvex-registrar"};
};

TEST_F(Registrar, RegistersTheFourValuesOnce) {
    // The path holds GBK bytes and a space, to show that they are stored byte for byte.
    const std::string program = "/opt/\xCA\xD3 dir/murvex";
    ASSERT_EQ(registrar::RegisterUrlProtocol("vexa", program, 0), registrar::kRegistered);
    using namespace std::string_literals;
    // Each string value ends in a NUL, which the s literals keep; the name "" reads the key's
    // default value.
    EXPECT_EQ(Value("vexa", ""), "1:vexaProtocol\0"s);
    EXPECT_EQ(Value("vexa", "URL Protocol"), "1:" + program + "\0"s);
    EXPECT_EQ(Value("vexa\\DefaultIcon", ""), "1:" + program + ",0\0"s);
    EXPECT_EQ(Value("vexa\\shell\\open\\command", ""), "1:\"" + program + "\" \"%1\"\0"s);
    // Keys made along the paths have an empty class.
    EXPECT_EQ(Class("vexa\\shell\\open"), "");

    // Present already: answers 2 and changes nothing.
    EXPECT_EQ(registrar::RegisterUrlProtocol("vexa", "/other/murvex", 3), registrar::kAlreadyRegistered);
    EXPECT_EQ(Value("vexa\\DefaultIcon", ""), "1:" + program + ",0\0"s);

    EXPECT_EQ(registrar::RegisterUrlProtocol("", program, 0), registrar::kRegisterFailed);
    EXPECT_EQ(registrar::RegisterUrlProtocol("qov", "", 0), registrar::kRegisterFailed);
    // The failed call for "qov" left no key behind.
    EXPECT_FALSE(platform::CanOpenClassesRootKey("qov"));
}

TEST_F(Registrar, CreateKeyPathMakesEveryKeyAndHandsBackTheLast) {
    RegKey last;
    ASSERT_TRUE(registrar::CreateKeyPath(kRoot, "a\\b\\c", &last));
    EXPECT_EQ(last.Path(), "a\\b\\c");
    // A trailing backslash is accepted, and keys that already exist do not make the call fail.
    EXPECT_TRUE(registrar::CreateKeyPath(kRoot, "a\\b\\"));
    EXPECT_FALSE(registrar::CreateKeyPath(kRoot, ""));
    // A leading backslash is rejected, as is an empty path.
    EXPECT_FALSE(registrar::CreateKeyPath(kRoot, "\\a"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("a\\b\\c"));

    // A key that WriteStringValue has to make itself gets its own class.
    ASSERT_TRUE(registrar::WriteStringValue(kRoot, "w", "n", platform::kRegSz, std::string("v\0", 2)));
    // Keys made by CreateKeyPath have an empty class, unlike this one.
    EXPECT_EQ(Class("w"), "duDozuZed");
    EXPECT_EQ(Value("w", "n"), std::string("1:v\0", 4));
    EXPECT_FALSE(registrar::WriteStringValue(kRoot, "\\bad", "n", platform::kRegSz, "v"));
}

TEST_F(Registrar, DeleteKeyTreeRemovesEverythingBelow) {
    for (const char* path : {"vexa\\shell\\open\\command", "vexa\\foreign\\x", "vexa\\DefaultIcon"}) {
        ASSERT_TRUE(registrar::CreateKeyPath(kRoot, path));
    }
    ASSERT_TRUE(registrar::CreateKeyPath(kRoot, "vexakeep"));
    // "vexakeep" shares the text prefix but not a path component, so it must survive.
    EXPECT_TRUE(registrar::DeleteKeyTree(kRoot, "vexa"));
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("vexakeep"));
    // Missing keys and empty paths.
    EXPECT_FALSE(registrar::DeleteKeyTree(kRoot, "vexa"));
    EXPECT_FALSE(registrar::DeleteKeyTree(kRoot, ""));
    // A path of only a backslash counts as empty.
    EXPECT_FALSE(registrar::DeleteKeyTree(kRoot, "\\"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("vexakeep"));
}

TEST_F(Registrar, DeleteKeyTreeStopsAtASubKeyItCannotDelete) {
    for (const char* path : {"vexa\\a", "vexa\\stuck\\below", "vexa\\z"}) {
        ASSERT_TRUE(registrar::CreateKeyPath(kRoot, path));
    }
    RegKey vexa;
    ASSERT_EQ(platform::RegOpenKey(kRoot, "vexa", vexa), RegResult::Ok);
    // "stuck" is protected, so its deletion fails while its siblings and its child are still
    // removed.
    ASSERT_EQ(platform::RegProtectKey(vexa, "stuck", true), RegResult::Ok);
    // Returns (rather than trying "stuck" again forever) with false.
    EXPECT_FALSE(registrar::DeleteKeyTree(kRoot, "vexa"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("vexa\\stuck"));
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa\\stuck\\below"));
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa\\a"));
    // A protocol whose key could not be removed counts as registered.
    EXPECT_EQ(registrar::RegisterUrlProtocol("vexa", "/p/murvex", 0), registrar::kAlreadyRegistered);
}

TEST(SplitKeyPath, SplitsAtTheLastBackslash) {
    struct Case {
        std::string path;
        KeyPathParts parts;
    } cases[] = {
        {"vexa", {"", "vexa"}},
        {"vexa\\shell\\open\\", {"vexa\\shell", "open"}},
        {"vexa\\shell\\\\\\", {"vexa", "shell"}},
        {"\\vexa", {"", "vexa"}},
        {"", {"", ""}},
        {"\\\\", {"", ""}},
        {"a\\\xCA\x5C", {"a", "\xCA\x5C"}},  // the last 0x5C is a GBK trail byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registrar::SplitKeyPath(c.path), c.parts) << c.path;
    }
}

// The expected values show two levels of escaping: ", ` and $ get a backslash, every backslash is
// then doubled, % becomes %%, and a newline becomes the two characters backslash and n. For
// example, a\b becomes a\\\\b.
TEST(DesktopEntry, QuotesTheProgramSoTheDesktopPassesItOnUnchanged) {
    struct Case {
        std::string path, exec;
    } cases[] = {
        {"/opt/murvex/murvex", R"("/opt/murvex/murvex")"},
        {"/my dir/murvex", R"("/my dir/murvex")"},
        {"/a\"b`c$d/murvex", R"("/a\\"b\\`c\\$d/murvex")"},
        {"/a\\b/murvex", R"("/a\\\\b/murvex")"},
        {"/100%/murvex", R"("/100%%/murvex")"},
        {"/a\nb", R"("/a\nb")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registrar::QuoteExecArgument(c.path), c.exec) << c.path;
    }
    std::string text = registrar::DesktopEntryText("/my dir/murvex", "vexa");
    EXPECT_NE(text.find("\nExec=\"/my dir/murvex\" %u\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMimeType=x-scheme-handler/vexa;\n"), std::string::npos) << text;
    // rfind from position 0 checks that the text begins with the group header.
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
}

}  // namespace
