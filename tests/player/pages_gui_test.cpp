#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "player/openoutside.h"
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

// The movie the page wrote, read back as "tag|movie|flashvars|name=value;..." of the
// parameters other than movie and flashvars; "none" when there is no movie.
const char kDescribeMovie[] = R"((function () {
  var movie = document.querySelector('object, embed');
  if (!movie) return 'none';
  var params = {};
  if (movie.tagName === 'OBJECT') {
    movie.querySelectorAll('param').forEach(function (p) { params[p.getAttribute('name')] = p.getAttribute('value'); });
  } else {
    Array.prototype.forEach.call(movie.attributes, function (a) { params[a.name] = a.value; });
    params.movie = params.src; params.flashvars = params.flashvars || '';
  }
  var rest = Object.keys(params).filter(function (n) { return n !== 'movie' && n !== 'flashvars'; })
    .map(function (n) { return n + '=' + params[n]; }).join(';');
  return movie.id + '|' + params.movie + '|' + (params.flashvars || '') + '|' + rest;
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
    static void TearDownTestSuite() { s_frame->Destroy(); }

    // Opens page id with query (GBK) as the program does; false when it did not finish.
    static bool Open(int id, const std::string& query) {
        return LoadPage(s_browser, [&] { s_browser->Navigate(MakeResUrl(id, query)); });
    }
    static std::string Eval(const std::string& expression) { return Evaluate(s_browser, expression); }

    static wxFrame* s_frame;
    static CWebBrowser2* s_browser;
};

wxFrame* PagesTest::s_frame = nullptr;
CWebBrowser2* PagesTest::s_browser = nullptr;

TEST_F(PagesTest, PlayerPagesEmbedTheirMovieWithTheQueryValues) {
    struct Row {
        int page;
        std::string query, movie;
    } rows[] = {
        {136, "vid=V1&Fid=F2&Pt=P3&Ob=O4",
         "movie_player|http://static.youku.com/v1.0.0326/v/swf/qplayer.swf|"
         "show_pre=1&show_next=1&isShowRelatedVideo=false&VideoIDS=V1&Version=/v1.0.0342&isAutoPlay=true&"
         "Type=Folder&Fid=F2&Pt=P3&Ob=O4|quality=high;bgcolor=#FFFFFF;allowFullScreen=true;allowscriptaccess=always;"
         "allownetworking=internal"},
        {149, "vid=XMTA",
         "movie_player|http://static.youku.com/v1.0.0339/v/swf/qplayer.swf|"
         "VideoIDS=XMTA&isAutoPlay=true&Version=/v1.0.0342&winType=interior|quality=high;bgcolor=#FFFFFF;"
         "allowFullScreen=true;allowscriptaccess=always;allownetworking=internal"},
        // The whole query is the movie's flash variables, leading '&' included.
        {150, "&vid=123",
         "flash_play|http://6.cn/player.swf||quality=high;bgcolor=#000000;flashVars=&vid=123;allowFullScreen=true;"
         "allownetworking=internal"},
        {154, "&lid=0&iid=42",
         "movie_player|http://js.tudouui.com/bin/player_online/TudouVideoPlayer_Homer_22.swf|"
         "iid=42&default_skin=http://js.tudouui.com/bin/player_online/TudouVideoPlayerSkin_Homer_4.swf&lid=0&"
         "ports=100:0&safekey=YcpAbitvSvOpjv|quality=high;bgcolor=#000000;allowFullScreen=true;allownetworking=internal"},
        {155, "a=1&b=x",
         "movie_player|http://www.56.com/flashApp/v_player_site_album_v2.1.swf|"
         "isFullScreen=true&winType=interior&flashVars=a=1&b=x&allowfullscreen=true|quality=high;bgcolor=#000000;"
         "allowscriptaccess=always;allownetworking=internal;allowfullscreen=true"},
        // Markup in a value stays a value.
        {149, "vid=\"><script>document.title='run'</script>",
         "movie_player|http://static.youku.com/v1.0.0339/v/swf/qplayer.swf|"
         "VideoIDS=%22%3E%3Cscript%3Edocument.title='run'%3C/script%3E&isAutoPlay=true&Version=/v1.0.0342&"
         "winType=interior|quality=high;bgcolor=#FFFFFF;allowFullScreen=true;allowscriptaccess=always;"
         "allownetworking=internal"},
        // No query at all: 150 writes nothing.
        {150, "", "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.page << "?" << row.query);
        ASSERT_TRUE(Open(row.page, row.query));
        EXPECT_EQ(Eval(kDescribeMovie), row.movie);
        EXPECT_NE(Eval("document.title"), "run");
    }
    EXPECT_EQ(Eval("getComputedStyle(document.body).backgroundColor"), "rgb(0, 0, 0)");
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
    SetOutsideOpener([&](const std::string& address) { opened.push_back(address); });
    ASSERT_TRUE(Open(145, "errorurl=http://v.site.com/show?id=1&b=2"));
    // Whatever a page sends, only web addresses leave the program.
    Eval("webkit.messageHandlers.openOutside.postMessage('file:///etc/passwd'), 'sent'");

    // A real click on the link.
    const std::string center = Eval("(function(){var r=document.getElementById('here').getBoundingClientRect();"
                                    "return Math.round(r.left+r.width/2)+' '+Math.round(r.top+r.height/2);}())");
    ASSERT_NE(center.find(' '), std::string::npos);
    wxUIActionSimulator input;
    input.MouseMove(s_browser->ClientToScreen(wxPoint(std::stoi(center), std::stoi(center.substr(center.find(' '))))));
    murvex::test::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    input.MouseClick();
    EXPECT_TRUE(murvex::test::PumpUntil([&] { return !opened.empty(); }, std::chrono::seconds(10)));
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        ASSERT_TRUE(Open(145, row.query));
        EXPECT_EQ(Eval("document.getElementById('name').textContent"), row.name);
        EXPECT_EQ(Eval("String(document.getElementById('name').childElementCount)"), "0");
        EXPECT_EQ(Eval("(function(){var i=document.querySelector('#preview img');return i?decodeURI(i.src):'';}())"),
                  row.picture);
        EXPECT_NE(Eval("document.title"), "run");
    }
}

