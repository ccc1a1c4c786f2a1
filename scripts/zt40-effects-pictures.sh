#!/usr/bin/env bash
# Saves pictures of the ZT40 effects page under Xvfb into a folder (default
# ./build/zt40-effects-pictures): loaded from a workspace in English at 879 x 574, in
# Chinese at 1.5 times that and at its minimum size, then in the BPM unit with both
# bypasses on.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/zt40-effects-pictures}
cmake --build build --target zt40-effects-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/zt40-effects-pictures "$out"
