#pragma once

// Texts the navigation pane shows, in the working code page (GBK). The source, type and
// search status texts are the search run's (sites/searchrun.h).
namespace navtext {

inline constexpr const char* kUpdatingList =
    "\xD5\xFD\xD4\xDA\xB8\xFC\xD0\xC2\xC1\xD0\xB1\xED";                            // 正在更新列表
inline constexpr const char* kUpdateDone = "\xB8\xFC\xD0\xC2\xCD\xEA\xB3\xC9";     // 更新完成
inline constexpr const char* kUpdateFailed = "\xB8\xFC\xD0\xC2\xCA\xA7\xB0\xDC";   // 更新失败
inline constexpr const char* kFoundVideos = "\xD5\xD2\xB5\xBD\xCA\xD3\xC6\xB5";    // 找到视频 (+ count)
inline constexpr const char* kOpening = "\xD5\xFD\xD4\xDA\xB4\xF2\xBF\xAA.....";   // 正在打开.....
inline constexpr const char* kPlaying = "\xD5\xFD\xD4\xDA\xB2\xA5\xB7\xC5:";       // 正在播放: (+ name)
inline constexpr const char* kConnectFailed = "\xC1\xAC\xBD\xD3\xCA\xA7\xB0\xDC";  // 连接失败
// 错误信息已发送，我们将及时更新视频！谢谢您的参与！
inline constexpr const char* kErrorReported =
    "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xD2\xD1\xB7\xA2\xCB\xCD\xA3\xAC\xCE\xD2\xC3\xC7\xBD\xAB"
    "\xBC\xB0\xCA\xB1\xB8\xFC\xD0\xC2\xCA\xD3\xC6\xB5\xA3\xA1\xD0\xBB\xD0\xBB\xC4\xFA\xB5\xC4"
    "\xB2\xCE\xD3\xEB\xA3\xA1";

}  // namespace navtext
