#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a second instance hands to the running one: a tag and the bytes it sends (the raw
// command line followed by a NUL).
struct HandoffRecord {
    std::uint32_t tag = 0;
    std::string data;
};

// The main-window marker with its hand-off channel: a per-user socket named after `name`,
// listened on for as long as the object lives. Requests are read and checked on a thread
// of the listener; the owner handles them on its own (GUI) thread through ServePending, and
// each sender is answered only after its request was handled, so a hand-off is synchronous.
class HandoffListener {
public:
    // notify runs on the listener's thread whenever a request waits; the owner answers by
    // calling ServePending on its own thread (e.g. through CallAfter).
    HandoffListener(std::string_view name, std::function<void()> notify);
    ~HandoffListener();
    HandoffListener(const HandoffListener&) = delete;
    HandoffListener& operator=(const HandoffListener&) = delete;

    bool IsListening() const;

    // Hands every waiting request to the handlers, in order, then answers its sender.
    void ServePending(const std::function<void()>& onRestoreAndRaise,
                      const std::function<void(const HandoffRecord&)>& onRecord);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The sending side. Finds the listener `name`; false when there is none (no marked
// window). Asks it to restore and raise its window, then sends record when given, and
// returns after the receiver has handled it. A record over the channel's limit (64 KiB) is
// not sent; the window is still raised and the answer is true.
bool SendHandoff(std::string_view name, const std::optional<HandoffRecord>& record);

}  // namespace platform
