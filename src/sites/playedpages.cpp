/*
 * Keeps a process-wide list of player and page address pairs, newest first and capped at 64
 * entries. RememberPlayedPage adds pairs and PlayedPageOf searches them, both under the same
 * mutex; PlayedPageOf falls back to reading the play-failure address itself.
 */
#include "sites/playedpages.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

constexpr size_t kRemembered = 64;

std::mutex g_mutex;
std::deque<std::pair<std::string, std::string>> g_plays;  // newest first

}  // namespace

void RememberPlayedPage(const std::string& playerAddress, const std::string& pageAddress) {
    if (playerAddress.empty() || pageAddress.empty()) {
        return;
    }
    std::lock_guard lock(g_mutex);
    g_plays.emplace_front(playerAddress, pageAddress);
    if (g_plays.size() > kRemembered) {
        g_plays.pop_back();
    }
}

std::string PlayedPageOf(const std::string& playerAddress) {
    {
        std::lock_guard lock(g_mutex);
        // Searching newest first means the latest play of a player address wins.
        for (const auto& [player, page] : g_plays) {
            if (player == playerAddress) {
                return page;
            }
        }
    }
    static const std::string kErrorMark = "/145?errorurl=";
    const size_t error = playerAddress.find(kErrorMark);
    if (playerAddress.rfind("res://", 0) == 0 && error != std::string::npos) {
        return playerAddress.substr(error + kErrorMark.size());
    }
    return {};
}
