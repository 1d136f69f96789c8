// scripts/run as a user without a display meets it: a private Xvfb, the simulator as the
// sites, a search and a play handed to the running program, two screenshots.
#include "commandrun.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using murvex::test::CommandResult;
using murvex::test::ReadFileBytes;
using murvex::test::RunCommand;
using murvex::test::TempDir;

const std::string kRunScript = std::string(MURVEX_SOURCE_DIR) + "/scripts/run";

struct ImageFacts {
    std::string format;
    int width = 0;
    int height = 0;
    long colours = 0;
};

ImageFacts Identify(const fs::path& image) {
    CommandResult identify = RunCommand({"identify", "-format", "%m %w %h %k", image.string()});
    ImageFacts facts;
    std::istringstream(identify.output) >> facts.format >> facts.width >> facts.height >> facts.colours;
    return facts;
}

long DifferentPixels(const fs::path& a, const fs::path& b) {
    CommandResult compare = RunCommand({"compare", "-metric", "AE", a.string(), b.string(), "null:"});
    return compare.status == 2 ? -1 : std::stol("0" + compare.output.substr(0, compare.output.find(' ')));
}

// The processes whose environment holds entry, e.g. the demo's registry folder, which
// everything that scripts/run starts inherits.
std::vector<std::string> ProcessesWithEnvironment(const std::string& entry) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
        std::string environment = ReadFileBytes(process.path() / "environ");
        std::string needle = std::string(1, '\0') + entry + '\0';
        if (("\0" + environment).find(needle) != std::string::npos) {
            found.push_back(process.path().filename().string() + " " + ReadFileBytes(process.path() / "comm"));
        }
    }
    return found;
}

TEST(Demo, HeadlessRunSearchesPlaysAndLeavesTwoScreenshotsOfTheScreen) {
    TempDir out{"murvex-demo"};
    // As in a session started without a locale: the links' Chinese text must still arrive.
    setenv("LC_ALL", "C", 1);
    CommandResult run = RunCommand({"bash", kRunScript, "--no-build", "--headless", "--out", out.path().string(),
                                    "--build", MURVEX_BINARY_DIR});
    unsetenv("LC_ALL");

    // Nothing the demo started outlives it (browser processes may take a moment to go).
    const std::string registry = "MURVEX_REGISTRY_DIR=" + (out.path() / "desktop/registry").string();
    std::vector<std::string> left = ProcessesWithEnvironment(registry);
    for (int i = 0; i < 50 && !left.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        left = ProcessesWithEnvironment(registry);
    }
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* name : {"search.png", "player.png"}) {
        fs::path shot = out.path() / name;
        EXPECT_NE(run.output.find(shot.string() + "\n"), std::string::npos) << run.output;
        ImageFacts facts = Identify(shot);
        EXPECT_EQ(facts.format, "PNG") << name;
        EXPECT_EQ(facts.width, 1024) << name;
        EXPECT_EQ(facts.height, 640) << name;
        // A blank or black screen has a handful of colours; the window with text has hundreds.
        EXPECT_GT(facts.colours, 50) << name;
    }
    // The player tab replaced the notice page: a large part of the screen changed.
    EXPECT_GT(DifferentPixels(out.path() / "search.png", out.path() / "player.png"), 20000);

    // The hand-off search ran on every site and finished.
    std::string results = ReadFileBytes(out.path() / "program/xml/全部/专辑/功夫1.xml");
    EXPECT_NE(results.find("complete=\"1\""), std::string::npos) << results;
    // The registrar that murvex starts registered the demo's program in the demo's own desktop folders.
    std::string entry = ReadFileBytes(out.path() / "desktop/data/applications/murvex-vexa.desktop");
    EXPECT_NE(entry.find("Exec=\"" + (out.path() / "program/murvex").string() + "\" %u"), std::string::npos)
        << entry;
}

TEST(Demo, StopsWithAClearMessageOnBadInvocations) {
    TempDir out{"murvex-demo"};
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string message;
    } cases[] = {
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--no-build", "--build", (out.path() / "nothing").string()}, 1, "nothing/program/murvex is missing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{"bash", kRunScript, "--out", out.path().string()};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        CommandResult run = RunCommand(argv);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
