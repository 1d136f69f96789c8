/*
 * Loads a picture from a compiled resource or from bytes, splits an animated GIF into separately
 * decoded frames, and plays them on a thread of its own into an off-screen surface. Calls go in
 * order: LoadResource or LoadBytes, then Prepare (which sets m_bReady), then Draw. StopAnimation
 * and Clear end the thread. m_surfaceMutex guards the surface and the saved area between the
 * thread and Snapshot. m_eventMutex with m_event carries the stop request one way and the thread's
 * end the other.
 */
#include "app/core/animatedpicture.h"

#include "app/core/gifwalk.h"
#include "app/core/resources.h"

#include <chrono>
#include <cstdio>

namespace app {

namespace {

// How long StopAnimation waits for the thread to report its end before it logs a line and joins
// anyway.
constexpr auto kStopWait = std::chrono::milliseconds(5000);

}  // namespace

CAnimatedPicture::CAnimatedPicture(PictureDecoder decoder, std::function<void()> requestRepaint)
    : m_decoder(std::move(decoder)),
      m_requestRepaint(std::move(requestRepaint)),
      m_debugOutput([](const std::string& line) { std::fputs(line.c_str(), stderr); }) {}

CAnimatedPicture::~CAnimatedPicture() { Clear(); }

void CAnimatedPicture::SetDebugOutput(std::function<void(const std::string&)> output) {
    m_debugOutput = std::move(output);
}

void CAnimatedPicture::Debug(const std::string& line) const {
    if (m_debugOutput) {
        m_debugOutput(line);
    }
}

bool CAnimatedPicture::LoadResource(const std::string& name, const std::string& type) {
    std::optional<std::string_view> bytes = FindResource(name, type);
    if (!bytes) {
        Debug("Load (resource): Error loading resource " + name + "\n");
        return false;
    }
    // The resource bytes are copied into a string because LoadBytes takes one.
    return LoadBytes(std::string(*bytes));
}

bool CAnimatedPicture::LoadBytes(const std::string& data) {
    // Clearing first stops any running thread before its frames are replaced.
    Clear();
    bool loaded = false;
    if (GifWalker(data).IsGif()) {
        loaded = LoadGif(data);
    } else if ((m_still = m_decoder(data)) && !m_still->Empty()) {
        m_width = m_still->width;
        m_height = m_still->height;
        loaded = true;
    }
    if (!loaded) {
        // The second Clear drops partial state, such as m_bGif and the screen size set by LoadGif,
        // so a failed load leaves the control empty.
        Clear();
    }
    return loaded;
}

bool CAnimatedPicture::LoadGif(const std::string& data) {
    GifWalker walker(data);
    m_bGif = true;
    m_width = static_cast<int>(walker.ScreenWidth());
    m_height = static_cast<int>(walker.ScreenHeight());
    std::size_t count = walker.CountFrames();
    if (count == 0) {
        return false;
    }
    // A single-frame GIF is decoded whole as a still, so Draw paints it once and starts no thread.
    if (count == 1) {
        m_still = m_decoder(data);
        return m_still && !m_still->Empty();
    }
    for (GifFrameStream& stream : walker.ExtractFrames()) {
        std::optional<Pixels> picture = m_decoder(stream.bytes);
        if (!picture || picture->Empty()) {
            continue;  // a frame that does not decode is left out
        }
        m_frames.push_back({std::move(*picture), stream.width, stream.height, stream.left,
                            stream.top, stream.delay, stream.disposal});
    }
    return !m_frames.empty();
}

bool CAnimatedPicture::Prepare(Rgb menuColour, Rgb buttonFace) {
    // The surface takes the loaded size; with nothing loaded that is 0 x 0, which is empty, so the
    // control is cleared and false returned.
    Pixels surface(m_width, m_height, menuColour);
    if (surface.Empty()) {
        Clear();
        return false;
    }
    std::lock_guard lock(m_surfaceMutex);
    m_offscreen = std::move(surface);
    m_clrFill = buttonFace;
    m_bReady = true;
    return true;
}

void CAnimatedPicture::Draw() {
    if (!m_bReady) {
        Debug("Call one of the CPictureEx::Load() member functions before calling Draw()\n");
        return;
    }
    // Only a GIF with more than one frame animates. A joinable thread has been started and not yet
    // joined, so a second Draw does nothing.
    if (m_bGif && m_frames.size() > 1) {
        if (m_thread.joinable()) {
            return;  // already playing
        }
        try {
            // m_threadDone is reset before the start so StopAnimation waits for this thread's end
            // and not an earlier one.
            m_threadDone = false;
            m_thread = std::thread(&CAnimatedPicture::ThreadProc, this);
        } catch (const std::system_error&) {
            Debug("Draw: Couldn't start a GIF animation thread\n");
        }
        return;
    }
    if (m_still) {
        bool drawn;
        {
            std::lock_guard lock(m_surfaceMutex);
            // The still is drawn at the origin, scaled to the full loaded size; the repaint is
            // requested after the lock is released.
            drawn = DrawScaled(m_offscreen, *m_still, 0, 0, m_width, m_height);
        }
        if (drawn && m_requestRepaint) {
            m_requestRepaint();
        }
    }
}

bool CAnimatedPicture::WaitForStop(std::uint32_t ms) {
    std::unique_lock lock(m_eventMutex);
    // The predicate covers a stop signalled before the wait began, as well as spurious wake-ups. A
    // timeout returns false, meaning the frame's time is up.
    return m_event.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopSignalled; });
}

