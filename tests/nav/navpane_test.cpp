#include "nav/navpane.h"

#include "nav/navtexts.h"
#include "nav/programfolders.h"
#include "nav/serveraddress.h"
#include "navfakes.h"
#include "sites/lwbase.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using murvex::test::TempDir;

namespace {

const std::string kAlbums = kTypeAlbums;
const std::string kPage = "http://www.tudou.com/programs/view/1";

// A result page of one album (aid 1) named after the keyword, holding the played video.
std::string AlbumPage(const std::string& keyword) {
    return "<?xml version=\"1.0\" encoding=\"gb2312\"?><root>\r\n<album aid=\"1\" url=\"http://t/" + keyword +
           "\" pic=\"\" name=\"" + keyword + "\">\r\n<video vid=\"1\" url=\"" + kPage +
           "\" pic=\"\" name=\"v\"/>\r\n</album>\r\n</root>\r\n";
}

TEST(NavPane, APlayKeepsTheSearchOfItsClickWhenANewSearchFollows) {
    TempDir program;
    navtest::FakeTransport transport;
    navtest::RecordingServices services;
    navtest::FakeTree tree;
    navtest::Gate gate;
    auto run = [&](const SearchQuery& q, ISearchProgress&) {
        WriteTextFile(ResultFilePath(program.dir(), q.source, q.type, q.keyword, q.page),
                      AlbumPage(q.keyword));
    };
    NavPane pane(program.dir(), services, transport, run, [&](const std::string&) {
        gate.Wait();
        return std::string("res:///murvex/154?&lid=0&iid=1");
    });

    ASSERT_TRUE(pane.Search().Search({"first", "56", kAlbums}, tree));
    TreeItemRecord record;
    record.item = 2;
    record.aid = "1";
    record.url = kPage;
    record.name = "v";
    pane.Play(record, true);
    ASSERT_TRUE(gate.AwaitWaiter());
    ASSERT_TRUE(pane.Search().Search({"second", "56", kAlbums}, tree));
    gate.Open();
    pane.Shutdown();

    // The server did not know the video: the album of the first search is added. (The
    // keyword reports go out on their own workers, in no fixed order with the play's.)
    std::vector<std::string> requests = transport.Requests();
    std::erase_if(requests, [](const std::string& r) { return r.find("action=keyword") != std::string::npos; });
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1], serveraddress::AddAlbum("first", "http://t/first", ""));
    EXPECT_EQ(requests[2], serveraddress::AddAlbumVideo("v", kPage, "", ""));
}

}  // namespace
