#!/usr/bin/env bash
# Saves pictures of the effect dialogs and blocks under Xvfb into a folder (default
# ./build/effect-pictures): compressor (English, Chinese; handle on the plateau), expander,
# denoise, the Mobile page's three effect blocks, and the noise-cancel and reverb strips
# (the reverb strip collapsed and expanded).
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program effect-pictures "${1:-}" compressor-english.png compressor-chinese.png expander.png denoise.png blocks.png effect-strips.png