TEST_F(PagesTest, QueryIsReadByTheSameRuleOnEveryPage) {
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
        EXPECT_EQ(Eval("JSON.stringify(Array.from(PageKit.readQuery('" + row.address + "').entries()))"), row.read)
            << row.address;
    }
}

std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned value = 0;
        for (size_t k = 0; k < 3; ++k) {
            value = value << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        }
        for (size_t k = 0; k < 4; ++k) {
            out += k <= n ? kAlphabet[(value >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

// The 56 video page's query for an information object: two base64 passes, each behind
// one skipped character; the first pass's result starts with as many filler characters
// as the code of the query's first character ('!' = 33).
std::string VideoPageQuery(const std::string& object) {
    return "!" + Base64(std::string(33, 'x') + "y" + Base64(object));
}

TEST_F(PagesTest, VideoPageReadsItsObjectAsDataOnly) {
    struct Row {
        std::string object, shown;
    } rows[] = {
        {"{id:'5', EnId:\"ab\", exercise:'v', totaltime:300}",
         "movie_player|http://www.56.com/flashApp/v_player_site_core.swf|id=5&EnId=ab&exercise=v&totaltime=300|"
         "quality=high;bgcolor=#000000;allowscriptaccess=always;allownetworking=internal;allowfullscreen=true"},
        {"{id:'7',exercise:'p'}",
         "movie_player|http://www.56.com/flashApp/v_player_slide.swf|id=7&exercise=p|"
         "quality=high;bgcolor=#000000;allowscriptaccess=always;allownetworking=internal;allowfullscreen=true"},
        // Script where a value belongs is not run: the page shows its error text.
        {"{id:(function(){document.title='run';return 1;}())}", "error"},
        {"{EnId:'ab'}", "error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        ASSERT_TRUE(Open(162, VideoPageQuery(row.object)));
        const std::string movie = Eval(kDescribeMovie);
        EXPECT_EQ(movie == "none" && !Eval("document.getElementById('error') ? 'shown' : ''").empty() ? "error" : movie,
                  row.shown);
        EXPECT_NE(Eval("document.title"), "run");
    }
}

TEST_F(PagesTest, OpeningPageShowsTheTitleAsText) {
    ASSERT_TRUE(Open(146, "pic=http://img/a.jpg&title=" + platform::Utf8ToGbk("新闻") + "<i>x</i>"));
    EXPECT_EQ(Eval("document.getElementById('title').textContent"), "正在打开：新闻<i>x</i>");
    EXPECT_EQ(Eval("String(document.getElementById('title').childElementCount)"), "0");
    EXPECT_EQ(Eval("document.querySelector('#opening img').src"), "http://img/a.jpg");
}

TEST_F(PagesTest, ChannelMarqueeShowsTheNamesBesideTheProgram) {
    // The channel list lies beside the program: here, beside the test program.
    const std::filesystem::path list = platform::NativePath(GetProgramDir() + "ad\\main.xml");
    murvex::test::WriteFileBytes(list, "<?xml version=\"1.0\" encoding=\"gb2312\"?><root><channel name=\"" +
                                           platform::Utf8ToGbk("电影") + "\"/><channel name=\"&lt;b&gt;x\"/></root>");
    const bool opened = Open(167, "");
    std::filesystem::remove_all(list.parent_path());
    ASSERT_TRUE(opened);
    EXPECT_EQ(Eval("Array.from(document.querySelectorAll('#channels span')).map(function(s){return s.textContent;}).join('|')"),
              "电影|<b>x");
    EXPECT_EQ(Eval("String(document.querySelectorAll('#channels b').length)"), "0");
}

}  // namespace
