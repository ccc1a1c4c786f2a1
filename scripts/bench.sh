#!/usr/bin/env bash
# Builds Release into ./build-release (or $BENCH_BUILD_DIR) and prints each figure beside
# its goal, measured side by side in one run:
#   frames encoded+decoded per second        (bench/bench_Frames)
#   frames decoded and dispatched into the shown Live page per second, one core
#                                             (bench/bench_WindowDispatch)
#   attribute change -> hid_write p50 / p99   (bench/bench_AttributeLatency)
#   compressor level reports handled per second and chart refreshes per event-loop pass
#                                             (bench/bench_CompressorLevels)
#   equalizer band edit -> model and chart updated, median (bench/bench_EqualizerEdit)
#   equalizer curve file of 100,000 rows read into the model, and files within the size
#   cap that are hard on a reader, median; the same as a first import in a fresh process,
#   with the peak memory the import added  (bench/bench_EqualizerFiles)
#   start-up to the Live page first painted, also as a ratio to a minimal Qt program
#   (bench/FloorWindow), RSS with the Live page, idle CPU and wakeups with no device
#   traffic, CPU while the device streams levels of every channel at 2,000 and 8,000
#   reports/s with the Live page shown and at 8,000 with the Mobile and Pro pages, each
#   as a ratio to a minimal Qt program repainting as many plain bars as the page shows
#   meters at 50 Hz beside it (bench/FloorMeters), and the paints per second of the
#   busiest meter then
#                                             (scripts/bench_app.py, under one Xvfb)
#   auto-save while a value changes 100 times a second: the GUI thread's time spent on it
#   against a plain settings write per change as the floor, and its time beyond the same
#   changes set in memory only (the second floor), on the disk as it is and with every
#   flush 10 ms slower (bench/bench_AutoSave, bench/SlowFlush.cpp preloaded), and the
#   window's own rates while the Live page's IN 1 gain dial is dragged (100 pointer moves
#   a second, 1 dB each) against its rates at rest, levels streaming, with the time from
#   the quit after the drag to the process's end, both disks; and that time with a
#   workspace write held by the disk
#                                             (scripts/bench_drag.py, under Xvfb)
# Options: --no-build        measure what is already built
#          --rounds N        rounds of each start-up, streaming and drag case (default 5;
#                            the medians are printed)
#          --only autosave   build and measure the auto-save figures only
# It builds with as many compile jobs at a time as there are cores, or CMAKE_BUILD_PARALLEL_LEVEL
# where that is set, as scripts/build.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BENCH_BUILD_DIR:-build-release}
rounds=5
build=1
only=
usage() { echo "usage: $0 [--no-build] [--rounds N] [--only autosave]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0 ;;
    --rounds) rounds=$2; shift ;;
    --only) only=$2; shift; [ "$only" = autosave ] || usage ;;
    *) usage ;;
  esac
  shift
done

autosave_targets="bench_AutoSave slow-flush deckhand-emulated"
if [ "$only" = autosave ]; then
  targets=$autosave_targets
else
  targets="bench_Frames bench_WindowDispatch bench_AttributeLatency bench_CompressorLevels bench_EqualizerEdit bench_EqualizerFiles floor-window floor-meters $autosave_targets"
fi
if [ "$build" = 1 ]; then
  jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "CMAKE_BUILD_PARALLEL_LEVEL takes a number of jobs, 1 or more (it is '$jobs')" >&2
    exit 2
  fi
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKHAND_BUILD_TESTS=ON -DDECKHAND_BUILD_BENCH=ON >/dev/null
  # shellcheck disable=SC2086 # one target per word
  cmake --build "$build_dir" --parallel "$jobs" --target $targets >/dev/null
fi

failed=0
# name, value text, goal text, OK or MISS
line() {
  printf '%-34s %-10s %-18s %s\n' "$1" "$2" "$3" "$4"
  [ "$4" = OK ] || failed=1
}
# awk comparisons: ok VALUE OP LIMIT
ok() { awk -v v="$1" -v l="$3" "BEGIN { exit !(v $2 l) }" && echo OK || echo MISS; }

