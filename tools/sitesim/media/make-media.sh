#!/usr/bin/env bash
# Makes the simulator's films again (they are kept in the repository; nothing builds them):
#   demo.webm  6 s of a moving colour-bar picture, 320x240, VP8 in WebM (what the embed page plays)
#   h264.mp4   3 s of the same, 160x120, H.264 in MP4 (the sites' own format, for the playback test)
# Needs gstreamer1.0-tools, gstreamer1.0-plugins-good (vp8enc, webmmux, mp4mux) and
# gstreamer1.0-plugins-bad (openh264enc, h264parse), all from Debian.
set -euo pipefail
cd "$(dirname "$0")"
picture='videotestsrc pattern=smpte horizontal-speed=4'
gst-launch-1.0 -q $picture num-buffers=150 ! video/x-raw,width=320,height=240,framerate=25/1 \
  ! vp8enc deadline=1 target-bitrate=200000 ! webmmux ! filesink location=demo.webm
gst-launch-1.0 -q $picture num-buffers=75 ! video/x-raw,width=160,height=120,framerate=25/1 \
  ! openh264enc ! h264parse ! mp4mux faststart=true ! filesink location=h264.mp4
