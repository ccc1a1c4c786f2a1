#!/bin/sh
# scripts/build.sh runs as many compile jobs at a time as there are cores, or as many as
# CMAKE_BUILD_PARALLEL_LEVEL says where it is set, and refuses a value that is no number of
# jobs. A copy of the script runs in a tree of its own with stand-ins for cmake and nproc
# that note what they were asked.
#   check-build-jobs.sh SCRIPT    exit status 0 when it does
set -eu
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree" "$work/tree/scripts" "$work/bin"
cp "$script" "$work/tree/scripts/build.sh"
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
# row: what CMAKE_BUILD_PARALLEL_LEVEL holds ("-" unset), the script's arguments, the exit
# status wanted, and the build line wanted ("-" none)
row() {
  level=$1 args=$2 status=$3 wanted=$4
  : >"$CALLS"
  set +e
  if [ "$level" = "-" ]; then
    env -u CMAKE_BUILD_PARALLEL_LEVEL PATH="$work/bin:$PATH" bash "$work/tree/scripts/build.sh" $args >"$work/out" 2>&1
  else
    env CMAKE_BUILD_PARALLEL_LEVEL="$level" PATH="$work/bin:$PATH" bash "$work/tree/scripts/build.sh" $args >"$work/out" 2>&1
  fi
  got=$?
  set -e
  built=$(grep -- '--build' "$CALLS" || true)
  [ -n "$built" ] || built="-"
  if [ "$got" != "$status" ] || [ "$built" != "$wanted" ]; then
    echo "CMAKE_BUILD_PARALLEL_LEVEL=$level build.sh $args: exit $got, built '$built'; wanted exit $status, '$wanted'" >&2
    cat "$work/out" >&2
    failed=1
  fi
}

row - "" 0 "--build build --parallel 7"
row 2 "" 0 "--build build --parallel 2"
row 3 "--target deckhand" 0 "--build build --parallel 3 --target deckhand"
row - "--target deckhand" 0 "--build build --parallel 7 --target deckhand"
row 0 "" 2 "-"
row "x" "" 2 "-"
row "2 4" "" 2 "-"
exit $failed