# Auto-save while one value changes 100 times a second (bench/bench_AutoSave): the GUI
# thread's busy time with the workspace store beside a plain settings write per change (the
# floor) and beside the same changes set in memory only (the second floor: what the store
# costs beyond the changes themselves), in one run, in a folder of the build tree; on the
# disk as it is and with the slow-flush library preloaded. Then the window's rates while the
# Live page's IN 1 gain dial is dragged against its rates at rest, levels streaming, and the
# time from the quit to the process's end (scripts/bench_drag.py); and that time with a
# workspace write held by the disk when the quit comes.
autosave_row() {
  local slow="$build_dir/bench/libslow-flush.so"
  local disk label out drag
  # ok on a figure that is a number; a missing one misses.
  okn() { [[ $1 =~ ^[0-9]+(\.[0-9]+)?$ ]] && ok "$@" || echo MISS; }
  for disk in plain slow; do
    if [ "$disk" = plain ]; then
      out=$("$build_dir/bench/bench_AutoSave" || true)
      label="plain disk"
    else
      out=$(LD_PRELOAD="$slow" "$build_dir/bench/bench_AutoSave" || true)
      label="slow flush"
    fi
    get_as() { awk -v k="$1" '$1 == k { print $2 }' <<<"$out"; }
    line "auto-save, $label" "$(printf %.0f "$(get_as store_busy_ms)") ms" \
      "floor $(printf %.0f "$(get_as floor_busy_ms)") ms, $(get_as file_system)" OK
    line "  ratio to the floor" "$(get_as ratio)x" "goal <= 0.25x" "$(okn "$(get_as ratio)" '<=' 0.25)"
    line "  changes in memory only" "$(printf %.0f "$(get_as memory_busy_ms)") ms" "second floor, no disk" OK
    line "  store beyond the changes" "$(printf %.0f "$(get_as store_beyond_memory_ms)") ms" \
      "$(get_as store_beyond_memory_per_change_us) us per change" OK
    # The store's whole cost to the same changes in memory only (on the plain disk a goal).
    if [ "$disk" = plain ]; then
      line "  store to the changes in memory" "$(get_as memory_ratio)x" "goal <= 3x" \
        "$(okn "$(get_as memory_ratio)" '<=' 3)"
    else
      line "  store to the changes in memory" "$(get_as memory_ratio)x" "plain disk's goal 3x" OK
    fi
    line "  last change on the disk" "$(get_as last_change_on_disk)" "goal yes" \
      "$( [ "$(get_as last_change_on_disk)" = yes ] && echo OK || echo MISS)"
  done
  for disk in plain slow; do
    if [ "$disk" = plain ]; then
      drag=$(xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        python3 scripts/bench_drag.py "$build_dir/tests/deckhand-emulated" "$rounds" 10)
      label="plain disk"
    else
      drag=$(xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        python3 scripts/bench_drag.py "$build_dir/tests/deckhand-emulated" "$rounds" 10 --preload "$slow")
      label="slow flush"
    fi
    get_drag() { awk -F '\t' -v k="drag_$1" '$1 == k { print $2 }' <<<"$drag"; }
    line "IN 1 gain dragged, $label" "$(printf %.0f "$(get_drag moves_per_s)")/s" "moves, of 100/s" OK
    line "  busiest meter's paints/s" "$(get_drag meter_paints_per_s)" "at rest $(get_drag rest_meter_paints_per_s)" OK
    line "  ratio to at rest" "$(get_drag meter_paints_ratio)x" "goal >= 0.9x" \
      "$(okn "$(get_drag meter_paints_ratio)" '>=' 0.9)"
    line "  window frames drawn/s" "$(get_drag frames_per_s)" "at rest $(get_drag rest_frames_per_s)" OK
    line "  window update requests/s" "$(get_drag requests_per_s)" "at rest $(get_drag rest_requests_per_s)" OK
    line "  gaps over 50 ms per 10 s" "$(get_drag gaps_per_10s)" "at rest $(get_drag rest_gaps_per_10s)" OK
    line "  quit to the end of the process" "$(get_drag quit_s) s" "" OK
  done
  # The end of the run while the disk holds a workspace write (120 s): from the quit to the
  # process's end, within the end of the run's one bound.
  drag=$(xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    python3 scripts/bench_drag.py "$build_dir/tests/deckhand-emulated" "$rounds" 3 --preload "$slow" --hold-at-end)
  line "quit with a workspace write held" "$(get_drag held_quit_s) s" "goal <= 32 s (bound 30 s)" \
    "$(okn "$(get_drag held_quit_s)" '<=' 32)"
}

