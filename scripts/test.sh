#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# Most tests spend more time waiting (for the emulated device, a time-out, a window shown)
# than computing: twice as many as there are cores keep the cores busy. CTEST_PARALLEL_LEVEL,
# where set, says how many run at a time instead.
tests="${CTEST_PARALLEL_LEVEL:-$((2 * $(nproc)))}"
if ! [[ "$tests" =~ ^[1-9][0-9]*$ ]]; then
  echo "CTEST_PARALLEL_LEVEL takes a number of tests, 1 or more (it is '$tests')" >&2
  exit 2
fi
ctest --test-dir build --output-on-failure --parallel "$tests" --timeout 600
