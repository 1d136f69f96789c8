#pragma once

#include <wx/timer.h>

#include <algorithm>
#include <chrono>

namespace drill {

// A timer of the window's event loop that ticks every 50 ms and keeps the longest time
// between two ticks: while the loop is free, that stays near 50 ms.
class Heartbeat : public wxTimer {
public:
    using Clock = std::chrono::steady_clock;

    Heartbeat() { Start(50); }
    void Notify() override {
        const auto now = Clock::now();
        if (m_ticks++ > 0) m_longestGap = std::max(m_longestGap, now - m_last);
        m_last = now;
    }
    int Ticks() const { return m_ticks; }
    Clock::duration LongestGap() const { return m_longestGap; }

private:
    int m_ticks = 0;
    Clock::time_point m_last;
    Clock::duration m_longestGap{};
};

}  // namespace drill
