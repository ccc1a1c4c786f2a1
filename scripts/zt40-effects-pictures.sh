#!/usr/bin/env bash
# Saves pictures of the ZT40 effects page under Xvfb into a folder (default
# ./build/zt40-effects-pictures): loaded from a workspace in English at 879 x 574, in
# Chinese at 1.5 times that and at its minimum size, then in the BPM unit with both
# bypasses on.
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program zt40-effects-pictures "${1:-}" effects-english.png effects-chinese-1.5.png effects-minimum.png effects-bpm-bypass.png
