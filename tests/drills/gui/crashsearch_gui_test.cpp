// The real program killed in the middle of a search over all sites that came in through the
// hand-off: the keyword history and the settings must survive whole, nothing left behind
// may break the next start, and the next start must run the same search to its end.
#include "support/murvexprocess.h"

#include "drillsim.h"
#include "nav/programfolders.h"
#include "nav/resultfile.h"
#include "nav/searchhistory.h"
#include "nav/searchsettings.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/sitesim.h"
#include "xml/markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <signal.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;

const std::string kKeyword = "\xB9\xA6\xB7\xF2";  // 功夫
const std::string kKeywordUtf8 = "\xE5\x8A\x9F\xE5\xA4\xAB";  // 功夫, as a link on the command line carries it
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";
const std::string kHeldHost = "so.56.com";
const std::string kHeldTarget = "/index?type=album&key=%B9%A6%B7%F2&startat=0";

bool Eventually(const std::function<bool()>& check, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

class CrashDrill : public murvex::test::MurvexProcessTest {
protected:
    void SetUp() override {
        MurvexProcessTest::SetUp();
        const std::string ini = UserIniPath(program.dir());
        platform::WriteProfileText("Search", "keyword", "old", ini);
        platform::WriteProfileText("Search", "source", kSourceAll, ini);
        platform::WriteProfileText("Search", "type", kTypeAlbums, ini);
        platform::WriteProfileText("Proxy", "value", sim.proxy(), ini);
        platform::WriteProfileText("Proxy", "proxy", "true", ini);
        murvex::test::WriteFileBytes(platform::NativePath(SearchHistoryPath(program.dir())),
                                     kDeclaration + "<root>\r\n<keyword value=\"old\"/>\r\n</root>\r\n");
    }
    // A second start hands the link over and ends.
    bool SearchThroughHandoff() { return WaitForExit(Start({"vexa://search/" + kKeywordUtf8}), 20).has_value(); }
    bool Requested(const std::string& host, const std::string& target) {
        const auto lines = sim.RequestLines();
        return std::find(lines.begin(), lines.end(), "GET http://" + host + target + " HTTP/1.1") != lines.end();
    }

    murvex::test::SiteSim sim{drill::SiteRouteFiles()};
};

TEST_F(CrashDrill, AKillMidSearchLosesNothingAndTheNextStartFinishesTheSearch) {
    sim.AddRoute("www.lumio.cn", "/v/xml.php?channel=list", kDeclaration + "<list/>");
    sim.SetDelay(kHeldHost, kHeldTarget, 60000);  // 56 is asked last: the search stops there
    const std::string resultPath = ResultFilePath(program.dir(), kSourceAll, kTypeAlbums, kKeyword, 1);
    const fs::path resultFile = platform::NativePath(resultPath);

    pid_t first = Start({});
    ASSERT_TRUE(WaitForWindow());
    ASSERT_TRUE(SearchThroughHandoff());
    ASSERT_TRUE(Eventually([&] { return Requested(kHeldHost, kHeldTarget); }, 30)) << "the search never reached 56";
    ASSERT_TRUE(fs::exists(resultFile)) << "no partial results were written";
    kill(first, SIGKILL);
    ASSERT_TRUE(WaitForExit(first, 10).has_value());

    // The history and the settings are whole and hold the new search.
    const std::string history = ReadFileBytes(platform::NativePath(SearchHistoryPath(program.dir())));
    EXPECT_EQ(LoadSearchHistory(SearchHistoryPath(program.dir())), (std::vector<std::string>{"old", kKeyword}));
    const SearchQuery stored = ReadSearchSettings(UserIniPath(program.dir()));
    EXPECT_EQ(stored.keyword, kKeyword);
    EXPECT_EQ(stored.source, kSourceAll);
    EXPECT_EQ(stored.type, kTypeAlbums);
    EXPECT_EQ(platform::ReadProfileText("Proxy", "value", "", UserIniPath(program.dir())), sim.proxy());
    // The partial result file is a whole document of what was found, not marked finished.
    auto partial = ReadResultFile(resultPath);
    ASSERT_TRUE(partial.has_value());
    EXPECT_FALSE(partial->empty());
    EXPECT_EQ(ReadFileBytes(resultFile).find("complete="), std::string::npos);
    // Every XML file left behind reads; only unfinished temporary files may lie beside them.
    for (const auto& entry : fs::recursive_directory_iterator(program.path() / "xml")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) {
            CMarkup xml;
            EXPECT_TRUE(xml.LoadFile(platform::PathToGbk(entry.path()))) << entry.path();
        } else {
            EXPECT_NE(name.find(".xml.tmp-"), std::string::npos) << entry.path();
        }
    }

    // The next start comes up, takes the hand-off and runs the same search to its end.
    sim.ClearFault(kHeldHost, kHeldTarget);
    pid_t second = Start({});
    ASSERT_TRUE(WaitForWindow()) << "no window after the kill";
    ASSERT_TRUE(SearchThroughHandoff());
    ASSERT_TRUE(Eventually([&] { return ReadFileBytes(resultFile).find("complete=\"1\"") != std::string::npos; }, 60));
    EXPECT_EQ(ReadFileBytes(resultFile), ReadFileBytes(fs::path(MURVEX_FIXTURE_DIR) / "sites/all/expected-albums.xml"));
    EXPECT_EQ(ReadFileBytes(platform::NativePath(SearchHistoryPath(program.dir()))), history);
    // What the killed run was writing is swept away by the run that finished the page.
    for (const auto& entry : fs::directory_iterator(resultFile.parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
    kill(second, SIGTERM);
    EXPECT_TRUE(WaitForExit(second, 20).has_value());
}

}  // namespace
