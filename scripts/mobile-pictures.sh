#!/usr/bin/env bash
# Saves pictures of the Mobile page's input and output strip rows in English and Chinese
# under Xvfb into a folder (default ./build/mobile-pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/mobile-pictures}
cmake --build build --target mobile-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/mobile-pictures "$out"