if [ "$only" = autosave ]; then
  autosave_row
  exit "$failed"
fi

# Frame codec throughput.
frames=$("$build_dir/bench/bench_Frames" --benchmark_format=json 2>/dev/null |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"])')
line "frames encoded+decoded/s" "$(awk -v v="$frames" 'BEGIN { printf "%.1fM", v / 1e6 }')" "goal >= 1M" "$(ok "$frames" '>=' 1000000)"

# Frames decoded and dispatched by the R75 window with its Live page shown.
dispatch=$(QT_QPA_PLATFORM=offscreen "$build_dir/bench/bench_WindowDispatch" --benchmark_format=json 2>/dev/null |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"])')
line "frames decoded+dispatched/s (Live)" "$(awk -v v="$dispatch" 'BEGIN { printf "%.2fM", v / 1e6 }')" "goal >= 1M" "$(ok "$dispatch" '>=' 1000000)"

# Attribute change to hid_write.
latency=$("$build_dir/bench/bench_AttributeLatency" 10000)
p50=$(awk '$1 == "p50_us" { print $2 }' <<<"$latency")
p99=$(awk '$1 == "p99_us" { print $2 }' <<<"$latency")
line "attribute -> hid_write p50" "${p50} us" "" OK
line "attribute -> hid_write p99" "${p99} us" "goal <= 1000 us" "$(ok "$p99" '<=' 1000)"

# Compressor dialog: level reports in bursts of four per event-loop pass, through the
# curve model and the coalesced chart refresh.
read -r rate per_pass < <(QT_QPA_PLATFORM=offscreen "$build_dir/bench/bench_CompressorLevels" \
  --benchmark_filter='levelBursts/4$' --benchmark_format=json 2>/dev/null |
  python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["items_per_second"], b["refreshes_per_pass"])')
line "compressor level reports/s" "$(printf %.0f "$rate")" "goal >= 500/s" "$(ok "$rate" '>=' 500)"
line "compressor chart refreshes per pass" "$(printf %.3f "$per_pass")" "goal <= 1" "$(ok "$per_pass" '<=' 1)"

# Equalizer: one band edited, its model and three series updated (median of repetitions).
eq_us=$(QT_QPA_PLATFORM=offscreen "$build_dir/bench/bench_EqualizerEdit" --benchmark_filter='BM_BandEdit/' \
  --benchmark_format=json 2>/dev/null |
  python3 -c 'import json,sys; print([b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"][0]["real_time"])')
line "equalizer band edit (median)" "$(printf %.2f "$(awk -v v="$eq_us" 'BEGIN { print v / 1000 }')") ms" "goal <= 2 ms" "$(ok "$eq_us" '<=' 2000)"

# Equalizer files (bench/bench_EqualizerFiles, one run): the largest curve file allowed read,
# fitted and put on the grid, and files within the size cap that are hard on a reader,
# repeated in one process (medians); then the same once in each of nine fresh processes, a
# user's first import (medians of the time and of the peak memory the import added).
eq_json=$("$build_dir/bench/bench_EqualizerFiles" --benchmark_format=json 2>/dev/null)
# eq NAME FIELD: the median of FIELD (real_time in ms, extra_MiB) of the benchmark NAME.
eq() {
  python3 -c 'import json,sys
name, field = sys.argv[1], sys.argv[2]
runs = [b for b in json.loads(sys.stdin.read())["benchmarks"]
        if b.get("aggregate_name") == "median" and (b["run_name"] + "/").startswith(name + "/")]
print(runs[0][field] if runs else "nan")' "$1" "$2" <<<"$eq_json"
}
curve_ms=$(eq BM_CurveFile100k real_time)
line "equalizer curve file, 100,000 rows" "$(printf %.1f "$curve_ms") ms" "goal <= 50 ms" "$(ok "$curve_ms" '<=' 50)"
for case in "CurveFile100kTitleAndEmptyLine:50:  with a title, an empty line" \
            "CurveFile100kNonAsciiSpaces:50:  with non-ASCII spaces" \
            "CurveFileCommaLine:100:equalizer file, 8 MiB of commas" \
            "FilterFilePreampAndBlanks:100:equalizer filter, 8 MiB blanks"; do
  name=${case%%:*}; rest=${case#*:}; goal=${rest%%:*}; label=${rest#*:}
  ms=$(eq "BM_Import/$name" real_time)
  line "$label" "$(printf %.1f "$ms") ms" "goal <= $goal ms" "$(ok "$ms" '<=' "$goal")"
done
for case in "CurveFile100k:equalizer first import, 100k rows" \
            "CurveFile100kTitleAndEmptyLine:  with a title, an empty line" \
            "CurveFile100kNonAsciiSpaces:  with non-ASCII spaces" \
            "CurveFileCommaLine:  8 MiB of commas" \
            "FilterFilePreampAndBlanks:  filter, 8 MiB blanks"; do
  name=${case%%:*}; label=${case#*:}
  ms=$(eq "BM_FirstImport/$name" real_time)
  mib=$(eq "BM_FirstImport/$name" extra_MiB)
  both=$( [ "$(ok "$ms" '<=' 100)" = OK ] && [ "$(ok "$mib" '<=' 50)" = OK ] && echo OK || echo MISS)
  line "$label" "$(printf %.0f "$ms") ms" "+$(printf %.1f "$mib") MiB (<= 100 ms, 50 MiB)" "$both"
done

# The application's figures under one X server of their own.
app=$(xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  python3 scripts/bench_app.py "$build_dir/tests/deckhand-emulated" "$build_dir/bench/floor-window" \
    "$build_dir/bench/floor-meters" "$rounds")
get() { awk -F '\t' -v k="$1" '$1 == k { print $2 }' <<<"$app"; }
line "start-up to the Live page painted" "$(get startup_app_ms) ms" "" OK
line "page shown at start-up" "$(get startup_page)" "goal 3 (Live)" "$( [ "$(get startup_page)" = 3 ] && echo OK || echo MISS)"
line "start-up of the floor program" "$(get startup_floor_ms) ms" "" OK
line "start-up ratio to the floor" "$(get startup_ratio)x" "goal <= 3x" "$(ok "$(get startup_ratio)" '<=' 3)"
line "RSS of the floor program" "$(get rss_floor_mib) MiB" "" OK
line "RSS with the Live page" "$(get rss_app_mib) MiB" "goal <= 100 MiB" "$(ok "$(get rss_app_mib)" '<=' 100)"
line "idle CPU" "$(get idle_cpu_run_percent) %" "goal <= 0.1 %" "$(ok "$(get idle_cpu_run_percent)" '<=' 0.1)"
line "idle wakeups/s" "$(get idle_wakeups_per_s)" "goal <= 15/s" "$(ok "$(get idle_wakeups_per_s)" '<=' 15)"
# Streaming: the application's CPU beside the floor program's with as many bars, both
# medians of the rounds, and the median of the rounds' ratios against its goal.
for case in "live_2000:2000/s, Live" "live_8000:8000/s, Live" "mobile_8000:8000/s, Mobile" "pro_8000:8000/s, Pro"; do
  key=${case%%:*}
  line "CPU, levels at ${case#*:} page" "$(get "stream_${key}_app_percent") %" \
    "floor $(get "stream_${key}_floor_percent") % ($(get "stream_${key}_meters") bars)" OK
  line "  ratio to the floor" "$(get "stream_${key}_ratio")x" "goal <= 1.5x" "$(ok "$(get "stream_${key}_ratio")" '<=' 1.5)"
done
line "busiest meter's paints/s (8000/s, Live)" "$(get stream_meter_paints_per_s)" "($(get stream_meters_shown) meters)" OK
autosave_row
exit "$failed"
