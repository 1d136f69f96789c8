/*
 * Drives the built-in pages in one shared browser and checks what they show and send back to the
 * program. PagesTest creates a frame and a CWebBrowser2 once per suite. Open navigates to
 * MakeResUrl's address and waits for the load, and Eval runs script and returns its string result.
 * EmbedLoadTest points the proxy option at a site simulator for each test, so embed players and
 * films come from it. The tests cover embed choice, fallback messages, page-to-program messages,
 * query reading, and that query values reach the page as text, never as markup.
 */
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "player/openoutside.h"
#include "player/playercommands.h"
#include "platform/proxy.h"
#include "support/closedport.h"
#include "support/sitesim.h"
#include "support/videopagequery.h"
#include "player/webbrowser2.h"
#include "sites/lwbase.h"
#include "support/tempdir.h"
#include "wxtestenv.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using murvex::test::Evaluate;
using murvex::test::LoadPage;

// What a player page shows: "embed <address>" for the site's embed player in its frame,
// "message <reason text>" for the message in its place, "none" for nothing.
const char kDescribePlayer[] = R"((function () {
  var frame = document.getElementById('embed');
  if (frame) return 'embed ' + frame.getAttribute('src');
  var message = document.getElementById('playmessage');
  if (message) return 'message ' + document.getElementById('reason').textContent;
  return 'none';
}()))";

// One browser for all page tests, made as the program makes its browsers.
class PagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_frame = new wxFrame(nullptr, wxID_ANY, "pages");
        s_browser = new CWebBrowser2;
        s_browser->Create("CWebBrowser2", "PLAYER", 0, wxRect(0, 0, 800, 500), s_frame, 12545);
        s_frame->Show();
    }
    // Only the frame is destroyed; the browser goes with it as its child window.
    static void TearDownTestSuite() { s_frame->Destroy(); }

    // Opens page id with query (GBK) as the program does; false when it did not finish.
    static bool Open(int id, const std::string& query) {
        // LoadPage wraps the navigation so it can wait for that load to finish; the query is
        // expected in GBK.
        return LoadPage(s_browser, [&] { s_browser->Navigate(MakeResUrl(id, query)); });
    }
    static std::string Eval(const std::string& expression) { return Evaluate(s_browser, expression); }

    // Static members, so every test reuses one browser, and each Open replaces whatever page the
    // previous test left.
    static wxFrame* s_frame;
    static CWebBrowser2* s_browser;
};

wxFrame* PagesTest::s_frame = nullptr;
CWebBrowser2* PagesTest::s_browser = nullptr;

// The site's embed player as the simulator serves it, reached through the proxy option.
class EmbedLoadTest : public PagesTest {
protected:
    // The proxy is cleared in TearDown so tests outside this fixture reach the network directly.
    void SetUp() override { platform::SetProxyServer(sim.proxy()); }
    void TearDown() override { platform::SetProxyServer(""); }
    // The routes come from the source tree's route file; MURVEX_SOURCE_DIR is supplied at build
    // time.
    murvex::test::SiteSim sim{{MURVEX_SOURCE_DIR "/tools/sitesim/media/routes.txt"}};
};

