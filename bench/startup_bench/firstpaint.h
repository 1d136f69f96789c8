#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>

// The readiness point of a program with a window, seen from outside and alike for every
// program: a top-level window of the process is mapped and drawn into for the first time.
// Create the watch before starting the program, so that its windows are watched from
// their creation on.
class FirstPaintWatch {
public:
    FirstPaintWatch();
    ~FirstPaintWatch();
    FirstPaintWatch(const FirstPaintWatch&) = delete;
    FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;

    // False when the display or its damage reports are not there.
    bool Ok() const { return m_display != nullptr && m_damageEvents >= 0; }
    // Reads what the server reports for up to timeout; true once a window of pid was drawn
    // into while mapped.
    bool Painted(pid_t pid, std::chrono::milliseconds timeout);

private:
    void Handle(pid_t pid);
    bool BelongsTo(unsigned long window, pid_t pid);

    struct _XDisplay* m_display = nullptr;
    int m_damageEvents = -1;
    std::map<unsigned long, unsigned long> m_damageOf;  // window -> its damage report
    std::map<unsigned long, bool> m_mapped;
    bool m_painted = false;
};
