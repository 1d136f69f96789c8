// The coalesced writes of a search run's result file, and the status line of its sites.
#include "sites/resultfilewriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/codepage.h"
#include "sites/resultdoc.h"
#include "sites/sitestatus.h"
#include "support/tempdir.h"
#include "xml/markup.h"

namespace {

using namespace std::chrono_literals;

// The expected file bytes are the declaration followed by the document text.
std::string Text(const CMarkup& xml) { return sites::kXmlDeclaration + xml.GetDocument(); }

// Polls up to 500 times, 10 ms apart (about five seconds in all), and returns the condition's last
// value.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(10ms);
    return done();
}

class ResultFileWriterTest : public testing::Test {
protected:
    std::string Read() const { return murvex::test::ReadFileBytes(m_dir.path() / "xml" / "page1.xml"); }

    murvex::test::TempDir m_dir;
    // Declared after m_dir, so m_dir is already constructed when this initializer calls dir().
    const std::string m_path = m_dir.dir() + "xml\\page1.xml";
    std::atomic<int> m_replaced{0};
    CMarkup m_xml;
};

// All 50 writes go to the writer's own path on its own thread, so they are handed to the writer
// rather than written directly; with a 300 ms interval, the first goes out at once and the rest
// collapse into at most one more write.
TEST_F(ResultFileWriterTest, ManyWritesInARowReplaceTheFileAFewTimesEndingWithTheLatest) {
    sites::ResultFileWriter writer(m_path, [this] { ++m_replaced; }, 300ms);
    m_xml.AddElement("root");
    for (int i = 0; i < 50; ++i) {
        m_xml.AddChildElement("album");
        sites::WritePartialResultFile(m_path, m_xml);
    }
    // The first at once (with the folders it needs), the rest once the interval is over.
    ASSERT_TRUE(Eventually([&] { return Read() == Text(m_xml); }));
    EXPECT_LE(writer.Writes(), 2);
    // The callback runs once per file replacement.
    EXPECT_EQ(m_replaced, writer.Writes());
}

// The 10 s interval would hold back the second offer; Flush writes it at once, and a second Flush
// with nothing pending writes nothing.
TEST_F(ResultFileWriterTest, FlushWritesWhatIsPendingNowAndNothingWhenNothingIs) {
    sites::ResultFileWriter writer(m_path, [this] { ++m_replaced; }, 10s);
    m_xml.AddElement("root");
    writer.Offer(m_xml);
    ASSERT_TRUE(Eventually([&] { return writer.Writes() == 1; }));
    m_xml.AddChildElement("album");
    writer.Offer(m_xml);
    writer.Flush();
    EXPECT_EQ(Read(), Text(m_xml));
    EXPECT_EQ(writer.Writes(), 2);
    writer.Flush();
    EXPECT_EQ(writer.Writes(), 2);
    EXPECT_EQ(m_replaced, 2);
}

// A different path is written directly, and so is the writer's own path when written from another
// thread; both are readable at once, and the writer records no writes.
TEST_F(ResultFileWriterTest, OnlyTheWritersOwnPathOnItsOwnThreadGoesThroughIt) {
    sites::ResultFileWriter writer(m_path, nullptr, 10s);
    m_xml.AddElement("other");
    const std::string otherPath = m_dir.dir() + "xml\\page2.xml";
    sites::WritePartialResultFile(otherPath, m_xml);
    EXPECT_EQ(murvex::test::ReadFileBytes(m_dir.path() / "xml" / "page2.xml"), Text(m_xml));
    std::thread([&] { sites::WritePartialResultFile(m_path, m_xml); }).join();
    EXPECT_EQ(Read(), Text(m_xml));
    EXPECT_EQ(writer.Writes(), 0);
}

// Sites start as waiting, show an ellipsis while answering, then a count when done, or a count and
// a reason when failed; a failure with a count of zero shows only the reason, and FailedText keeps
// just the failed sites.
TEST(SiteStatusLine, TellsEachSitesStateInOrder) {
    // The texts are written as UTF-8 literals and converted, since the status line works in GBK.
    auto gbk = [](const char* utf8) { return platform::Utf8ToGbk(utf8); };
    SiteStatusLine line({gbk("优酷"), gbk("6房间"), gbk("土豆"), "56"});
    EXPECT_EQ(line.Text(), gbk("优酷 等待 · 6房间 等待 · 土豆 等待 · 56 等待"));
    line.Answering(0);
    EXPECT_EQ(line.Text(), gbk("优酷 … · 6房间 等待 · 土豆 等待 · 56 等待"));
    line.Done(0, 12);
    line.Failed(1, 3, {PageFetchFailure::kCutOff, 200});
    line.Answering(2);
    line.Failed(3, 0, {PageFetchFailure::kNotConnected, 0});
    EXPECT_EQ(line.Text(), gbk("优酷 12 · 6房间 3 传输中断 · 土豆 … · 56 连接失败"));
    EXPECT_TRUE(line.AnyFailed());
    EXPECT_EQ(line.FailedText(), gbk("6房间 3 传输中断 · 56 连接失败"));

    const struct {
        PageFetchFailure why;
        const char* text;
    } reasons[] = {
        {{PageFetchFailure::kNotConnected, 0}, "连接失败"}, {{PageFetchFailure::kCutOff, 200}, "传输中断"},
        {{PageFetchFailure::kErrorStatus, 404}, "错误 404"}, {{PageFetchFailure::kOverLimit, 200}, "超出限制"},
        {{PageFetchFailure::kEmpty, 200}, "空白页面"},
    };
    for (const auto& reason : reasons) EXPECT_EQ(SiteStatusLine::FailureText(reason.why), gbk(reason.text));
}

}  // namespace
