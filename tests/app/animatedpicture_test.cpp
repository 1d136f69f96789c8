/*
 * Drives the animated picture against a fake decoder. It checks loading, frame extraction, still
 * and animated drawing, stopping and clearing, then the pixel helpers. Each Picture counts repaint
 * requests and collects debug lines through the callbacks it hands the picture. Waits on repaints
 * give up after ten seconds, so a stalled animation fails the test instead of hanging it.
 */
#include "app/core/animatedpicture.h"
#include "app/core/gifwalk.h"
#include "giffixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

using murvex::test::BuildGif;
using murvex::test::GifImage;
using murvex::test::Image;

const app::Rgb kRed{255, 0, 0};
const app::Rgb kMenu{1, 2, 3};
const app::Rgb kFace{9, 9, 9};

// Stands in for the platform's decoder: a GIF stream becomes a red picture of its first
// image's size, unless it carries the comment "bad"; "STILL" data is a 3 x 2 picture.
std::optional<app::Pixels> FakeDecode(const std::string& bytes) {
    // rfind from position 0 matches only a prefix, so "STILL" must open the bytes.
    if (bytes.rfind("STILL", 0) == 0) {
        return app::Pixels(3, 2, kRed);
    }
    // The search covers the whole byte string, so the comment text anywhere in it makes decoding
    // fail.
    if (bytes.find("bad") != std::string::npos) {
        return std::nullopt;
    }
    std::vector<app::GifFrameStream> frames = app::GifWalker(bytes).ExtractFrames();
    if (frames.empty()) {
        return std::nullopt;
    }
    // The size comes from the first frame the walker finds: 5 x 4 for the single image of the
    // still test.
    return app::Pixels(static_cast<int>(frames[0].width), static_cast<int>(frames[0].height), kRed);
}

// Counts repaint requests and lets a test wait for a number of them.
struct RepaintCounter {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
    void operator()() {
        std::lock_guard lock(mutex);
        ++count;
        changed.notify_all();
    }
    bool WaitFor(int n) {
        std::unique_lock lock(mutex);
        // The predicate is checked again on every wake-up. If count has not reached n after ten
        // seconds, wait_for returns false, which the test then reports.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return count >= n; });
    }
};

struct Picture {
    RepaintCounter repaints;
    std::vector<std::string> debug;
    // It is declared after repaints and debug, so those members are built before the picture and
    // destroyed after it, while its callbacks can still reach them through this.
    app::CAnimatedPicture picture{FakeDecode, [this] { repaints(); }};
    Picture() {
        picture.SetDebugOutput([this](const std::string& line) { debug.push_back(line); });
    }
};

TEST(AnimatedPicture, DrawBeforeLoadOnlyWritesItsMessage) {
    Picture p;
    p.picture.Draw();
    EXPECT_EQ(p.debug, std::vector<std::string>{
                           "Call one of the CPictureEx::Load() member functions before calling "
                           "Draw()\n"});
    EXPECT_FALSE(p.picture.IsPlaying());
    EXPECT_EQ(p.repaints.count, 0);
}

TEST(AnimatedPicture, SingleImageIsAStillPictureWithoutThread) {
    Picture p;
    ASSERT_TRUE(p.picture.LoadBytes(BuildGif(5, 4, {Image(0, 0, 5, 4, 10)})));
    EXPECT_TRUE(p.picture.IsGif());
    EXPECT_TRUE(p.picture.HasStill());
    EXPECT_TRUE(p.picture.Frames().empty());
    EXPECT_EQ(p.picture.Width(), 5);
    EXPECT_EQ(p.picture.Height(), 4);
    ASSERT_TRUE(p.picture.Prepare(kMenu, kFace));
    // Prepare fills the picture with the menu colour before anything is drawn. The decoded red
    // shows only after Draw, as at the far corner (4, 3).
    EXPECT_EQ(p.picture.Snapshot().At(0, 0), kMenu);
    p.picture.Draw();
    EXPECT_FALSE(p.picture.IsPlaying());
    EXPECT_EQ(p.repaints.count, 1);
    EXPECT_EQ(p.picture.Snapshot().At(4, 3), kRed);
    EXPECT_EQ(p.picture.FillColour(), kFace);
}

TEST(AnimatedPicture, OtherDataGoesWholeToTheDecoder) {
    Picture p;
    ASSERT_TRUE(p.picture.LoadBytes("STILL picture bytes"));
    EXPECT_FALSE(p.picture.IsGif());
    EXPECT_EQ(p.picture.Width(), 3);
    EXPECT_EQ(p.picture.Height(), 2);
    // "neither" has no STILL prefix and yields no GIF frames, so the fake decoder fails and the
    // picture is expected to give up what it held.
    EXPECT_FALSE(p.picture.LoadBytes("neither"));
    EXPECT_FALSE(p.picture.IsReady());
    EXPECT_EQ(p.picture.Width(), 0);
}

