/*
 * Tests the file-backed registry emulation: keys under a classes root, with classes, typed values
 * and a mark that refuses deletion, all kept in a store file in the folder named by
 * $MURVEX_REGISTRY_DIR. Each fixture test points that variable at a fresh temporary folder, so
 * every test starts from an empty store. The handle calls for create, open, set, query, enumerate
 * and delete are checked first. Then come damaged-store handling, batching and concurrent writers.
 * Last are the free functions that split paths, parse and format the two store-file versions, and
 * locate the store.
 */
#include "platform/registry.h"
#include "platform/registrystoreformat.h"
#include "platform/registrystoretree.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::RegKey;
using platform::RegResult;
namespace fs = std::filesystem;

class Registry : public ::testing::Test {
protected:
    void SetUp() override { setenv("MURVEX_REGISTRY_DIR", m_store.path().c_str(), 1); }

    // Creates under the classes root with an empty class; a failure is only an EXPECT, so the test
    // goes on with the returned key and fails later where that key is used.
    RegKey Create(std::string_view path, bool* created = nullptr) {
        RegKey key;
        EXPECT_EQ(platform::RegCreateKey(RegKey::ClassesRoot(), path, "", key, created), RegResult::Ok)
            << path;
        return key;
    }
    fs::path StoreFile() const { return m_store.path() / "classes.reg"; }

    murvex::test::TempDir m_store{"murvex-registry"};
};

TEST_F(Registry, CreateTellsWhetherTheKeyIsNewAndOpenFindsIt) {
    RegKey key;
    EXPECT_EQ(platform::RegOpenKey(RegKey::ClassesRoot(), "vexa", key), RegResult::NotFound);
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa"));
    bool created = false;
    RegKey made;
    ASSERT_EQ(platform::RegCreateKey(RegKey::ClassesRoot(), "vexa\\shell\\open\\", "cls", made, &created),
              RegResult::Ok);
    EXPECT_TRUE(created);
    // The trailing backslash adds no empty name: the key's path comes back without it.
    EXPECT_EQ(made.Path(), "vexa\\shell\\open");
    // Creating an existing key again succeeds but reports created as false.
    Create("vexa\\shell\\open", &created);
    EXPECT_FALSE(created);

    // Names ignore the case of ASCII letters; keys made on the way get the class too.
    ASSERT_EQ(platform::RegOpenKey(RegKey::ClassesRoot(), "VEXA\\Shell", key), RegResult::Ok);
    std::string keyClass;
    // vexa\shell was only made on the way to vexa\shell\open, yet it carries the class given to
    // that call.
    EXPECT_EQ(platform::RegQueryKeyClass(key, keyClass), RegResult::Ok);
    EXPECT_EQ(keyClass, "cls");
    EXPECT_TRUE(platform::CanOpenClassesRootKey("vexa"));
    EXPECT_FALSE(platform::CanOpenClassesRootKey("qov"));

    // A key opened below an open key.
    RegKey open;
    EXPECT_EQ(platform::RegOpenKey(key, "open", open), RegResult::Ok);
    platform::RegCloseKey(key);
    EXPECT_FALSE(key.IsOpen());
    // After closing, the handle reports not open, and using it as a parent is an argument error.
    EXPECT_EQ(platform::RegOpenKey(key, "open", open), RegResult::InvalidArgument);
}