TEST_F(EmbedLoadTest, PlayerPagesShowTheSitesEmbedPlayerOrAMessage) {
    // The message expected for any query a page cannot turn into a video id.
    const std::string unknown = "message 播放页认不出这个视频的播放地址。";
    struct Row {
        int page;
        std::string query, shown;
    } rows[] = {
        {136, "vid=V1&Fid=F2&Pt=P3&Ob=O4", "embed http://player.youku.com/embed/V1"},
        {149, "vid=XMTA", "embed http://player.youku.com/embed/XMTA"},
        {150, "&vid=123", "embed http://6.cn/embed/123"},
        {154, "&lid=0&iid=42", "embed http://www.tudou.com/programs/view/html5embed.action?type=0&iid=42"},
        {155, "eyJpZCI6IjM0NTEwMCJ9", "embed http://www.56.com/iframe/345100"},
        // Forms the pages do not know, and values that are no video id: the message.
        {149, "", unknown},
        {136, "Fid=F2&Pt=P3&Ob=O4", unknown},
        {155, "a=1&b=x", unknown},
        {149, "vid=\"><script>document.title='run'</script>", unknown},
        // No query at all: 150 shows nothing.
        {150, "", "none"},
    };
    // Each row opens its page afresh, and the trace names page and query on failure.
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.page << "?" << row.query);
        ASSERT_TRUE(Open(row.page, row.query));
        EXPECT_EQ(Eval(kDescribePlayer), row.shown);
        // The script row would change the title if its value reached the page as markup.
        EXPECT_NE(Eval("document.title"), "run");
        // The frame every player page shares: black, no margins, no scroll bars.
        EXPECT_EQ(Eval("getComputedStyle(document.body).backgroundColor"), "rgb(0, 0, 0)");
        EXPECT_EQ(Eval("getComputedStyle(document.body).overflow"), "hidden");
        EXPECT_EQ(Eval("getComputedStyle(document.body).marginTop"), "0px");
    }
    // The embed fills the page.
    ASSERT_TRUE(Open(149, "vid=XMTA"));
    // The embed must match the viewport exactly; otherwise its measured size is returned so the
    // failure shows it.
    EXPECT_EQ(Eval("(function(){var f=document.getElementById('embed').getBoundingClientRect();"
                   "return f.width===innerWidth&&f.height===innerHeight?'fills':f.width+'x'+f.height;}())"),
              "fills");
    EXPECT_EQ(Eval("document.getElementById('embed').getAttribute('allow')"), "autoplay; fullscreen");
}

TEST_F(EmbedLoadTest, AnEmbedThatDoesNotLoadGivesWayToTheMessage) {
    // Two ids answer with an error status and a third with a plain page, so the page must replace
    // a failed frame with a message carrying the status code.
    sim.SetStatus("player.youku.com", "/embed/gone", 404, "not here");
    sim.SetStatus("player.youku.com", "/embed/broken", 503, "busy");
    sim.AddRoute("player.youku.com", "/embed/fine", "<html><body>player</body></html>");
    const auto expectShown = [&](const std::string& vid, const std::string& shown) {
        SCOPED_TRACE(vid);
        ASSERT_TRUE(Open(149, "vid=" + vid));
        // The switch to the message happens after the frame's load fails, so the check polls for
        // up to 15 seconds.
        EXPECT_TRUE(murvex::test::PumpUntil([&] { return Eval(kDescribePlayer) == shown; }, std::chrono::seconds(15)))
            << Eval(kDescribePlayer);
    };
    expectShown("gone", "message 视频网站拒绝了播放请求（HTTP 404）。");
    expectShown("broken", "message 视频网站拒绝了播放请求（HTTP 503）。");
    expectShown("fine", "embed http://player.youku.com/embed/fine");
    // No answer at all: the route to the site is refused.
    murvex::test::ClosedPort closed;
    platform::SetProxyServer("127.0.0.1:" + std::to_string(closed.port()));
    expectShown("fine", "message 视频网站没有应答，可能是网络不通或代理设置不对。");
    // The simulator is restored as proxy before the command checks.
    platform::SetProxyServer(sim.proxy());

    // The message's buttons carry the user's choice to the program.
    std::vector<std::string> commands;
    SetPlayerCommandHandler([&](const std::string& command) { commands.push_back(command); });
    ASSERT_TRUE(Open(149, ""));
    Eval("document.getElementById('openPage').click(), 'clicked'");
    // A string that is not a known command must be dropped rather than passed to the handler.
    Eval("webkit.messageHandlers.playerCommand.postMessage('rm -rf'), 'sent'");  // not a command
    ASSERT_TRUE(murvex::test::PumpUntil([&] { return !commands.empty(); }, std::chrono::seconds(10)));
    // Pumps 300 ms more so any stray command would arrive before the comparison.
    murvex::test::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(commands, std::vector<std::string>{"openPage"});
    // Clearing the handler stops later tests from writing into this test's vector after it is
    // gone.
    SetPlayerCommandHandler({});
}

