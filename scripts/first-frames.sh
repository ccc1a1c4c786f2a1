#!/usr/bin/env bash
# Counts first frames that are not the settled layout: starts the emulated application
# under Xvfb on the Mobile, Live and Pro pages, STARTS times each, and in each start
# compares the device window's first frame, and the first frame of every dialog the page
# opens (each opened OPENINGS times), with the frame it settles on.
#   [LEVEL_RATE=N] scripts/first-frames.sh [STARTS (default 10)] [OPENINGS (default 2)] [folder]
# The starts meet a factory-fresh emulated device, and then as many again a device that kept a
# state other than its factory one from an earlier run (its compressor on and set, other input
# equalizer gains), as a device does that the user set before the application restarts; the
# counts of those starts are printed under the page's name with "-kept". Levels are off unless
# LEVEL_RATE gives the device's level reports per second. Pairs that differ are saved into the folder (default
# ./build/first-frames; a relative folder is taken from the directory the script was started
# in), with a log of every frame.
# Prints per page and window how many first frames differed from the settled picture and
# how many had widgets placed, sized or styled otherwise; exits 1 when any first frame
# differed (with levels streaming, when any had widgets moved: the meters move anyway).
set -euo pipefail
top=$(realpath "$(dirname "$0")/..")
starts=${1:-10}
openings=${2:-2}
rate=${LEVEL_RATE:-0}
out=$(realpath -m -- "${3:-$top/build/first-frames}")
cd "$top"
if [ "${FIRST_FRAMES_UNDER_XVFB:-}" != 1 ]; then
  bash scripts/build.sh --target deckhand-emulated >/dev/null
  mkdir -p "$out"
  # Only the pictures of an earlier count go; the folder may hold other things.
  find "$out" -maxdepth 1 \( -name '*-first.png' -o -name '*-settled.png' \) -delete
  export FIRST_FRAMES_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash scripts/first-frames.sh "$starts" "$openings" "$out"
fi

app=build/tests/deckhand-emulated
log="$out/first-frames.log"
: >"$log"
# The registers the emulated R75 keeps between runs (see the launcher's --factory-device): a
# compressor switched on at threshold -20 dB, ratio 4:1, make-up gain 6 dB and mix 80 %, and
# the input equalizers' output gains at -6 and -9 dB. Written before each such start, since
# a start may change what the device keeps.
kept_state() {
  mkdir -p build/tests/emulated-home
  cat >build/tests/emulated-home/device-R75-FH000001.json <<'JSON'
{"format": "KELVARO emulated device registers", "version": 1, "model": "R75",
 "registers": {"4601": 0, "4602": -20, "4603": 40, "4606": 6, "4608": 80, "9B12": -6, "9B13": -9}}
JSON
}
failed=0
for device in factory kept; do
  for mode in 1 2 3; do
    for ((start = 1; start <= starts; ++start)); do
      status=0
      if [ "$device" = factory ]; then
        start_options=(--factory-device)
      else
        kept_state
        start_options=()
      fi
      # The launcher names its counts by page; the kept device's get "-kept" after it.
      timeout 600 "$app" "${start_options[@]}" --auth-mode "$mode" --level-rate "$rate" \
        --first-frames "$openings" --first-frames-out "$out" 2>/dev/null |
        if [ "$device" = kept ]; then sed -E 's/^(first-frames: [a-z]+)-/\1-kept-/'; else cat; fi \
        >>"$log" || status=${PIPESTATUS[0]}
      if [ "$status" -gt 1 ]; then
        echo "first-frames: the run with --auth-mode $mode on the $device device ended with $status" >&2
        failed=1
      fi
    done
  done
done
# The counts of each run, summed per page and window.
awk -v rate="$rate" '
  /^first-frames: .*: [0-9]+ of [0-9]+ first frames differ/ {
    name = $2; sub(/:$/, "", name); differ[name] += $3; total[name] += $5; moved[name] += $13
    if (!(name in seen)) { seen[name] = 1; order[++n] = name } }
  END {
    printf "%-20s %s\n", "level reports/s:", rate
    for (i = 1; i <= n; ++i) {
      k = order[i]
      printf "%-20s %4d of %4d first frames differ, %4d with widgets moved\n", k, differ[k], total[k], moved[k]
      bad += (rate > 0 ? moved[k] : differ[k])
    }
    exit bad > 0 }' "$log" || failed=1
echo "first-frames: details in $log"
exit "$failed"
