#!/usr/bin/env bash
# Saves pictures of the input strips (Pro and Live input sections) and of the auto-gain
# dialog's four pages in English and Chinese under Xvfb into a folder (default
# ./build/input-pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/input-pictures}
cmake --build build --target input-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/input-pictures "$out"
