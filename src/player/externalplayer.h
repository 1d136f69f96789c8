#pragma once

#include <string>
#include <vector>

// Playing a video outside the window: mpv, which resolves a site's video page through
// yt-dlp. The program's proxy option goes to both, so the outside player takes the same
// route as every page the program fetches.

// The program's name, and what to install when it is missing (for the disabled command).
inline constexpr const char* kExternalPlayerName = "mpv";

// Full path of mpv found in PATH (UTF-8 as the file system gives it); "" when not installed.
std::string FindExternalPlayer();

// mpv's arguments for a video page address (GBK) with the proxy option proxyServer
// ("host:port", or "" for direct access): the proxy for mpv's own requests and for
// yt-dlp's, then the address after "--" so that it is never read as an option.
std::vector<std::string> ExternalPlayerArguments(const std::string& pageAddress, const std::string& proxyServer);

// What the user is told when mpv did not start (GBK): what to install.
std::string ExternalPlayerFailureText();

// Starts mpv for the page address with the program's current proxy option, detached; the
// caller's thread goes on at once. False when mpv is missing, the address is not a web
// address, or the program could not be started.
bool StartExternalPlayer(const std::string& pageAddress);
