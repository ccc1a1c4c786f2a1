#!/usr/bin/env bash
# Saves pictures of the Easy page's two strip rows (NC1 chosen, IN 2 and HP muted)
# under Xvfb into a folder (default ./build/easy-pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/easy-pictures}
cmake --build build --target easy-pictures >/dev/null
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/tests/easy-pictures "$out"
