#pragma once

#include <functional>
#include <string>

typedef struct _WebKitWebView WebKitWebView;

// The buttons of a player page's message (pagekit.js) post their command to the program
// (window.webkit.messageHandlers.playerCommand): "external" plays the video in the outside
// player, "openPage" opens the video's own page in the player.

// Opens the channel for view and every view related to it (they share its scripts' setup).
void ListenForPlayerCommands(WebKitWebView* view);

// Who carries the commands out (the playback view); an empty function drops them.
void SetPlayerCommandHandler(std::function<void(const std::string& command)> handle);
