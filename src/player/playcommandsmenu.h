#pragma once

class wxMenu;

// "用外部播放器播放" and "打开原网页", the two commands of the search and channel trees'
// context menu and of the player's: the chosen video in the outside player (mpv), or its
// own page in the player.
enum {
    ID_PLAY_OUTSIDE = 32793,
    ID_OPEN_VIDEO_PAGE = 32794,
};

// Appends both commands (under the menu ids of ids::MenuId, as the program's menus carry
// their commands).
void AppendPlayCommands(wxMenu& menu);

// Enables both for a chosen video. Without mpv the outside player's command stays disabled
// and its tooltip says what to install.
void EnablePlayCommands(wxMenu& menu, bool videoChosen);
