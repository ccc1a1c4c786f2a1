#!/usr/bin/env bash
# Saves pictures of the ZT40's own windows under Xvfb into a folder (default
# ./build/zt40-pictures): ducking window at scale 1.5 (English, Chinese), headphone
# output strip at 154 x 302, device settings tree (440 x 244 collapsed; open, both languages).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/zt40-pictures}
cmake --build build --target zt40-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/zt40-pictures "$out"
