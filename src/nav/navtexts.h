#pragma once

// Texts the navigation pane shows or compares, in the working code page (GBK).
namespace navtext {

inline constexpr const char* kUpdatingList =
    "\xD5\xFD\xD4\xDA\xB8\xFC\xD0\xC2\xC1\xD0\xB1\xED";                            // 正在更新列表
inline constexpr const char* kUpdateDone = "\xB8\xFC\xD0\xC2\xCD\xEA\xB3\xC9";     // 更新完成
inline constexpr const char* kSearching = "\xD5\xFD\xD4\xDA\xB2\xE9\xD5\xD2";      // 正在查找
inline constexpr const char* kSearchDone = "\xB2\xE9\xD5\xD2\xCD\xEA\xB3\xC9";     // 查找完成
inline constexpr const char* kFoundVideos = "\xD5\xD2\xB5\xBD\xCA\xD3\xC6\xB5";    // 找到视频 (+ count)
inline constexpr const char* kOpening = "\xD5\xFD\xD4\xDA\xB4\xF2\xBF\xAA.....";   // 正在打开.....
inline constexpr const char* kPlaying = "\xD5\xFD\xD4\xDA\xB2\xA5\xB7\xC5:";       // 正在播放: (+ name)
inline constexpr const char* kConnectFailed = "\xC1\xAC\xBD\xD3\xCA\xA7\xB0\xDC";  // 连接失败
// 错误信息已发送，我们将及时更新视频！谢谢您的参与！
inline constexpr const char* kErrorReported =
    "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xD2\xD1\xB7\xA2\xCB\xCD\xA3\xAC\xCE\xD2\xC3\xC7\xBD\xAB"
    "\xBC\xB0\xCA\xB1\xB8\xFC\xD0\xC2\xCA\xD3\xC6\xB5\xA3\xA1\xD0\xBB\xD0\xBB\xC4\xFA\xB5\xC4"
    "\xB2\xCE\xD3\xEB\xA3\xA1";

// Source and type texts of the search boxes.
inline constexpr const char* kSourceYouku = "\xD3\xC5\xBF\xE1";   // 优酷
inline constexpr const char* kSource6room = "6\xB7\xBF\xBC\xE4";  // 6房间
inline constexpr const char* kSourceTudou = "\xCD\xC1\xB6\xB9";   // 土豆
inline constexpr const char* kSource56 = "56";
inline constexpr const char* kSourceAll = "\xC8\xAB\xB2\xBF";  // 全部
inline constexpr const char* kTypeAlbum = "\xD7\xA8\xBC\xAD";  // 专辑
inline constexpr const char* kTypeVideo = "\xCA\xD3\xC6\xB5";  // 视频

}  // namespace navtext
