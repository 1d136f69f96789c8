/*
 * Reports when a given process first has a mapped window drawn into, by watching the X server from
 * outside that process. The constructor opens the display, checks for the Damage extension and
 * asks for creation, map and unmap notices on the root's children. Handle gives each new window a
 * damage report, keeps each window's map state, and on a damage notice checks the map state and
 * the window's _NET_WM_PID. Painted waits on the connection and feeds queued events to Handle, and
 * once it has returned true it keeps returning true.
 */
#include "firstpaint.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

namespace {

// A window may be gone before the watch asks about it: that is no reason to stop.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

FirstPaintWatch::FirstPaintWatch() {
    XSetErrorHandler(&IgnoreError);
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        return;
    }
    int errors = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEvents, &errors)) {
        // A negative base makes Ok() false, so Painted returns false at once.
        m_damageEvents = -1;
        return;
    }
    // Top-level windows are the root's children (no window manager runs under the bench).
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // The selection reaches the server before the constructor returns, so a program spawned
    // afterwards cannot create a window unseen.
    XSync(m_display, False);
}

FirstPaintWatch::~FirstPaintWatch() {
    if (m_display) {
        XCloseDisplay(m_display);
    }
}

bool FirstPaintWatch::Painted(pid_t pid, std::chrono::milliseconds timeout) {
    if (!Ok()) {
        return false;
    }
    // Waits only when nothing is queued; poll returns early on input, and on timeout nothing is
    // read and the result stays false.
    if (!m_painted && XPending(m_display) == 0) {
        pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
        poll(&ready, 1, static_cast<int>(timeout.count()));
    }
    // Stops at the first matching paint and leaves later events queued.
    while (!m_painted && XPending(m_display) > 0) {
        Handle(pid);
    }
    return m_painted;
}

void FirstPaintWatch::Handle(pid_t pid) {
    XEvent event;
    XNextEvent(m_display, &event);
    if (event.type == CreateNotify) {
        const Window window = event.xcreatewindow.window;
        // With ReportNonEmpty, a window's damage sends one notice when its region goes from empty
        // to non-empty, and no more until the region is cleared.
        m_damageOf[window] = XDamageCreate(m_display, window, XDamageReportNonEmpty);
        XFlush(m_display);
    } else if (event.type == MapNotify) {
        m_mapped[event.xmap.window] = true;
    } else if (event.type == UnmapNotify) {
        m_mapped[event.xunmap.window] = false;
    } else if (event.type == m_damageEvents + XDamageNotify) {
        const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
        const Window window = damage->drawable;
        // A window never mapped is looked up as false, and the lookup adds it to the map.
        if (m_mapped[window] && BelongsTo(window, pid)) {
            m_painted = true;
        } else {
            // Not this one: report the next drawing again.
            XDamageSubtract(m_display, damage->damage, None, None);
            XFlush(m_display);
        }
    }
}

bool FirstPaintWatch::BelongsTo(unsigned long window, pid_t pid) {
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool belongs = false;
    // Asks for one 32-bit CARDINAL. A window without the property, or a destroyed one, fails these
    // checks and counts as not belonging.
    if (XGetWindowProperty(m_display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1) {
        belongs = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    }
    if (data) {
        XFree(data);
    }
    return belongs;
}