void CAnimatedPicture::DisposeFrame(const GifFrame& frame) {
    std::lock_guard lock(m_surfaceMutex);
    int left = static_cast<int>(frame.left), top = static_cast<int>(frame.top);
    int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
    // Disposal 2 fills the frame's rectangle with the fill colour. Disposal 3 puts back the area
    // saved before the frame was drawn, then drops the copy. Every other value leaves the frame as
    // drawn.
    if (frame.disposal == 2) {
        FillRect(m_offscreen, left, top, width, height, m_clrFill);
    } else if (frame.disposal == 3 && m_saved) {
        DrawScaled(m_offscreen, *m_saved, left, top, m_saved->width, m_saved->height);
        m_saved.reset();
    }
}

void CAnimatedPicture::ThreadProc() {
    m_bPlaying = true;
    // The frame at m_nFrame is disposed before the loop draws it: frame 0, or the frame where a
    // stopped animation broke off.
    DisposeFrame(m_frames[m_nFrame]);
    while (!m_bStop) {
        const GifFrame& frame = m_frames[m_nFrame];
        int left = static_cast<int>(frame.left), top = static_cast<int>(frame.top);
        int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
        bool drawn;
        {
            std::lock_guard lock(m_surfaceMutex);
            if (frame.disposal == 3) {
                // For disposal 3 the area under the frame is copied before the frame is drawn over
                // it.
                m_saved = CopyRect(m_offscreen, left, top, width, height);
            }
            drawn = DrawScaled(m_offscreen, frame.picture, left, top, width, height);
        }
        if (drawn && m_requestRepaint) {
            m_requestRepaint();
        }
        // m_bStop is checked both before and after the wait. The wait returns true early when a
        // stop is signalled; for example, a delay of 10 waits 100 ms.
        if (m_bStop || WaitForStop(FrameWaitMs(frame.delay)) || m_bStop) {
            break;
        }
        // Breaking before this line keeps the last frame on screen and keeps m_nFrame, so the next
        // Draw resumes with the same frame.
        DisposeFrame(frame);
        // With 3 frames, index 2 advances to 3, which equals the size, so it wraps to 0. The whole
        // surface is then refilled so the previous loop leaves nothing behind.
        if (++m_nFrame == m_frames.size()) {
            m_nFrame = 0;
            std::lock_guard lock(m_surfaceMutex);
            FillRect(m_offscreen, 0, 0, m_width, m_height, m_clrFill);
        }
    }
    m_bPlaying = false;
    // m_threadDone is set under m_eventMutex and notified so the predicate wait in StopAnimation
    // sees it.
    std::lock_guard lock(m_eventMutex);
    m_threadDone = true;
    m_event.notify_all();
}

void CAnimatedPicture::StopAnimation() {
    // m_bStop lets the loop exit at its next check; m_stopSignalled wakes a thread that is waiting
    // out a frame.
    m_bStop = true;
    {
        std::unique_lock lock(m_eventMutex);
        m_stopSignalled = true;
        m_event.notify_all();
        if (m_thread.joinable() &&
            !m_event.wait_for(lock, kStopWait, [this] { return m_threadDone; })) {
            // Frames and surfaces must outlive the thread: keep waiting rather than free them.
            Debug("StopAnimation: the animation thread did not end in time; waiting for it\n");
        }
    }
    // The thread is joined even after the timeout, because it reads the frames and surfaces that
    // Clear releases.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // The flags are reset so the thread started by the next Draw does not stop at once.
    std::lock_guard lock(m_eventMutex);
    m_stopSignalled = false;
    m_bStop = false;
}

void CAnimatedPicture::Clear() {
    // The thread must end before the frames it reads are released.
    StopAnimation();
    m_still.reset();
    m_frames.clear();
    m_nFrame = 0;
    m_width = m_height = 0;
    m_clrFill = Rgb{255, 255, 255};
    m_bGif = false;
    m_bReady = false;
    std::lock_guard lock(m_surfaceMutex);
    m_offscreen = Pixels();
    m_saved.reset();
}

Pixels CAnimatedPicture::Snapshot() const {
    std::lock_guard lock(m_surfaceMutex);
    // The copy is taken under the lock, so it never holds a half-drawn frame.
    return m_offscreen;
}

}  // namespace app
