#!/usr/bin/env bash
# Saves pictures of the input strips (Pro and Live input sections) and of the auto-gain
# dialog's four pages in English and Chinese under Xvfb into a folder (default
# ./build/input-pictures).
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program input-pictures "${1:-}" input-pro.png input-live.png autogain-{0,1,2,3}-{English,Chinese}.png
