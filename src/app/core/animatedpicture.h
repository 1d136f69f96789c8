#pragma once

#include "app/core/pixels.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace app {

// Turns one complete picture stream (a GIF or another format the decoder knows) into pixels.
using PictureDecoder = std::function<std::optional<Pixels>(const std::string& bytes)>;

struct GifFrame {
    Pixels picture;
    unsigned width = 0, height = 0, left = 0, top = 0;
    std::uint32_t delay = 0;
    unsigned disposal = 0;
};

// The window-free half of the animated picture control: loads a picture, takes an animated
// GIF apart into frames and plays them on a thread of its own into an off-screen picture.
// The thread never paints: it asks for a repaint through requestRepaint (which the window
// posts to its own thread), and the window copies the off-screen picture with Snapshot.
class CAnimatedPicture {
public:
    CAnimatedPicture(PictureDecoder decoder, std::function<void()> requestRepaint);
    ~CAnimatedPicture();
    CAnimatedPicture(const CAnimatedPicture&) = delete;
    CAnimatedPicture& operator=(const CAnimatedPicture&) = delete;

    // Where the diagnostic lines go (the debug output: standard error by default).
    void SetDebugOutput(std::function<void(const std::string&)> output);

    // Loads a resource compiled into the program (name "153", type "GIF", ...).
    bool LoadResource(const std::string& name, const std::string& type);
    // Releases what was loaded, then takes the picture apart. False leaves the control empty.
    bool LoadBytes(const std::string& data);
    // Makes the off-screen picture of the loaded size, filled with menuColour; cleared areas
    // get buttonFace from now on. False (and empty) when there is nothing of that size.
    bool Prepare(Rgb menuColour, Rgb buttonFace);

    // Plays an animated GIF on the animation thread, or draws a still picture once.
    void Draw();
    // Ends the animation thread; it continues from the same frame at the next Draw.
    void StopAnimation();
    // Stops and releases everything; back to the state after construction.
    void Clear();

    // A copy of the off-screen picture, taken while the thread is not drawing into it.
    Pixels Snapshot() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsGif() const { return m_bGif; }
    bool IsReady() const { return m_bReady; }
    bool HasStill() const { return m_still.has_value(); }
    bool IsPlaying() const { return m_bPlaying; }
    const std::vector<GifFrame>& Frames() const { return m_frames; }
    Rgb FillColour() const { return m_clrFill; }

private:
    void ThreadProc();
    void DisposeFrame(const GifFrame& frame);
    // Waits for the stop event up to ms; true when it was signalled.
    bool WaitForStop(std::uint32_t ms);
    bool LoadGif(const std::string& data);
    void Debug(const std::string& line) const;

    PictureDecoder m_decoder;
    std::function<void()> m_requestRepaint;
    std::function<void(const std::string&)> m_debugOutput;

    std::optional<Pixels> m_still;
    std::vector<GifFrame> m_frames;
    std::size_t m_nFrame = 0;  // touched by the thread only while it runs
    int m_width = 0, m_height = 0;
    Rgb m_clrFill{255, 255, 255};
    bool m_bGif = false;
    bool m_bReady = false;

    mutable std::mutex m_surfaceMutex;  // guards m_offscreen and m_saved
    Pixels m_offscreen;
    std::optional<Pixels> m_saved;

    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bPlaying{false};
    std::mutex m_eventMutex;  // the stop event and the thread's end
    std::condition_variable m_event;
    bool m_stopSignalled = false;
    bool m_threadDone = false;
    std::thread m_thread;
};

}  // namespace app
