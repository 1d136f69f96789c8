#pragma once

// Command and resource identifiers of the main menu and the accelerator table (128).
namespace ids {
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int ID_COMPACT_MODE = 32775;
inline constexpr int ID_FULL_MODE = 32776;
inline constexpr int ID_ALWAYS_ON_TOP = 32777;
inline constexpr int ID_CLOSE_SMALL_WINDOW = 32791;
inline constexpr int ID_USE_PROXY = 32784;
inline constexpr int ID_NO_PROXY = 32785;
inline constexpr int ID_PROXY_SETTINGS = 32786;
inline constexpr int ID_DELETE_HISTORY = 32773;
inline constexpr int ID_CHANGE_SKIN = 32772;
inline constexpr int ID_HOME_PAGE = 32780;
inline constexpr int ID_FORUM = 32790;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int AFX_IDW_PANE_FIRST = 0xE900;
}  // namespace ids