TEST(AnimatedPicture, FramesThatDoNotDecodeAreLeftOut) {
    GifImage bad = Image(0, 0, 2, 2, 7);
    bad.between = murvex::test::CommentBlock("bad");
    Picture p;
    ASSERT_TRUE(p.picture.LoadBytes(BuildGif(4, 4, {Image(0, 0, 4, 4, 4, 2), bad,
                                                    Image(1, 1, 2, 2, 5, 3)})));
    // The image commented "bad" is dropped. The others keep their own delay, disposal and
    // position, so Image(1, 1, 2, 2, 5, 3) gives left 1, delay 5 and disposal 3.
    ASSERT_EQ(p.picture.Frames().size(), 2u);
    EXPECT_EQ(p.picture.Frames()[0].delay, 4u);
    EXPECT_EQ(p.picture.Frames()[1].delay, 5u);
    EXPECT_EQ(p.picture.Frames()[1].disposal, 3u);
    EXPECT_EQ(p.picture.Frames()[1].left, 1u);

    GifImage alsoBad = bad;
    EXPECT_FALSE(p.picture.LoadBytes(BuildGif(4, 4, {bad, alsoBad})));
    EXPECT_TRUE(p.picture.Frames().empty());
    EXPECT_FALSE(p.picture.LoadBytes(BuildGif(4, 4, {})));  // no frame at all
}

TEST(AnimatedPicture, AnimationLoopsUntilStoppedEvenWithEndlessDelays) {
    Picture p;
    // The second frame has no control block: it would wait 4294967286 ms.
    ASSERT_TRUE(p.picture.LoadBytes(
        BuildGif(4, 4, {Image(0, 0, 4, 4, 0), Image(0, 0, 4, 4, std::nullopt)})));
    ASSERT_TRUE(p.picture.Prepare(kMenu, kFace));
    p.picture.Draw();
    EXPECT_TRUE(p.repaints.WaitFor(2));  // the first frame, 100 ms, then the second
    EXPECT_TRUE(p.picture.IsPlaying());
    p.picture.StopAnimation();  // cuts the endless wait short
    EXPECT_FALSE(p.picture.IsPlaying());
    EXPECT_EQ(p.picture.Snapshot().At(2, 2), kRed);

    // A restarted animation goes on from where it stopped.
    int before = p.repaints.count;
    p.picture.Draw();
    EXPECT_TRUE(p.repaints.WaitFor(before + 1));
    p.picture.Clear();
    EXPECT_FALSE(p.picture.IsReady());
    // Clear is expected to reset the fill to white, not to the face colour that Prepare set.
    EXPECT_EQ(p.picture.FillColour(), (app::Rgb{255, 255, 255}));
    EXPECT_TRUE(p.picture.Snapshot().Empty());
}

TEST(AnimatedPicture, LoadsTheBusyAnimationResource) {
    Picture p;
    ASSERT_TRUE(p.picture.LoadResource("153", "GIF"));
    EXPECT_EQ(p.picture.Frames().size(), 8u);
    EXPECT_EQ(p.picture.Width(), 16);
    EXPECT_FALSE(p.picture.LoadResource("999", "GIF"));
    // The debug line names the missing id and ends in a newline, like the message Draw writes
    // before a load.
    EXPECT_EQ(p.debug.back(), "Load (resource): Error loading resource 999\n");
    // A resource that cannot be found leaves the picture as it was.
    EXPECT_EQ(p.picture.Frames().size(), 8u);
}

TEST(Pixels, FillCopyAndDrawStayInside) {
    app::Pixels canvas(4, 4, kMenu);
    app::FillRect(canvas, 3, 3, 5, 5, kRed);  // reaches past the edge
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(2, 2), kMenu);
    // A 3 x 3 copy from (2, 2) of a 4 x 4 canvas finds source pixels only in its first two rows
    // and columns. The rest lies outside and stays at the default Rgb.
    app::Pixels copy = app::CopyRect(canvas, 2, 2, 3, 3);
    EXPECT_EQ(copy.At(1, 1), kRed);
    EXPECT_EQ(copy.At(2, 2), (app::Rgb{}));  // outside the source
    app::Pixels dot(1, 1, kFace);
    EXPECT_TRUE(app::DrawScaled(canvas, dot, 0, 0, 2, 2));  // scaled up to 2 x 2
    EXPECT_EQ(canvas.At(1, 1), kFace);
    EXPECT_EQ(canvas.At(2, 1), kMenu);
    app::Pixels clear(1, 1);
    clear.rgba[3] = 0;  // transparent
    // A fully transparent source pixel leaves the canvas as it is, so (0, 0) keeps the face colour
    // drawn just before.
    app::DrawScaled(canvas, clear, 0, 0, 1, 1);
    EXPECT_EQ(canvas.At(0, 0), kFace);
    EXPECT_FALSE(app::DrawScaled(canvas, app::Pixels(), 0, 0, 1, 1));
}

}  // namespace