// A video element's progress: "<width>x<height> <seconds played>", once it has played a while.
std::string PlayedVideo(CWebBrowser2* browser) {
    // Polls for up to 20 seconds. If the video never plays, the last state is returned, so a
    // failure shows size, time and error code.
    std::string state;
    murvex::test::PumpUntil([&] {
        state = Evaluate(browser, "(function(){var v=document.querySelector('video');return v?"
                                  "v.videoWidth+'x'+v.videoHeight+' '+(v.currentTime>1?'played':'waiting '+v.currentTime+"
                                  "' '+(v.error?v.error.code:'')):'no video';}())");
        // "played" appears only once currentTime is past one second.
        return state.find("played") != std::string::npos;
    }, std::chrono::seconds(20));
    return state;
}

TEST_F(EmbedLoadTest, TheSimulatorsFilmsPlayInTheEngine) {
    // The embed page's own film: VP8 in WebM.
    ASSERT_TRUE(LoadPage(s_browser, [] { s_browser->Navigate("http://player.youku.com/embed/41400120"); }, false));
    EXPECT_EQ(PlayedVideo(s_browser), "320x240 played");
    bool filmAsked = false;
    for (const std::string& line : sim.RequestLines()) {
        // Through a proxy the request line carries the absolute address, so this exact line proves
        // the film was fetched from the simulator.
        filmAsked |= line == "GET http://player.youku.com/sitesim/demo.webm HTTP/1.1";
    }
    EXPECT_TRUE(filmAsked);
    // H.264 in MP4, the sites' own format (Debian's gstreamer1.0-libav decodes it).
    sim.AddRoute("player.youku.com", "/sitesim/h264.html",
                 "<html><body><video src=\"/sitesim/h264.mp4\" autoplay muted loop></video></body></html>");
    ASSERT_TRUE(LoadPage(s_browser, [] { s_browser->Navigate("http://player.youku.com/sitesim/h264.html"); }, false));
    // The second film must also decode and pass one second of play.
    EXPECT_EQ(PlayedVideo(s_browser), "160x120 played");
}

TEST_F(PagesTest, PlayErrorPageLinksOnlyToWebAddresses) {
    const std::string message = "打开失败，可能是视频已经删除或设置了特殊访问！获取更多信息请点这里查看!";
    struct Row {
        std::string query, text, link;
    } rows[] = {
        {"", "", "none"},
        {"pic=&name=x", "", "none"},
        // Everything after "errorurl=" is the address, its own '&' parts included.
        {"errorurl=http://v.site.com/show?id=1&b=2", message, "A http://v.site.com/show?id=1&b=2 _blank"},
        {"errorurl=HTTPS://v.site.com/x", message, "A HTTPS://v.site.com/x _blank"},
        {"errorurl=javascript:document.title='run'", message, "SPAN"},
        {"errorurl=file:///etc/passwd", message, "SPAN"},
    };
    // Only an http or https errorurl (any case) becomes a link that opens in a new window; other
    // schemes give a span, and no errorurl gives no text and no element.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        ASSERT_TRUE(Open(145, row.query));
        EXPECT_EQ(Eval("document.body.innerText.trim()"), row.text);
        EXPECT_EQ(Eval("(function(){var h=document.getElementById('here');"
                       "return !h?'none':h.tagName+(h.tagName==='A'?' '+h.getAttribute('href')+' '+h.target:'');}())"),
                  row.link);
    }
}

