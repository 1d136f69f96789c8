#pragma once

#include <atomic>

// What the navigation pane's workers are busy with: the catalogue download and the search
// runners each hide the busy animation only when the other is not running.
struct NavActivity {
    std::atomic<int> searchThreads{0};
    std::atomic<bool> updatingList{false};
};
