#!/usr/bin/env bash
# Measures what a newcomer and CI wait for, each on a fresh clone of HEAD in a temporary
# folder with nothing cached (ccache off), and prints each figure beside its goal:
#   - bash scripts/test.sh (dependencies installed): build and every test, all cores
#   - the build folder's size after it
#   - one strip source edited: rebuild and rerun the tests of its folder
#   - bash scripts/run.sh to the window (the launcher's --shots saves its pictures and quits)
#   - with --two-cores: bash .ci/run pinned to two cores (taskset), which takes long
# Usage: scripts/build-times.sh [--two-cores | --ci-only] [--cores LIST]
#   --ci-only measures only the two-core row; LIST is for taskset (default 0,1). Run the
#   whole script under `taskset -c LIST` to measure the other rows on fewer cores.
set -euo pipefail
cd "$(dirname "$0")/.."
src="$PWD"
two=0
others=1
cores=0,1
while [ "$#" -gt 0 ]; do
  case "$1" in
    --two-cores) two=1 ;;
    --ci-only) two=1; others=0 ;;
    --cores) cores=$2; shift ;;
    *) echo "usage: $0 [--two-cores | --ci-only] [--cores LIST]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/deps.sh >/dev/null
work=$(mktemp -d /tmp/build-times.XXXXXX)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1
# Every figure is of the commit checked out when the script started.
rev=$(git rev-parse HEAD)
fresh() { rm -rf "$work/clone"; git clone -q "$src" "$work/clone"; git -C "$work/clone" checkout -q "$rev"; }
# seconds of wall time of a command run in the clone
timed() {
  local start end
  start=$(date +%s.%N)
  (cd "$work/clone" && "$@") >"$work/log" 2>&1 || { tail -30 "$work/log" >&2; echo "build-times: '$*' failed" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", b - a }'
}
mmss() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
rows=()
row() { rows+=("$(printf '%-58s %-14s %-10s %s' "$1" "$2" "$3" "$4")"); }
verdict() { [ "$1" -le "$2" ] && echo OK || echo MISS; }

if [ "$others" = 1 ]; then
fresh
t=$(timed bash scripts/run.sh --shots "$work/shots")
row "scripts/run.sh, fresh clone, $(nproc) cores, to the window" "$(mmss "$t")" "<= 4 min" "$(verdict "$t" 240)"

fresh
t=$(timed bash scripts/test.sh)
row "scripts/test.sh, fresh clone, $(nproc) cores" "$(mmss "$t")" "<= 8 min" "$(verdict "$t" 480)"
mb=$(du -sm "$work/clone/build" | cut -f1)
row "build folder after scripts/test.sh" "${mb} MB" "<= 1536 MB" "$(verdict "$mb" 1536)"

# One strip source edited: what a developer waits for before its tests have run again.
echo "// edited" >>"$work/clone/src/strips/mixer/MixerS1M2.cpp"
t=$(timed sh -c 'cmake --build build --parallel "$(nproc)" && QT_QPA_PLATFORM=offscreen ctest --test-dir build --parallel "$(nproc)" -R "^tst_Mixer"')
row "edit MixerS1M2.cpp, rebuild, rerun the tst_Mixer* tests" "${t} s" "<= 60 s" "$(verdict "$t" 60)"
fi

if [ "$two" = 1 ]; then
  fresh
  t=$(timed env CI=true taskset -c "$cores" bash .ci/run)
  row ".ci/run, fresh clone, two cores ($cores)" "$(mmss "$t")" "<= 30 min" "$(verdict "$t" 1800)"
fi

printf '%-58s %-14s %-10s %s\n' "figure" "measured" "goal" ""
printf '%s\n' "${rows[@]}"
