#!/usr/bin/env bash
# Saves pictures of the R75's own panels under Xvfb into a folder (default
# ./build/r75-page-pictures), each in English and Chinese: ducking window (scale 1.5),
# effects panel (900 x 649), scene and preset panels (200 x 600), device settings page.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/r75-page-pictures}
cmake --build build --target r75-page-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/r75-page-pictures "$out"
