#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# Most tests spend more time waiting (for the emulated device, a time-out, a window shown)
# than computing: twice as many as there are cores keep the cores busy.
ctest --test-dir build --output-on-failure --parallel "$((2 * $(nproc)))" --timeout 600