TEST_F(PagesTest, HereOpensTheErrorAddressInTheDesktopBrowser) {
    std::vector<std::string> opened;
    // The opener records instead of launching the desktop browser; the end of the test puts back
    // the ShellOpen opener.
    SetOutsideOpener([&](const std::string& address) { opened.push_back(address); });
    ASSERT_TRUE(Open(145, "errorurl=http://v.site.com/show?id=1&b=2"));
    // Whatever a page sends, only web addresses leave the program.
    Eval("webkit.messageHandlers.openOutside.postMessage('file:///etc/passwd'), 'sent'");

    // A real click on the link.
    const std::string center = Eval("(function(){var r=document.getElementById('here').getBoundingClientRect();"
                                    "return Math.round(r.left+r.width/2)+' '+Math.round(r.top+r.height/2);}())");
    // center is "x y"; stoi on the substring from the space skips the leading blank.
    ASSERT_NE(center.find(' '), std::string::npos);
    wxUIActionSimulator input;
    input.MouseMove(s_browser->ClientToScreen(wxPoint(std::stoi(center), std::stoi(center.substr(center.find(' '))))));
    // The pause lets the pointer move register before the click.
    murvex::test::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    input.MouseClick();
    EXPECT_TRUE(murvex::test::PumpUntil([&] { return !opened.empty(); }, std::chrono::seconds(10)));
    // Only the link's address arrives; the file: message sent earlier is not among the opened
    // addresses.
    EXPECT_EQ(opened, std::vector<std::string>{"http://v.site.com/show?id=1&b=2"});
    SetOutsideOpener([](const std::string& address) { platform::ShellOpen(address); });
}

TEST_F(PagesTest, PreviewShowsPictureAndNameAsText) {
    struct Row {
        std::string query, name, picture;
    } rows[] = {
        {"pic=" + UrlEncode("http://img.site.com/a b.jpg") + "&name=" + platform::Utf8ToGbk("视频"), "视频",
         "http://img.site.com/a b.jpg"},
        {"pic=http%3A%2F%2Fimg%2Fa.jpg&name=<img src=x onerror=\"document.title='run'\"><b>N</b>",
         "<img src=x onerror=\"document.title='run'\"><b>N</b>", "http://img/a.jpg"},
        {"pic=javascript:document.title='run'&name=n", "n", ""},
        // The navigation pane encodes the name as UTF-8, so "&" and blanks survive.
        {"pic=http%3A%2F%2Fimg%2Fa.jpg&name=" + UrlEncode("Tom & Jerry 的功夫 1+1"), "Tom & Jerry 的功夫 1+1",
         "http://img/a.jpg"},
    };
    // Row one sends the name in GBK, which the page decodes. The markup row must arrive as text,
    // and a javascript: picture gives no image.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        ASSERT_TRUE(Open(145, row.query));
        EXPECT_EQ(Eval("document.getElementById('name').textContent"), row.name);
        // A child element count of zero proves the name was inserted as text.
        EXPECT_EQ(Eval("String(document.getElementById('name').childElementCount)"), "0");
        // decodeURI undoes the browser's encoding of the blank in src.
        EXPECT_EQ(Eval("(function(){var i=document.querySelector('#preview img');return i?decodeURI(i.src):'';}())"),
                  row.picture);
        EXPECT_NE(Eval("document.title"), "run");
    }
}

