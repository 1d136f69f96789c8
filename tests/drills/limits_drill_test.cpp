// The program's own fetch limits, without the drills' short ones: a body above 64 MiB is a
// failure for a page and for a download, and the file a download would replace stays.
#include "platform/paths.h"
#include "platform/proxy.h"
#include "sites/fetchlimits.h"
#include "sites/lwbase.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using murvex::test::ReadFileBytes;

class FetchLimitDrill : public ::testing::Test {
protected:
    void SetUp() override {
        RestoreDefaultFetchLimits();
        platform::SetProxyServer(sim.proxy());
    }
    void TearDown() override { platform::SetProxyServer(""); }

    murvex::test::SiteSim sim;
    murvex::test::TempDir folder{"murvex-drill-limits"};
};

TEST_F(FetchLimitDrill, BodiesAboveTheLimitFailAndLeaveTheFile) {
    EXPECT_EQ(PageFetchLimits().maxBodyBytes, 64u * 1024 * 1024);
    EXPECT_EQ(DownloadLimits().maxBodyBytes, 64u * 1024 * 1024);
    EXPECT_GT(DownloadLimits().totalTimeoutMs, 0);

    sim.SetBigBody("big.example", "/65", 65);
    sim.SetBigBody("big.example", "/1", 1);
    EXPECT_EQ(FetchPageText("http://big.example/65"), "");
    EXPECT_EQ(FetchPageText("http://big.example/1").size(), 1024u * 1024 + 1024u * 1024 / 64);  // CR LF per line, LF gone

    const std::string path = folder.dir() + "channel.xml";
    murvex::test::WriteFileBytes(platform::NativePath(path), "old");
    EXPECT_FALSE(DownloadToFile("http://big.example/65", path));
    EXPECT_EQ(ReadFileBytes(platform::NativePath(path)), "old");
    EXPECT_TRUE(DownloadToFile("http://big.example/1", path));
    EXPECT_EQ(ReadFileBytes(platform::NativePath(path)).size(), 1024u * 1024);
}

}  // namespace
