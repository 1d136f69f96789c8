/*
 * Decides from timestamps alone; a refused call leaves m_lastOpening unchanged, and the first
 * opening always passes.
 */
#include "player/outsidegate.h"

#include "player/webaddress.h"

bool OutsideOpenGate::AllowMessage(std::string_view pageAddress, std::optional<Clock::time_point> lastGesture,
                                   Clock::time_point now) {
    if (!IsBuiltInPageAddress(pageAddress) || !lastGesture || *lastGesture > now ||
        now - *lastGesture > kGestureWindow) {
        return false;
    }
    return AllowOpening(now);
}

bool OutsideOpenGate::AllowOpening(Clock::time_point now) {
    // Exactly kSpacing after the last opening is allowed; 999 ms is not.
    if (m_lastOpening && now - *m_lastOpening < kSpacing) {
        return false;
    }
    m_lastOpening = now;
    return true;
}
