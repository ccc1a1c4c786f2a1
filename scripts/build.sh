#!/usr/bin/env bash
# Configures and builds into ./build: optimised code without debug information.
#   scripts/build.sh [--target NAME]... [configure options]
# With --target only the named programs (and what they link) are built; without, the
# product and every test. Configure options go to cmake, e.g.
# -DCMAKE_BUILD_TYPE=RelWithDebInfo for a build with debug information.
# It runs as many compile jobs at a time as there are cores, or CMAKE_BUILD_PARALLEL_LEVEL
# where that is set (CMAKE_BUILD_PARALLEL_LEVEL=2 bash scripts/build.sh on a shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "CMAKE_BUILD_PARALLEL_LEVEL takes a number of jobs, 1 or more (it is '$jobs')" >&2
  exit 2
fi
targets=()
configure=()
while [ "$#" -gt 0 ]; do
  case "$1" in
    --target) targets+=("$2"); shift 2 ;;
    *) configure+=("$1"); shift ;;
  esac
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${configure[@]}"
if [ "${#targets[@]}" -gt 0 ]; then
  cmake --build build --parallel "$jobs" --target "${targets[@]}"
else
  cmake --build build --parallel "$jobs"
fi
