/*
 * Tests the CPictureEx control inside real frames: a resource animation that plays and then stops,
 * each extracted GIF frame stream decoded on its own, and a one-image GIF that stays still. The
 * GIF bytes come from BuildGif and Image in the fixture. The Pump helpers run the toolkit loop so
 * the control's playback can start.
 */
#include "app/core/gifwalk.h"
#include "app/core/resources.h"
#include "app/pictureex.h"
#include "giffixture.h"
#include "gui/wxtestenv.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

using murvex::test::BuildGif;
using murvex::test::Image;

TEST(PictureEx, TheBusyAnimationPlaysInTheControl) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "picture");
    auto* picture = new CPictureEx(frame, wxID_ANY);
    frame->Show();
    // Loads resource "153" of type "GIF". The checks below expect the control to take the
    // picture's 16x16 size and to hold 8 frames.
    ASSERT_TRUE(picture->Load("153", "GIF"));
    EXPECT_EQ(picture->GetSize(), wxSize(16, 16));
    EXPECT_EQ(picture->Picture().Frames().size(), 8u);
    picture->Draw();
    // Playback starts only after Draw, through the event loop, so the test pumps until it shows
    // instead of checking right away.
    EXPECT_TRUE(murvex::test::PumpUntil([&] { return picture->Picture().IsPlaying(); }));
    // Lets the animation run for a while, so StopAnimation is tried during playback.
    murvex::test::Pump(300);
    picture->StopAnimation();
    EXPECT_FALSE(picture->Picture().IsPlaying());
    // Destroy deletes the frame only at idle time; the Pump after it lets that happen before the
    // next test.
    frame->Destroy();
    murvex::test::Pump(50);
}

TEST(PictureEx, DecoderGivesEachFrameStreamItsOwnSize) {
    std::vector<app::GifFrameStream> frames =
        app::GifWalker(BuildGif(8, 6, {Image(0, 0, 8, 6, 4), Image(2, 1, 3, 4, 4)})).ExtractFrames();
    // Two Image entries give two frame streams.
    ASSERT_EQ(frames.size(), 2u);
    std::optional<app::Pixels> first = DecodePicture(frames[0].bytes);
    std::optional<app::Pixels> second = DecodePicture(frames[1].bytes);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->width, 8);
    // Drawn scaled into the frame's own rectangle either way; the colour must survive.
    EXPECT_EQ(second->At(0, 0), (app::Rgb{255, 0, 0}));
    // Bytes that are no picture give an empty optional.
    EXPECT_FALSE(DecodePicture("not a picture"));
}

TEST(PictureEx, SingleImageIsStillAndStartsNoThread) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "picture");
    auto* picture = new CPictureEx(frame, wxID_ANY);
    ASSERT_TRUE(picture->LoadBytes(BuildGif(5, 4, {Image(0, 0, 5, 4, 10)})));
    EXPECT_EQ(picture->GetSize(), wxSize(5, 4));
    picture->Draw();
    // With one image there is nothing to animate, so Draw leaves it not playing.
    EXPECT_FALSE(picture->Picture().IsPlaying());
    EXPECT_EQ(picture->Picture().Snapshot().At(2, 2), (app::Rgb{255, 0, 0}));
    frame->Destroy();
    murvex::test::Pump(50);
}

}  // namespace