TEST_F(Registry, ValuesKeepTheirTypeAndBytes) {
    RegKey key = Create("vexa");
    struct Case {
        std::string name;
        std::uint32_t type;
        std::string data;
    } cases[] = {
        {"", platform::kRegSz, std::string("vexaProtocol\0", 13)},
        {"URL Protocol", platform::kRegSz, std::string("/a b/\xCA\xD3\x95\x5C\"%1\"\0", 14)},
        {"\xCA\xD3 name", platform::kRegBinary, std::string("\0\x01\n\r\"%25\xFF", 9)},
        {"empty", platform::kRegExpandSz, ""},
    };
    // The cases test byte handling: a terminating NUL kept in the data, quotes and a percent sign
    // that the store escapes, bytes above 0x7F in a value name, and empty data.
    for (const Case& c : cases) {
        ASSERT_EQ(platform::RegSetValue(key, c.name, c.type, c.data), RegResult::Ok) << c.name;
    }
    for (const Case& c : cases) {
        // The outputs are filled with wrong values first, so a query that left them untouched
        // would fail.
        std::uint32_t type = 99;
        std::string data = "stale";
        ASSERT_EQ(platform::RegQueryValue(key, c.name, type, data), RegResult::Ok) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    // Setting again replaces type and data of the same value, whatever the case of its name.
    ASSERT_EQ(platform::RegSetValue(key, "url protocol", platform::kRegDword, std::string("\x01\0\0\0", 4)),
              RegResult::Ok);
    std::uint32_t type = 0;
    std::string data;
    ASSERT_EQ(platform::RegQueryValue(key, "URL Protocol", type, data), RegResult::Ok);
    EXPECT_EQ(type, platform::kRegDword);
    EXPECT_EQ(data, std::string("\x01\0\0\0", 4));
    EXPECT_EQ(platform::RegQueryValue(key, "missing", type, data), RegResult::NotFound);
}

TEST_F(Registry, EnumeratesSubKeysByName) {
    for (const char* name : {"root\\b", "root\\A", "root\\c\\deeper"}) {
        // root and root\c are made on the way; root is created last, which only opens it because
        // it already exists.
        Create(name);
    }
    RegKey root = Create("root");
    std::uint32_t count = 0;
    ASSERT_EQ(platform::RegQuerySubKeyCount(root, count), RegResult::Ok);
    // Only the three direct children count; deeper, below c, does not.
    EXPECT_EQ(count, 3u);
    std::vector<std::string> names;
    std::string name;
    // Enumeration stops at the first index that does not return Ok; index 3 is one past the last
    // child.
    for (std::uint32_t i = 0; platform::RegEnumSubKey(root, i, name) == RegResult::Ok; ++i) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(platform::RegEnumSubKey(root, 3, name), RegResult::NoMoreItems);
}

TEST_F(Registry, DeleteRemovesOnlyALeafItIsAllowedTo) {
    RegKey command = Create("vexa\\shell\\open\\command");
    Create("vexa\\stuck");
    RegKey vexa = Create("vexa");
    // stuck is marked as refusing deletion through a handle to its parent.
    ASSERT_EQ(platform::RegProtectKey(vexa, "stuck", true), RegResult::Ok);

    struct Case {
        const char* path;
        RegResult result;
    } cases[] = {
        {"vexa\\shell", RegResult::AccessDenied},  // still has a sub-key
        {"vexa\\stuck", RegResult::AccessDenied},  // refuses deletion
        {"vexa\\none", RegResult::NotFound},
        {"none\\none", RegResult::NotFound},
        {"", RegResult::InvalidArgument},
        {"\\vexa", RegResult::InvalidArgument},
        {"vexa\\shell\\open\\command", RegResult::Ok},
    };
    for (const Case& c : cases) {
        // Paths are relative to the classes root and the cases run in order, so command is deleted
        // only in the last one, after shell was refused while open still lay below it.
        EXPECT_EQ(platform::RegDeleteKey(RegKey::ClassesRoot(), c.path), c.result) << c.path;
    }
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa\\shell\\open\\command"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("vexa\\stuck"));
    // A handle to a deleted key finds nothing.
    EXPECT_EQ(platform::RegSetValue(command, "", platform::kRegSz, "x"), RegResult::NotFound);
    // The mark survives in the store and can be lifted.
    ASSERT_EQ(platform::RegProtectKey(vexa, "stuck", false), RegResult::Ok);
    // Once unmarked, stuck is a leaf and can be deleted by a path relative to vexa.
    EXPECT_EQ(platform::RegDeleteKey(vexa, "stuck"), RegResult::Ok);
}

TEST_F(Registry, AnUnreadableStoreIsNeverOverwritten) {
    const std::string garbage = "not a store\n";
    murvex::test::WriteFileBytes(StoreFile(), garbage);
    RegKey key;
    // Both the open and the create fail on the unparsable store, and neither rewrites it.
    EXPECT_EQ(platform::RegOpenKey(RegKey::ClassesRoot(), "", key), RegResult::StoreFailed);
    EXPECT_EQ(platform::RegCreateKey(RegKey::ClassesRoot(), "vexa", "", key), RegResult::StoreFailed);
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa"));
    EXPECT_EQ(murvex::test::ReadFileBytes(StoreFile()), garbage);
}

TEST_F(Registry, DeleteTreeTakesNamesAsDataAndStopsAtAKeyThatRefuses) {
    // Keys whose names hold a backslash or nothing: only a store file can carry them.
    murvex::test::WriteFileBytes(StoreFile(),
                                 "murvex registry 1\nkey \"vexa\"\nkey \"vexa\" \"%5C\"\n"
                                 "key \"vexa\" \"%5C\" \"\"\nkey \"vexa\" \"a%5Cb\"\nkey \"vexakeep\"\n");
    // Names that hold a backslash or nothing go with the tree, while vexakeep, which only shares
    // the first letters, stays.
    EXPECT_EQ(platform::RegDeleteTree(RegKey::ClassesRoot(), "vexa"), RegResult::Ok);
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("vexakeep"));
    EXPECT_EQ(platform::RegDeleteTree(RegKey::ClassesRoot(), "vexa"), RegResult::NotFound);
    EXPECT_EQ(platform::RegDeleteTree(RegKey::ClassesRoot(), ""), RegResult::InvalidArgument);

    for (const char* path : {"t\\a\\x", "t\\m\\below", "t\\z"}) Create(path);
    ASSERT_EQ(platform::RegProtectKey(RegKey::ClassesRoot(), "t\\m", true), RegResult::Ok);
    EXPECT_EQ(platform::RegDeleteTree(RegKey::ClassesRoot(), "t"), RegResult::AccessDenied);
    // Deleted up to the key that refused, which keeps nothing below it; the rest stays.
    EXPECT_FALSE(platform::CanOpenClassesRootKey("t\\a"));
    EXPECT_FALSE(platform::CanOpenClassesRootKey("t\\m\\below"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("t\\m"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("t\\z"));
}

TEST_F(Registry, ADeepTreeIsStoredReadAndDeletedWhole) {
    std::string path = "deep";
    // 20000 levels of two bytes each after "deep" give a path of 40004 bytes.
    for (int i = 0; i < 20000; ++i) path += "\\k";
    Create(path);
    EXPECT_TRUE(platform::CanOpenClassesRootKey(path));
    // Writing each key with its whole path would need about 20000 × 20000 bytes in all; the bound
    // of 320000 bytes allows at most 16 per key.
    EXPECT_LT(fs::file_size(StoreFile()), 20000u * 16);  // a line per key, not a path per key
    EXPECT_EQ(platform::RegDeleteTree(RegKey::ClassesRoot(), "deep"), RegResult::Ok);
    std::uint32_t count = 1;
    // count is preset to 1, so the check for 0 shows that the call wrote it.
    ASSERT_EQ(platform::RegQuerySubKeyCount(RegKey::ClassesRoot(), count), RegResult::Ok);
    EXPECT_EQ(count, 0u);
}

TEST_F(Registry, ABatchReadsOnceAndWritesOnceAtTheEnd) {
    Create("before");
    // The store is captured after the first write, so any write during the batch would change
    // these bytes.
    const std::string stored = murvex::test::ReadFileBytes(StoreFile());
    RegResult result = platform::RegRunBatch([&] {
        for (const char* path : {"a\\b", "c", "before\\d"}) {
            RegKey key = Create(path);
            EXPECT_EQ(platform::RegSetValue(key, "", platform::kRegSz, path), RegResult::Ok);
        }
        EXPECT_EQ(platform::RegDeleteTree(RegKey::ClassesRoot(), "a"), RegResult::Ok);
        EXPECT_TRUE(platform::CanOpenClassesRootKey("before\\d"));  // seen inside the batch
        EXPECT_EQ(murvex::test::ReadFileBytes(StoreFile()), stored);  // not yet written
    });
    EXPECT_EQ(result, RegResult::Ok);
    // a, created and deleted inside the batch, is gone afterwards while the other keys remain.
    EXPECT_FALSE(platform::CanOpenClassesRootKey("a"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("c"));
    EXPECT_TRUE(platform::CanOpenClassesRootKey("before\\d"));
}

TEST_F(Registry, ABatchSetsADamagedStoreAsideOnlyWhenToldTo) {
    const std::string cut = "murvex registry 2\nkey 0\nkey 1 \"vexa\"\n";  // no end line
    murvex::test::WriteFileBytes(StoreFile(), cut);
    RegResult created = RegResult::Ok;
    // With no policy given, the damaged store makes the whole batch fail and the file stays
    // untouched.
    EXPECT_EQ(platform::RegRunBatch([&] {
                  RegKey key;
                  created = platform::RegCreateKey(RegKey::ClassesRoot(), "x", "", key);
              }),
              RegResult::StoreFailed);
    EXPECT_EQ(created, RegResult::StoreFailed);  // the call ran on its own, and failed
    EXPECT_EQ(murvex::test::ReadFileBytes(StoreFile()), cut);

    EXPECT_EQ(platform::RegRunBatch([&] { Create("x"); }, platform::DamagedStorePolicy::SetAside),
              RegResult::Ok);
    EXPECT_TRUE(platform::CanOpenClassesRootKey("x"));
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa"));
    // With SetAside the bad file is kept beside the store with a .damaged suffix and the batch
    // starts from an empty tree, so vexa from the old file is gone.
    EXPECT_EQ(murvex::test::ReadFileBytes(m_store.path() / "classes.reg.damaged"), cut);
}

TEST_F(Registry, ConcurrentWritersLoseNothing) {
    constexpr int kWriters = 4;
    constexpr int kKeysEach = 15;
    // writing tells the reader when to stop and unreadable counts failed reads; both are atomic
    // because several threads touch them.
    std::atomic<bool> writing{true};
    std::atomic<int> unreadable{0};
    std::thread reader([&] {
        // Every read sees a whole store: never a half-written file.
        while (writing) {
            std::uint32_t count = 0;
            if (platform::RegQuerySubKeyCount(RegKey::ClassesRoot(), count) != RegResult::Ok) {
                ++unreadable;
            }
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            for (int k = 0; k < kKeysEach; ++k) {
                RegKey key;
                std::string name = "w" + std::to_string(w) + "k" + std::to_string(k);
                // A failed create is skipped here; the count and the lookups below are what catch
                // a lost key.
                if (platform::RegCreateKey(RegKey::ClassesRoot(), name, "", key) == RegResult::Ok) {
                    platform::RegSetValue(key, "", platform::kRegSz, name);
                }
            }
        });
    }
    for (std::thread& t : writers) {
        t.join();
    }
    writing = false;
    reader.join();
    EXPECT_EQ(unreadable, 0);
    std::uint32_t count = 0;
    ASSERT_EQ(platform::RegQuerySubKeyCount(RegKey::ClassesRoot(), count), RegResult::Ok);
    // 4 writers with 15 keys each must leave exactly 60 top-level keys, so no writer's save
    // replaced another's.
    EXPECT_EQ(count, static_cast<std::uint32_t>(kWriters * kKeysEach));
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kKeysEach; ++k) {
            std::string name = "w" + std::to_string(w) + "k" + std::to_string(k);
            RegKey key;
            std::uint32_t type = 0;
            std::string data;
            ASSERT_EQ(platform::RegOpenKey(RegKey::ClassesRoot(), name, key), RegResult::Ok) << name;
            EXPECT_EQ(platform::RegQueryValue(key, "", type, data), RegResult::Ok) << name;
            EXPECT_EQ(data, name);
        }
    }
    // No temporary file is left beside the store once all writers have finished.
    EXPECT_FALSE(fs::exists(StoreFile().string() + ".tmp"));
}

TEST(RegistryPaths, SplitsLikeTheRegistry) {
    using Names = std::vector<std::string>;
    struct Case {
        std::string path;
        std::optional<Names> names;
    } cases[] = {
        {"", Names{}},
        {"vexa", Names{"vexa"}},
        {"vexa\\shell\\open\\command\\", Names{"vexa", "shell", "open", "command"}},
        {"vexa\\\\\\", Names{"vexa"}},
        {"\xCA\x5C\\b", Names{"\xCA\x5C", "b"}},  // a GBK trail byte 0x5C is no separator
        {"\\vexa", std::nullopt},
        {"a\\\\b", std::nullopt},
        {"\\", std::nullopt},
        {std::string(256, 'k'), std::nullopt},
        {std::string(255, 'k'), Names{std::string(255, 'k')}},
    };
    for (const Case& c : cases) {
        // Traced: trailing separators are dropped however many there are and an empty path gives
        // no names, while a leading separator, an empty name between separators or a name over 255
        // bytes makes the whole path invalid.
        EXPECT_EQ(platform::SplitRegPath(c.path), c.names) << c.path;
    }
    // Case folding leaves GBK trail bytes alone: 0xCA 0x41 and 0xCA 0x61 are two characters.
    EXPECT_TRUE(platform::RegNamesEqual("Vexa", "vEXA"));
    EXPECT_FALSE(platform::RegNamesEqual("\xCA\x41", "\xCA\x61"));
}

TEST(RegistryStoreFormat, RefusesWhatItDidNotWrite) {
    const char* texts[] = {
        "",
        "murvex registry 2\n",
        "murvex registry 1\nvalue \"a\" 1 \"x\"\n",             // a value before any key
        "murvex registry 1\nkey \"a\"\nvalue \"a\" x \"x\"\n",  // type not a number
        "murvex registry 1\nkey \"a\"\nvalue \"a\" 1 \"%G0\"\n",
        "murvex registry 1\nkey \"a\nclass \"\"\n",
        "murvex registry 1\nkey \"a\"\nsomething\n",
        "murvex registry 1\nkey \"a\" extra\n",
    };
    for (const char* text : texts) {
        // Each text is refused whole: an empty text, a version 2 header with no key or end lines,
        // a value before any key, a type that is not a number, a bad percent escape, an unclosed
        // quote, an unknown line and extra text after a key.
        EXPECT_EQ(platform::ParseRegStore(text), std::nullopt) << text;
    }
    // A version 1 header alone is a valid, empty store.
    ASSERT_TRUE(platform::ParseRegStore("murvex registry 1\n").has_value());
    const char* cut[] = {
        "murvex registry 1\nkey \"a\"",                       // no line end
        "murvex registry 2\nkey 0\nkey 1 \"a\"\n",              // no end line
        "murvex registry 2\nkey 0\nkey 2 \"a\"\nend\n",         // no parent one level up
        "murvex registry 2\nkey 0\nend\nkey 1 \"a\"\nend\n",   // something after the end
    };
    for (const char* text : cut) {
        // Version 2 keys carry their depth, so a key more than one level below the key before it
        // has no parent; the file must also end with an end line and have nothing after it.
        EXPECT_EQ(platform::ParseRegStore(text), std::nullopt) << text;
    }
}

TEST(RegistryStoreFormat, WritesWhatItReadsBack) {
    const std::string text =
        "murvex registry 2\nkey 0\nkey 1 \"a\"\nclass \"c\"\nprotected\nvalue \"\" 1 \"x%00\"\n"
        "key 2 \"\\\"\nkey 3 \"\"\nkey 2 \"b\"\nkey 1 \"Z\"\nvalue \"%CA%D3\" 3 \"%25%22\"\nend\n";
    std::optional<platform::RegNode> root = platform::ParseRegStore(text);
    ASSERT_TRUE(root.has_value());
    // Formatting the parsed tree gives the same bytes back.
    EXPECT_EQ(platform::FormatRegStore(*root), text);
    ASSERT_EQ(root->subKeys.size(), 2u);
    // In version 2 a key line holds just its own name, so a backslash is written bare; version 1
    // escapes it as %5C inside a path, as the old text below shows.
    EXPECT_EQ(root->subKeys[0].subKeys[0].name, "\\");
    // The first version, with whole paths, reads into the same tree.
    std::optional<platform::RegNode> old = platform::ParseRegStore(
        "murvex registry 1\nkey\nkey \"a\"\nclass \"c\"\nprotected\nvalue \"\" 1 \"x%00\"\n"
        "key \"a\" \"%5C\"\nkey \"a\" \"%5C\" \"\"\nkey \"a\" \"b\"\nkey \"Z\"\n"
        "value \"%CA%D3\" 3 \"%25%22\"\n");
    ASSERT_TRUE(old.has_value());
    // The old file's paths are rebuilt into the same nesting, and the tree is written back as
    // version 2.
    EXPECT_EQ(platform::FormatRegStore(*old), text);
}

TEST(RegistryLocation, FollowsTheEnvironment) {
    struct Case {
        const char* registry;
        const char* config;
        const char* expected;
    } cases[] = {
        {"/r", "/c", "/r"},
        {"", "/c", "/c/murvex/registry"},
        {nullptr, "/c", "/c/murvex/registry"},
        {nullptr, nullptr, "/h/.config/murvex/registry"},
    };
    std::string savedRegistry = std::getenv("MURVEX_REGISTRY_DIR") ? std::getenv("MURVEX_REGISTRY_DIR") : "";
    std::string savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/h", 1);
    for (const Case& c : cases) {
        c.registry ? setenv("MURVEX_REGISTRY_DIR", c.registry, 1) : unsetenv("MURVEX_REGISTRY_DIR");
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        // Traced: a non-empty $MURVEX_REGISTRY_DIR is used as it is; an empty one counts as unset,
        // so the config home is used; with neither set, .config under HOME is used.
        EXPECT_EQ(platform::RegistryDir(), fs::path(c.expected)) << c.expected;
    }
    setenv("MURVEX_REGISTRY_DIR", savedRegistry.c_str(), 1);
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
