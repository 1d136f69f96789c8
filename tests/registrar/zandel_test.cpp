/*
 * Runs the zandel program as its own process against a temporary home and checks what it leaves in
 * the registry store and the desktop's handler files. SetUp points the registry directory, the XDG
 * data and config folders and HOME at that home before each test, so each run starts from an empty
 * store. Run starts the program and waits for its exit code, and Value reads one value back under
 * ClassesRoot as "type:data" text. The tests cover a first and a repeated registration, waiting on
 * the registrar run lock, a key that cannot be deleted, damaged or very deep store files, and the
 * desktop entry with its mime default.
 */
#include "childprocess.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/registrystore.h"
#include "platform/registrystoretree.h"
#include "registrar/runlock.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using murvex::test::ChildProcess;
using platform::RegKey;
using platform::RegResult;
using namespace std::string_literals;

// The program under test, taken from the build's program directory.
const std::string kZandel = std::string(MURVEX_PROGRAM_DIR) + "/zandel";
const RegKey kRoot = RegKey::ClassesRoot();

// zandel as its own process, with the registry store and the desktop folders of a
// temporary home.
class Zandel : public ::testing::Test {
protected:
    void SetUp() override {
        // The store the child writes and the store these checks read must be the same directory
        // below the temporary home.
        setenv("MURVEX_REGISTRY_DIR", (m_home.path() / "registry").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home.path() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home.path() / "config").c_str(), 1);
        setenv("HOME", m_home.path().c_str(), 1);
    }

    static std::optional<int> Run() {
        ChildProcess zandel({kZandel});
        // Gives std::nullopt if the program has not ended within 30 seconds, otherwise its exit
        // code.
        return zandel.Wait(std::chrono::seconds(30));
    }
    static std::string Value(std::string_view path, std::string_view name = "") {
        RegKey key;
        std::uint32_t type = 0;
        std::string data;
        if (platform::RegOpenKey(kRoot, path, key) != RegResult::Ok ||
            platform::RegQueryValue(key, name, type, data) != RegResult::Ok) {
            // Either a missing key or a missing value gives this marker, so a test cannot tell
            // which of the two was absent.
            return "<missing>";
        }
        // The data is compared with its trailing NUL, which is why the expected strings end in
        // "\0"s; a type 1 value "x" reads as "1:x\0".
        return std::to_string(type) + ":" + data;
    }

    murvex::test::TempDir m_home{"murvex-zandel"};
};

TEST_F(Zandel, RegistersTheMurvexBesideItAndRegistersAfreshEachRun) {
    // The expected path is canonical and converted with PathToGbk so that it compares equal to
    // what the registry values hold.
    const std::string program =
        platform::PathToGbk(std::filesystem::canonical(MURVEX_PROGRAM_DIR) / "murvex");
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Value("vexa"), "1:vexaProtocol\0"s);
    EXPECT_EQ(Value("vexa", "URL Protocol"), "1:" + program + "\0"s);
    EXPECT_EQ(Value("vexa\\DefaultIcon"), "1:" + program + ",0\0"s);
    EXPECT_EQ(Value("vexa\\shell\\open\\command"), "1:\"" + program + "\" \"%1\"\0"s);

    // Someone changed the registration and added keys of their own: all of it goes.
    RegKey key;
    // A foreign subkey, plus DefaultIcon overwritten with "old": the second run has to remove the
    // first and restore the second, so it rebuilds the whole vexa tree instead of merging into it.
    ASSERT_EQ(platform::RegCreateKey(kRoot, "vexa\\shell\\edit\\command", "", key), RegResult::Ok);
    ASSERT_EQ(platform::RegCreateKey(kRoot, "vexa\\DefaultIcon", "", key), RegResult::Ok);
    ASSERT_EQ(platform::RegSetValue(key, "", platform::kRegSz, "old"), RegResult::Ok);
    ASSERT_EQ(Run(), 0);
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa\\shell\\edit"));
    EXPECT_EQ(Value("vexa\\DefaultIcon"), "1:" + program + ",0\0"s);
}

TEST_F(Zandel, WaitsWhileAnotherRegistrationRuns) {
    RegKey key;
    ASSERT_EQ(platform::RegCreateKey(kRoot, "vexa\\foreign", "", key), RegResult::Ok);
    std::optional<ChildProcess> zandel;
    {
        // The test itself holds the run lock until this block ends; leaving the block destroys
        // `other` and releases it.
        platform::UniqueFd other = registrar::LockRegistrarRun();
        ASSERT_TRUE(other.IsValid());
        zandel.emplace(std::vector<std::string>{kZandel});
        // Still running after 500 ms, and the foreign key untouched, shows the program is blocked
        // on the lock rather than working.
        EXPECT_EQ(zandel->Wait(std::chrono::milliseconds(500)), std::nullopt);
        EXPECT_TRUE(platform::CanOpenClassesRootKey("vexa\\foreign"));
    }
    // With no timeout this waits for the program to finish once the lock is free.
    EXPECT_EQ(zandel->Wait(), 0);
    EXPECT_FALSE(platform::CanOpenClassesRootKey("vexa\\foreign"));
    EXPECT_EQ(Value("vexa"), "1:vexaProtocol\0"s);
}

TEST_F(Zandel, EndsAtOnceWithZeroWhenAKeyCannotBeDeleted) {
    RegKey key;
    ASSERT_EQ(platform::RegCreateKey(kRoot, "vexa\\stuck", "", key), RegResult::Ok);
    // A delete-protected key below vexa; the run must still exit with 0.
    ASSERT_EQ(platform::RegProtectKey(kRoot, "vexa\\stuck", true), RegResult::Ok);
    EXPECT_EQ(Run(), 0);
    // The old key stays, so the registration finds the scheme present and writes nothing.
    EXPECT_TRUE(platform::CanOpenClassesRootKey("vexa\\stuck"));
    EXPECT_EQ(Value("vexa\\DefaultIcon"), "<missing>");
}

