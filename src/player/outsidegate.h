#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// When a page may hand an address to the desktop's browser. Only the program's own pages
// (res://) may ask, and only right after the user clicked or pressed a key in their view:
// a page the service or a site serves (the advertisement strips, a site's scripts) can
// open nothing, and no script opens windows by itself. Whatever asks, at most one address
// leaves the program per second.
class OutsideOpenGate {
public:
    using Clock = std::chrono::steady_clock;
    // How long after the user's click a page's message still counts as asked for by it.
    static constexpr std::chrono::milliseconds kGestureWindow{1000};
    // The shortest time between two openings.
    static constexpr std::chrono::milliseconds kSpacing{1000};

    // A page's openOutside message: pageAddress is the address its view shows, lastGesture
    // the time of the user's last click or key press in that view. True when the address
    // may be opened now; then it counts as an opening.
    bool AllowMessage(std::string_view pageAddress, std::optional<Clock::time_point> lastGesture,
                      Clock::time_point now);
    // Any opening (also a new window the user's click asked for): true at most once per
    // second; then it counts as an opening.
    bool AllowOpening(Clock::time_point now);

private:
    std::optional<Clock::time_point> m_lastOpening;
};
