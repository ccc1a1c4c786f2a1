#!/usr/bin/env bash
# Configures and builds into ./build: optimised code without debug information.
#   scripts/build.sh [--target NAME]... [configure options]
# With --target only the named programs (and what they link) are built; without, the
# product and every test. Configure options go to cmake, e.g.
# -DCMAKE_BUILD_TYPE=RelWithDebInfo for a build with debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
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
  cmake --build build --parallel "$(nproc)" --target "${targets[@]}"
else
  cmake --build build --parallel "$(nproc)"
fi
