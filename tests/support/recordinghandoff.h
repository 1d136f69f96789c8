#pragma once

#include "app/core/linkhandoff.h"

#include <string>
#include <vector>

namespace murvex::test {

// Records what a handed-over link asks of the frame: "play TITLE ADDRESS", "search KEYWORD".
struct RecordingHandoffTarget : app::IHandoffTarget {
    std::vector<std::string> calls;
    void Play(const app::PlayLink& link) override { calls.push_back("play " + link.title + " " + link.pageAddress); }
    void Search(const std::string& keyword) override { calls.push_back("search " + keyword); }
};

}  // namespace murvex::test
