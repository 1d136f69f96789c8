/*
 * Checks GifWalker against GIFs built by the fixture and against the bundled busy animation. It
 * covers the header fields the walker reads, how many frames it counts, and the one-frame GIF
 * streams that ExtractFrames cuts out. Each stream is fed back into a new walker, so extraction
 * and counting must agree. Damaged input is expected to end the walk at the first unreadable block
 * while keeping the frames before it.
 */
#include "app/core/gifwalk.h"
#include "app/core/resources.h"
#include "giffixture.h"

#include <gtest/gtest.h>

namespace {

using murvex::test::BuildGif;
using murvex::test::GifImage;
using murvex::test::Image;

TEST(GifWalk, ReadsFramesWithTheirPlacesDelaysAndDisposal) {
    std::string gif = BuildGif(8, 6, {
        Image(0, 0, 8, 6, 4, 2),
        Image(2, 1, 3, 4, 5, 3),
        Image(1, 2, 2, 2, std::nullopt, 0),
    });
    app::GifWalker walker(gif);
    EXPECT_TRUE(walker.IsGif());
    EXPECT_EQ(walker.ScreenWidth(), 8u);
    EXPECT_EQ(walker.ScreenHeight(), 6u);
    // Four colours of three bytes make a 12-byte table; with the 6-byte header and 7-byte screen
    // descriptor, the first block starts at offset 25, the figure the later checks use.
    EXPECT_EQ(walker.GlobalTableSize(), 12u);
    EXPECT_EQ(walker.CountFrames(), 3u);

    std::vector<app::GifFrameStream> frames = walker.ExtractFrames();
    ASSERT_EQ(frames.size(), 3u);
    struct Expected {
        unsigned left, top, width, height;
        std::uint32_t delay;
        unsigned disposal;
    } expected[] = {{0, 0, 8, 6, 4, 2}, {2, 1, 3, 4, 5, 3}, {1, 2, 2, 2, 0xFFFFFFFFu, 0}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].left, expected[i].left) << i;
        EXPECT_EQ(frames[i].top, expected[i].top) << i;
        EXPECT_EQ(frames[i].width, expected[i].width) << i;
        EXPECT_EQ(frames[i].height, expected[i].height) << i;
        EXPECT_EQ(frames[i].delay, expected[i].delay) << i;
        EXPECT_EQ(frames[i].disposal, expected[i].disposal) << i;
        // Each stream is a GIF of its own: the loaded header, screen and table, one unit.
        EXPECT_EQ(frames[i].bytes.substr(0, 25), gif.substr(0, 25)) << i;
        // 0x3B is the GIF trailer, so each stream is closed even where the source goes on with
        // more images.
        EXPECT_EQ(frames[i].bytes.back(), '\x3B') << i;
        EXPECT_EQ(app::GifWalker(frames[i].bytes).CountFrames(), 1u) << i;
    }
}

TEST(GifWalk, StreamHoldsBlocksAfterTheControlBlockButNotBeforeIt) {
    std::string comment = murvex::test::CommentBlock("inside");
    GifImage first = Image(0, 0, 2, 2, 10, 0);
    first.between = comment;
    std::string gif = BuildGif(2, 2, {first, Image(0, 0, 2, 2, 10, 0)});
    // A looping block ahead of the first unit is skipped, not part of any frame.
    std::string withApp = gif.substr(0, 25) + murvex::test::ApplicationBlock() + gif.substr(25);
    std::vector<app::GifFrameStream> frames = app::GifWalker(withApp).ExtractFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NE(frames[0].bytes.find(comment), std::string::npos);
    EXPECT_EQ(frames[1].bytes.find(comment), std::string::npos);
    EXPECT_EQ(frames[0].bytes.find("NETSCAPE"), std::string::npos);
    // After the shared 25-byte prefix, the first frame opens with the graphic control extension
    // (introducer 0x21, label 0xF9, size 4), so nothing before the control block was copied.
    EXPECT_EQ(frames[0].bytes.substr(25, 3), "\x21\xF9\x04");
}

TEST(GifWalk, StopsAtTheFirstBlockItCannotTake) {
    std::string twoFrames = BuildGif(2, 2, {Image(0, 0, 2, 2, 1), Image(0, 0, 2, 2, 1)});
    std::string oneFrame = BuildGif(2, 2, {Image(0, 0, 2, 2, 1)}, false);
    struct Case {
        std::string name, data;
        std::size_t frames;
    } cases[] = {
        {"whole", twoFrames, 2},
        {"cut in the second image", twoFrames.substr(0, twoFrames.size() - 4), 1},
        {"cut in the first control block", twoFrames.substr(0, 28), 0},
        {"no trailer", oneFrame, 1},
        {"unknown extension label", oneFrame.substr(0, 25) + "\x21\x77" + oneFrame.substr(25), 0},
        {"unknown block after a frame", oneFrame + "\x99", 1},
        {"header only", twoFrames.substr(0, 10), 0},
        {"not a GIF", "PNG....", 0},
    };
    // Cutting 28 bytes stops three bytes into the first control block and keeps no frame; a stray
    // byte after a finished frame keeps that frame, unlike an unknown label before the first
    // image.
    for (const Case& c : cases) {
        EXPECT_EQ(app::GifWalker(c.data).CountFrames(), c.frames) << c.name;
        EXPECT_EQ(app::GifWalker(c.data).ExtractFrames().size(), c.frames) << c.name;
    }
    // Only the signature and version count: six bytes of GIF87a pass alone, while version 88a
    // fails whatever follows.
    EXPECT_FALSE(app::GifWalker("GIF88a-------").IsGif());
    EXPECT_TRUE(app::GifWalker("GIF87a").IsGif());
}

TEST(GifWalk, FrameWaits) {
    struct Case {
        std::uint32_t delay, ms;
    } cases[] = {
        {0, 100}, {4, 100}, {5, 50}, {10, 100}, {0xFFFFFFFFu, 4294967286u},
    };
    // 0 and 4 both give 100 ms, while 5 gives 50 and 10 gives 100, so delays are read as
    // hundredths and the smallest are raised to 100 ms rather than scaled.
    for (const Case& c : cases) {
        EXPECT_EQ(app::FrameWaitMs(c.delay), c.ms) << c.delay;
    }
}

TEST(GifWalk, TheBusyAnimationResourceHasEightFramesOfSixteenPixels) {
    std::optional<std::string_view> gif = app::FindResource("153", "GIF");
    ASSERT_TRUE(gif);
    app::GifWalker walker(*gif);
    EXPECT_EQ(walker.ScreenWidth(), 16u);
    EXPECT_EQ(walker.ScreenHeight(), 16u);
    std::vector<app::GifFrameStream> frames = walker.ExtractFrames();
    ASSERT_EQ(frames.size(), 8u);
    for (const auto& frame : frames) {
        EXPECT_EQ(frame.delay, 0u);
    }
    // The lookup is keyed by type as well as name: the same name under another type finds nothing.
    EXPECT_FALSE(app::FindResource("153", "BITMAP"));
}

}  // namespace
