#!/usr/bin/env bash
# Saves pictures of the origin strip column (its three compact input strips) under Xvfb
# into a folder (default ./build/origin-pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/origin-pictures}
cmake --build build --target origin-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/origin-pictures "$out"