TEST_F(PagesTest, QueryIsReadByTheSameRuleOnEveryPage) {
    // Any built-in page would do here; page 145 only has to load PageKit.
    ASSERT_TRUE(Open(145, ""));
    struct Row {
        std::string address, read;
    } rows[] = {
        {"res:///p/145?a=1&b=2", R"([["a","1"],["b","2"]])"},
        {"res:///p/145?&a=1", R"([["a","1"]])"},                          // a leading '&' changes nothing
        {"res:///p/145?a=1&a=2", R"([["a","2"]])"},                       // the later one wins
        {"res:///p/145?=x&b&c=&d=e=f", R"([["c",""],["d","e=f"]])"},      // nameless and '='-less pieces
        {"res:///p/145?x=%41+b", R"([["x","%41+b"]])"},                    // no decoding
        {"no-question-mark=1", R"([["no-question-mark","1"]])"},          // the whole address
        {"res:///p/145?__proto__=1", R"([["__proto__","1"]])"},
    };
    for (const Row& row : rows) {
        // The address sits inside single quotes in the script, so rows hold none. The results show
        // several rules. The later duplicate wins. Pieces without a name or '=' are dropped, but
        // an empty value is kept. Only the first '=' splits. There is no percent or '+' decoding.
        // Without a '?' the whole address is the query. __proto__ is stored as an ordinary key.
        EXPECT_EQ(Eval("JSON.stringify(Array.from(PageKit.readQuery('" + row.address + "').entries()))"), row.read)
            << row.address;
    }
}

using murvex::test::VideoPageQuery;

// VideoPageQuery wraps an object literal into the query page 162 reads. EnId is preferred over id,
// and a missing id or chk_yn 'n' leads to the error.
TEST_F(EmbedLoadTest, VideoPageReadsItsObjectAsDataOnly) {
    struct Row {
        std::string object, shown;
    } rows[] = {
        {"{id:'5', EnId:\"ab\", exercise:'v', totaltime:300}", "embed http://www.56.com/iframe/ab"},
        {"{id:'7',exercise:'p'}", "embed http://www.56.com/iframe/7"},
        // Script where a value belongs is not run: the page shows its error text.
        {"{id:(function(){document.title='run';return 1;}())}", "error"},
        {"{EnId:'ab'}", "error"},
        {"{id:'8', chk_yn:'n'}", "error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        ASSERT_TRUE(Open(162, VideoPageQuery(row.object)));
        const std::string shown = Eval(kDescribePlayer);
        // A page showing neither embed nor message but having an error element is reported as
        // "error".
        EXPECT_EQ(shown == "none" && !Eval("document.getElementById('error') ? 'shown' : ''").empty() ? "error" : shown,
                  row.shown);
        EXPECT_NE(Eval("document.title"), "run");
    }
}

TEST_F(PagesTest, OpeningPageShowsTheTitleAsText) {
    // A GBK title followed by markup must appear as plain text after the page's prefix.
    ASSERT_TRUE(Open(146, "pic=http://img/a.jpg&title=" + platform::Utf8ToGbk("新闻") + "<i>x</i>"));
    EXPECT_EQ(Eval("document.getElementById('title').textContent"), "正在打开：新闻<i>x</i>");
    EXPECT_EQ(Eval("String(document.getElementById('title').childElementCount)"), "0");
    // src reads back as the absolute address from the query.
    EXPECT_EQ(Eval("document.querySelector('#opening img').src"), "http://img/a.jpg");
}

TEST_F(PagesTest, ChannelMarqueeShowsTheNamesBesideTheProgram) {
    // The channel list lies beside the program: here, beside the test program.
    const std::filesystem::path list = platform::NativePath(GetProgramDir() + "ad\\main.xml");
    murvex::test::WriteFileBytes(list, "<?xml version=\"1.0\" encoding=\"gb2312\"?><root><channel name=\"" +
                                           platform::Utf8ToGbk("电影") + "\"/><channel name=\"&lt;b&gt;x\"/></root>");
    const bool opened = Open(167, "");
    // The list is removed before the assertion, so a failed load still cleans up.
    std::filesystem::remove_all(list.parent_path());
    ASSERT_TRUE(opened);
    // GBK names declared as gb2312 are decoded, and an escaped tag in a name shows as text without
    // creating a b element.
    EXPECT_EQ(Eval("Array.from(document.querySelectorAll('#channels span')).map(function(s){return s.textContent;}).join('|')"),
              "电影|<b>x");
    EXPECT_EQ(Eval("String(document.querySelectorAll('#channels b').length)"), "0");
}

}  // namespace
