/*
 * Builds in memory the text of a result list file: a gb2312 XML declaration and root, then
 * numbered album elements, each holding numbered video elements, every line ended by CR LF.
 */
#include "resultfiletext.h"

namespace bench {

std::string ResultFileText(int albums, int videosPerAlbum) {
    std::string text = "<?xml version=\"1.0\" encoding=\"gb2312\"?><root>\r\n";
    // With albums of zero or less only the declaration, root and "</root>\r\n" come out.
    for (int a = 1; a <= albums; ++a) {
        std::string id = std::to_string(a);
        text += "<album aid=\"" + id + "\" url=\"http://www.tudou.com/playlist/id/" + id +
                "\" pic=\"http://i.tudou.com/" + id + ".jpg\" name=\"\xD7\xA8\xBC\xAD " + id + "\">\r\n";
        for (int v = 1; v <= videosPerAlbum; ++v) {
            std::string vid = std::to_string(v);
            // A video's url joins album and video number: album 3, video 2 gives
            // ".../playlist/id/3/i2".
            text += "<video vid=\"" + vid + "\" url=\"http://www.tudou.com/playlist/id/" + id + "/i" + vid +
                    "\" name=\"\xCA\xD3\xC6\xB5 " + id + "-" + vid + "\" pic=\"http://i.tudou.com/" + id +
                    "/" + vid + ".jpg\"/>\r\n";
        }
        text += "</album>\r\n";
    }
    return text + "</root>\r\n";
}

}  // namespace bench
