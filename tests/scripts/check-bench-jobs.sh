#!/bin/sh
# scripts/bench.sh builds with as many compile jobs at a time as there are cores, or as many
# as CMAKE_BUILD_PARALLEL_LEVEL says where it is set, and refuses a value that is no number of
# jobs before it builds anything. A copy of the script runs in a tree of its own with
# stand-ins for cmake and nproc that note what they were asked; what it measures after the
# build is not there, so only its build is looked at.
#   check-bench-jobs.sh SCRIPT    exit status 0 when it does
set -eu
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree" "$work/tree/scripts" "$work/bin"
cp "$script" "$work/tree/scripts/bench.sh"
cat >"$work/bin/cmake" <<'STAND_IN'
#!/bin/sh
echo "$*" >>"$CALLS"
STAND_IN
cat >"$work/bin/nproc" <<'STAND_IN'
#!/bin/sh
echo 7
STAND_IN
chmod +x "$work/bin/cmake" "$work/bin/nproc"
export CALLS="$work/calls"

failed=0
# row: what CMAKE_BUILD_PARALLEL_LEVEL holds ("-" unset), the exit status wanted ("any" when
# the script goes on to measure), and the jobs of the build wanted ("-" no build)
row() {
  level=$1 status=$2 wanted=$3
  : >"$CALLS"
  set +e
  if [ "$level" = "-" ]; then
    env -u CMAKE_BUILD_PARALLEL_LEVEL -u BENCH_BUILD_DIR PATH="$work/bin:$PATH" \
      bash "$work/tree/scripts/bench.sh" >"$work/out" 2>&1
  else
    env -u BENCH_BUILD_DIR CMAKE_BUILD_PARALLEL_LEVEL="$level" PATH="$work/bin:$PATH" \
      bash "$work/tree/scripts/bench.sh" >"$work/out" 2>&1
  fi
  got=$?
  set -e
  built=$(grep -- '--build' "$CALLS" || true)
  jobs=-
  [ -z "$built" ] || jobs=$(echo "$built" | sed -n 's/.*--parallel \([^ ]*\) .*/\1/p')
  if { [ "$status" != any ] && [ "$got" != "$status" ]; } || [ "$jobs" != "$wanted" ]; then
    echo "CMAKE_BUILD_PARALLEL_LEVEL=$level bench.sh: exit $got, built '$built'; wanted exit $status, $wanted jobs" >&2
    cat "$work/out" >&2
    failed=1
  fi
}

row - any 7
row 2 any 2
row 0 2 -
row "x" 2 -
row "2 4" 2 -
exit $failed
