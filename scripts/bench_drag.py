#!/usr/bin/env python3
"""The window's own rate while the IN 1 gain dial of the Live page is dragged, against its
rate at rest, with the device streaming levels.

Run under an X server (scripts/bench.sh starts Xvfb). The emulated application opens its
Live page, counts the paints of its meters and its window's frames (--meter-paints), and,
8 s after its window is first painted, drags the IN 1 gain dial for SECONDS at 100 pointer
moves a second, 1 dB each (--drag-gain). From the counts it prints once a second, the
rates at rest (from the first count to the drag's start) and during the drag (within the
drag): the busiest meter's paints per second, the window's frames drawn per second, the
update requests it took per second and its gaps between frames over 50 ms per 10 s; the
pointer moves the window took per second; and the seconds from the quit, once the drag has
ended, to the end of the process. Each figure is the median over ROUNDS runs, printed as
"name<TAB>value" for scripts/bench.sh to format. With --preload LIB the application runs
with LD_PRELOAD=LIB (the slow-flush library).

With --hold-at-end (and the slow-flush library preloaded) the rounds measure the end of the
run with a workspace write held instead: a second into the drag, every flush of a file in a
workspace folder is held for 120 s (a disk that stops answering), so that the writes the drag
causes from then on do not end; once the drag has ended the application is told to quit, and
the seconds from then to the end of the process are printed ("held_quit_s").

    bench_drag.py APP [ROUNDS [SECONDS]] [--preload LIB] [--hold-at-end]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

from bench_app import LineCollector, finish

LEVEL_RATE = 1000
# The launcher starts the drag this long after its window is first painted.
DRAG_AFTER_S = 8.0


def rate(samples, begin, end):
    """(count per second, seconds) over the samples (program time in s, count) within
    [begin, end]; None with fewer than two samples there."""
    inside = [s for s in samples if begin <= s[0] <= end]
    if len(inside) < 2 or inside[-1][0] <= inside[0][0]:
        return None
    return (inside[-1][1] - inside[0][1]) / (inside[-1][0] - inside[0][0])


# How long a held flush is held: longer than the end of the run may wait for it.
HOLD_S = 120
# Flushes of files whose path holds this are held.
HOLD_PATHS = "/Workspace/"


def quit_and_time(proc):
    """Tells the application to quit (a line on its standard input) and returns the seconds
    until its process has ended."""
    told = time.monotonic()
    try:
        proc.stdin.write(b"\n")
        proc.stdin.close()
    except BrokenPipeError:
        pass
    finish(proc, timeout=HOLD_S + 60)
    return time.monotonic() - told


def start_app(app, seconds, env):
    quit_after = int((DRAG_AFTER_S + seconds + HOLD_S + 60) * 1000)
    proc = subprocess.Popen([app, "--factory-device", "--level-rate", str(LEVEL_RATE), "--report-window",
                             "--meter-paints", "--drag-gain", str(seconds), "--quit-on-input",
                             "--quit-after", str(quit_after)],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    collector = LineCollector(proc)
    if collector.wait_for("window painted", 60) is None:
        sys.exit("no window line from the application")
    return proc, collector


def held_round(app, seconds, env):
    """The seconds from the quit to the end of the process, with a workspace write held."""
    with tempfile.TemporaryDirectory() as folder:
        hold = os.path.join(folder, "hold")
        env = dict(env, SLOW_FLUSH_HOLD_FILE=hold, SLOW_FLUSH_HOLD_PATHS=HOLD_PATHS,
                   SLOW_FLUSH_HOLD_MS=str(HOLD_S * 1000))
        proc, collector = start_app(app, seconds, env)
        if collector.wait_for("gain drag started", DRAG_AFTER_S + 60) is None:
            proc.kill()
            sys.exit("the gain drag did not start")
        time.sleep(1.0)
        open(hold, "w").close()
        ended = collector.wait_for("gain drag ended", seconds + 60)
        took = quit_and_time(proc)
        if ended is None:
            sys.exit("the gain drag did not end")
        return {"held_quit_s": took}


def one_round(app, seconds, env):
    proc, collector = start_app(app, seconds, env)
    ended = collector.wait_for("gain drag ended", DRAG_AFTER_S + seconds + 60)
    lines = collector.snapshot()
    quit_s = quit_and_time(proc)
    if ended is None:
        sys.exit("the gain drag did not end")
    started = [line for _, line in lines if line.startswith("gain drag started")]
    begin = int(re.search(r"after (\d+) ms", started[0]).group(1)) / 1000.0
    m = re.search(r"after (\d+) ms: (\d+) moves, (\d+) value changes", ended)
    end, moves, changes = int(m.group(1)) / 1000.0, int(m.group(2)), int(m.group(3))
    paints, frames, gaps, requests = [], [], [], []
    for _, line in lines:
        m = re.match(r"meter paints (\d+) after (\d+) ms", line)
        if m:
            paints.append((int(m.group(2)) / 1000.0, int(m.group(1))))
        m = re.match(r"window frames (\d+), gaps over 50 ms (\d+) after (\d+) ms \(update requests (\d+)\)", line)
        if m:
            t = int(m.group(3)) / 1000.0
            frames.append((t, int(m.group(1))))
            gaps.append((t, int(m.group(2))))
            requests.append((t, int(m.group(4))))
    at_rest = (0.0, begin)
    dragging = (begin, end)
    figures = {
        "rest_meter_paints_per_s": rate(paints, *at_rest),
        "meter_paints_per_s": rate(paints, *dragging),
        "rest_frames_per_s": rate(frames, *at_rest),
        "frames_per_s": rate(frames, *dragging),
        "rest_requests_per_s": rate(requests, *at_rest),
        "requests_per_s": rate(requests, *dragging),
        "rest_gaps_per_10s": rate(gaps, *at_rest),
        "gaps_per_10s": rate(gaps, *dragging),
        "moves_per_s": moves / max(end - begin, 0.001),
        "changes_per_move": changes / max(moves, 1),
        "quit_s": quit_s,
    }
    if any(v is None for v in figures.values()):
        sys.exit("too few counts at rest or during the drag")
    for key in ("rest_gaps_per_10s", "gaps_per_10s"):
        figures[key] *= 10
    return figures


def main():
    args = sys.argv[1:]
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    if "--preload" in args:
        i = args.index("--preload")
        env["LD_PRELOAD"] = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    held = "--hold-at-end" in args
    if held:
        args.remove("--hold-at-end")
    app = args[0]
    rounds = int(args[1]) if len(args) > 1 else 1
    seconds = int(args[2]) if len(args) > 2 else 10
    if held:
        runs = [held_round(app, seconds, env) for _ in range(rounds)]
        print(f"drag_held_quit_s\t{statistics.median(r['held_quit_s'] for r in runs):.2f}")
        return
    runs = [one_round(app, seconds, env) for _ in range(rounds)]
    for key in runs[0]:
        print(f"drag_{key}\t{statistics.median(r[key] for r in runs):.2f}")
    ratios = [r["meter_paints_per_s"] / max(r["rest_meter_paints_per_s"], 0.01) for r in runs]
    print(f"drag_meter_paints_ratio\t{statistics.median(ratios):.2f}")


if __name__ == "__main__":
    main()
