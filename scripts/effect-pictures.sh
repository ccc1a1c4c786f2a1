#!/usr/bin/env bash
# Saves pictures of the effect dialogs and blocks under Xvfb into a folder (default
# ./build/effect-pictures): compressor (English, Chinese; handle on the plateau), expander,
# denoise, the Mobile page's three effect blocks, and the noise-cancel and reverb strips
# (the reverb strip collapsed and expanded).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/effect-pictures}
cmake --build build --target effect-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/effect-pictures "$out"
