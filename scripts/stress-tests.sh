#!/usr/bin/env bash
# Runs the whole test suite N times in a row (default 20) with `ctest --parallel 16` while
# busy-loop processes (default 8, STRESS_LOAD=n) keep the machine loaded, and prints one
# line per failed run with the failing tests and a summary line. Builds ./build once first
# (STRESS_NO_BUILD=1 uses the build as it is). Exits non-zero when any run failed.
# Each run's output is kept in build/stress/run-<i>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20}"
load="${STRESS_LOAD:-8}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ && "$load" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [runs]   (STRESS_LOAD=busy loops, default 8)" >&2
  exit 2
fi

if [ "${STRESS_NO_BUILD:-0}" != 1 ]; then
  bash scripts/build.sh >/dev/null
fi

busy=()
stop_load() {
  local pid
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${busy[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  busy=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < load; ++i)); do
  bash -c 'while :; do :; done' &
  busy+=("$!")
done

logs=build/stress
mkdir -p "$logs"
failed_list=build/Testing/Temporary/LastTestsFailed.log
export QT_QPA_PLATFORM=offscreen
passed=0
for ((run = 1; run <= runs; ++run)); do
  rm -f "$failed_list"
  start=$SECONDS
  if ctest --test-dir build --output-on-failure --parallel 16 --timeout 600 >"$logs/run-$run.log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run: passed ($((SECONDS - start)) s)"
  else
    names="(see $logs/run-$run.log)"
    if [ -s "$failed_list" ]; then
      names=$(cut -d: -f2- "$failed_list" | tr '\n' ' ')
    fi
    echo "run $run: FAILED ($((SECONDS - start)) s): $names"
  fi
done
stop_load
echo "stress: $passed of $runs runs passed (ctest --parallel 16, $load busy loops)"
[ "$passed" -eq "$runs" ]
