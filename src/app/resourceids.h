#pragma once

#include <wx/defs.h>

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
// Keyboard commands, shown in the view menu beside their keys.
inline constexpr int ID_FIND_KEYWORD = 32801;
inline constexpr int ID_PREV_PAGE = 32802;
inline constexpr int ID_NEXT_PAGE = 32803;
// The framework's commands 57664 (about), 57600 (new) and 57601 (open) lie above the menu ids
// wx accepts (below 0x7FFF); they travel as wx's own stock ids for the same commands.
inline constexpr int ID_APP_ABOUT = wxID_ABOUT;
inline constexpr int ID_FILE_NEW = wxID_NEW;
inline constexpr int ID_FILE_OPEN = wxID_OPEN;

// wx takes menu ids only below 0x7FFF, and the program's commands lie just above it: the
// menu carries each command as MenuId(command), and handlers map it back.
inline constexpr int kMenuIdOffset = 30000;
inline constexpr int MenuId(int command) {
    return command > 0x7FFE && command < 0x7FFF + kMenuIdOffset ? command - kMenuIdOffset : command;
}
inline constexpr int CommandFromMenuId(int menuId) {
    return menuId > 0x7FFE - kMenuIdOffset && menuId < 0x7FFF ? menuId + kMenuIdOffset : menuId;
}
}  // namespace ids
