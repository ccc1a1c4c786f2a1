#!/usr/bin/env python3
"""The window's own rate while the IN 1 gain dial of the Live page is dragged, against its
rate at rest, with the device streaming levels.

Run under an X server (scripts/bench.sh starts Xvfb). The emulated application opens its
Live page, counts the paints of its meters and its window's frames (--meter-paints), and,
8 s after its window is first painted, drags the IN 1 gain dial for SECONDS at 100 pointer
moves a second, 1 dB each (--drag-gain). From the counts it prints once a second, the
rates at rest (from the first count to the drag's start) and during the drag (within the
drag): the busiest meter's paints per second, the window's frames per second and its gaps
between frames over 50 ms per 10 s; and the pointer moves the window took per second.
Each figure is the median over ROUNDS runs, printed as "name<TAB>value" for
scripts/bench.sh to format. With --preload LIB the application runs with LD_PRELOAD=LIB
(the slow-flush library).

    bench_drag.py APP [ROUNDS [SECONDS]] [--preload LIB]
"""
import os
import re
import statistics
import subprocess
import sys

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


def one_round(app, seconds, env):
    quit_after = int((DRAG_AFTER_S + seconds + 60) * 1000)
    proc = subprocess.Popen([app, "--factory-device", "--level-rate", str(LEVEL_RATE), "--report-window",
                             "--meter-paints", "--drag-gain", str(seconds), "--quit-on-input",
                             "--quit-after", str(quit_after)],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    collector = LineCollector(proc)
    if collector.wait_for("window painted", 60) is None:
        sys.exit("no window line from the application")
    ended = collector.wait_for("gain drag ended", DRAG_AFTER_S + seconds + 60)
    try:
        proc.stdin.write(b"\n")
        proc.stdin.close()
    except BrokenPipeError:
        pass
    lines = collector.snapshot()
    finish(proc, timeout=120)
    if ended is None:
        sys.exit("the gain drag did not end")
    started = [line for _, line in lines if line.startswith("gain drag started")]
    begin = int(re.search(r"after (\d+) ms", started[0]).group(1)) / 1000.0
    m = re.search(r"after (\d+) ms: (\d+) moves, (\d+) value changes", ended)
    end, moves, changes = int(m.group(1)) / 1000.0, int(m.group(2)), int(m.group(3))
    paints, frames, gaps = [], [], []
    for _, line in lines:
        m = re.match(r"meter paints (\d+) after (\d+) ms", line)
        if m:
            paints.append((int(m.group(2)) / 1000.0, int(m.group(1))))
        m = re.match(r"window frames (\d+), gaps over 50 ms (\d+) after (\d+) ms", line)
        if m:
            t = int(m.group(3)) / 1000.0
            frames.append((t, int(m.group(1))))
            gaps.append((t, int(m.group(2))))
    at_rest = (0.0, begin)
    dragging = (begin, end)
    figures = {
        "rest_meter_paints_per_s": rate(paints, *at_rest),
        "meter_paints_per_s": rate(paints, *dragging),
        "rest_frames_per_s": rate(frames, *at_rest),
        "frames_per_s": rate(frames, *dragging),
        "rest_gaps_per_10s": rate(gaps, *at_rest),
        "gaps_per_10s": rate(gaps, *dragging),
        "moves_per_s": moves / max(end - begin, 0.001),
        "changes_per_move": changes / max(moves, 1),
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
    app = args[0]
    rounds = int(args[1]) if len(args) > 1 else 1
    seconds = int(args[2]) if len(args) > 2 else 10
    runs = [one_round(app, seconds, env) for _ in range(rounds)]
    for key in runs[0]:
        print(f"drag_{key}\t{statistics.median(r[key] for r in runs):.2f}")
    ratios = [r["meter_paints_per_s"] / max(r["rest_meter_paints_per_s"], 0.01) for r in runs]
    print(f"drag_meter_paints_ratio\t{statistics.median(ratios):.2f}")


if __name__ == "__main__":
    main()
