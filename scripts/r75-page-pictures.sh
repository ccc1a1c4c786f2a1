#!/usr/bin/env bash
# Saves pictures of the R75's own panels under Xvfb into a folder (default
# ./build/r75-page-pictures), each in English and Chinese: ducking window (scale 1.5),
# effects panel (900 x 649), scene and preset panels (200 x 600), device settings page.
set -euo pipefail
source "$(dirname "$0")/picture-program.sh"
run_picture_program r75-page-pictures "${1:-}" {ducking,effects,preset-panels,device-page}-{english,chinese}.png