// The keys below vexa, one line each with their values, walked without recursion.
std::string VexaTree(const std::filesystem::path& storeDir) {
    platform::RegNode root;
    // A store file that cannot be read gives "<unreadable>", so a broken store never compares
    // equal to a fresh tree.
    if (!platform::RegistryStore(storeDir).Read(root)) {
        return "<unreadable>";
    }
    const platform::RegNode* vexa = root.FindSubKey("vexa");
    if (vexa == nullptr) {
        return "<missing>";
    }
    std::string out;
    std::vector<std::pair<const platform::RegNode*, std::string>> stack{{vexa, "vexa"}};
    while (!stack.empty()) {
        auto [node, path] = stack.back();
        stack.pop_back();
        out += path + (node->deleteProtected ? " protected" : "") + "\n";
        for (const platform::RegValue& value : node->values)
            out += "  " + value.name + "=" + std::to_string(value.type) + ":" + value.data + "\n";
        // Children are pushed in reverse so they pop in stored order, giving the same pre-order
        // listing a recursive walk would: vexa, vexa\DefaultIcon, then vexa\shell and its keys.
        for (auto it = node->subKeys.rbegin(); it != node->subKeys.rend(); ++it)
            stack.emplace_back(&*it, path + "\\" + it->name);
    }
    return out;
}

std::string DeepStore(int depth) {
    // A version 2 store: the root at depth 0, "keep" at depth 1 with a default value "kept", and
    // vexa at depth 1.
    std::string text = "murvex registry 2\nkey 0\nkey 1 \"keep\"\nvalue \"\" 1 \"kept\"\nkey 1 \"vexa\"\n";
    // A chain of keys named k below vexa at depths 2 to depth+1, so DeepStore(2) adds k at depths
    // 2 and 3.
    for (int d = 2; d <= depth + 1; ++d) text += "key " + std::to_string(d) + " \"k\"\n";
    return text + "end\n";
}

TEST_F(Zandel, DamagedOrDeepStoresEndWithOnlyTheFreshRegistration) {
    const std::filesystem::path storeDir = m_home.path() / "registry";
    const std::filesystem::path storeFile = storeDir / "classes.reg";
    ASSERT_EQ(Run(), 0);
    const std::string fresh = VexaTree(storeDir);
    ASSERT_NE(fresh.find("shell\\open\\command"), std::string::npos) << fresh;
    // The whole fresh file, later cut in half for the short-file case.
    const std::string whole = murvex::test::ReadFileBytes(storeFile);

    // A version 1 store, where each key line lists the names along its path instead of a depth.
    const std::string v1 = "murvex registry 1\nkey \"keep\"\nvalue \"\" 1 \"kept\"\nkey \"vexa\"\n";
    struct Case {
        const char* what;
        std::string store;
        bool setAside;  // no store: moved away whole, the registration starts from nothing
    } cases[] = {
        {"a key named by a backslash", v1 + "key \"vexa\" \"%5C\"\nkey \"vexa\" \"%5C\" \"%5C\"\n", false},
        {"an empty name", v1 + "key \"vexa\" \"\"\nkey \"vexa\" \"\" \"x\"\n", false},
        {"names that look like a way back",
         v1 + "key \"vexa\" \"..\"\nkey \"vexa\" \"vexa\"\nkey \"vexa\" \"%5Cvexa%5C..%5C\"\n", false},
        {"a tree 20,000 keys deep", DeepStore(20000), false},
        {"a file cut short", whole.substr(0, whole.size() / 2), true},
        {"a file of 100 MB", "murvex registry 2\n" + std::string(100 * 1024 * 1024, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's set-aside file so the size check below reads only this
        // case's.
        std::filesystem::remove(storeDir / "classes.reg.damaged");
        murvex::test::WriteFileBytes(storeFile, c.store);
        ASSERT_EQ(Run(), 0);
        // Whatever odd keys the store held below vexa, only the fresh registration remains.
        EXPECT_EQ(VexaTree(storeDir), fresh);
        // What was not the protocol's stays; a damaged file is kept beside, byte for byte.
        EXPECT_EQ(platform::CanOpenClassesRootKey("keep"), !c.setAside);
        if (c.setAside) {
            EXPECT_EQ(std::filesystem::file_size(storeDir / "classes.reg.damaged"), c.store.size());
            if (c.store.size() < 1024 * 1024) {  // the large one: its size tells enough, reading it is slow
                EXPECT_EQ(murvex::test::ReadFileBytes(storeDir / "classes.reg.damaged"), c.store);
            }
        }
    }
}

TEST_F(Zandel, MakesMurvexTheDesktopsHandlerOfVexaLinks) {
    ASSERT_EQ(Run(), 0);
    std::string entry =
        murvex::test::ReadFileBytes(m_home.path() / "data" / "applications" / "murvex-vexa.desktop");
    std::string exec =
        "Exec=\"" + (std::filesystem::canonical(MURVEX_PROGRAM_DIR) / "murvex").string() + "\" %u\n";
    EXPECT_NE(entry.find(exec), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=x-scheme-handler/vexa;\n"), std::string::npos) << entry;
    // xdg-mime is installed by the setup script.
    std::string defaults = murvex::test::ReadFileBytes(m_home.path() / "config" / "mimeapps.list");
    EXPECT_NE(defaults.find("x-scheme-handler/vexa=murvex-vexa.desktop"), std::string::npos) << defaults;
}

}  // namespace
