#!/usr/bin/env python3
"""Start-up, memory, idle and streaming figures of the emulated application beside a
floor program.

Run under one X server (scripts/bench.sh starts Xvfb). Both programs print a line on the
standard output when their window is first painted (--report-window); the time from
starting the process to that line is the start-up time. The application opens its Live
page. With the device streaming levels, the application prints how often its busiest
meter has been painted (--meter-paints). Each figure is printed as "name<TAB>value" for
scripts/bench.sh to format.

The streaming figures are measured beside a floor program (bench/FloorMeters.cpp) that
repaints as many plain bars at 50 Hz as the shown page has meters: in each round the
application streams, the floor program runs at the same time under the same X server,
and the CPU of both is taken over the same span. Each case (a report rate and the page
the device's answer opens: Live, Mobile or Pro) is measured in ROUNDS rounds; the median
of the rounds' ratios is printed, with the medians of both percentages.

    bench_app.py APP FLOOR FLOOR_METERS [ROUNDS [IDLE_S [STREAM_S]]]
"""
import os
import re
import select
import statistics
import subprocess
import sys
import threading
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")


def start(cmd, env):
    return subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)


def wait_for_window(proc, timeout):
    """Seconds from now until the process prints its window line, or None."""
    begin = time.monotonic()
    deadline = begin + timeout
    fd = proc.stdout.fileno()
    buffer = b""
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            break
        chunk = os.read(fd, 4096)
        if not chunk:
            break
        buffer += chunk
        if b"window painted" in buffer:
            return time.monotonic()
    return None


class LineCollector:
    """Keeps reading a process's standard output so it never blocks on a full pipe, and
    keeps the lines with the time each arrived."""

    def __init__(self, proc):
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, args=(proc.stdout,), daemon=True)
        self.thread.start()

    def _read(self, stream):
        for raw in iter(stream.readline, b""):
            with self.lock:
                self.lines.append((time.monotonic(), raw.decode(errors="replace").rstrip("\n")))

    def wait_for(self, needle, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self.lock:
                for _, line in self.lines:
                    if needle in line:
                        return line
            time.sleep(0.05)
        return None

    def snapshot(self):
        with self.lock:
            return list(self.lines)


def finish(proc, timeout=60):
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def cpu_seconds(pid):
    # utime + stime of the whole process (all threads, in clock ticks)
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def run_nanoseconds(pid):
    # time on a CPU of every live thread, from the scheduler's statistics (finer than ticks)
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def startup(cmd, env, quit_after, stop_at_once):
    """Seconds from starting the program to its window line, waiting at most quit_after
    ms. The application is then ended by a line on its standard input (its orderly quit,
    with quit_after as a bound), so a slow start on a loaded machine is still measured;
    the floor program is stopped as soon as it has answered."""
    launched = time.monotonic()
    if stop_at_once:
        proc = start(cmd + ["--report-window", "--quit-after", str(quit_after)], env)
    else:
        proc = subprocess.Popen(cmd + ["--report-window", "--quit-on-input", "--quit-after", str(quit_after)],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    shown = wait_for_window(proc, quit_after / 1000.0)
    if stop_at_once:
        proc.terminate()
    else:
        try:
            proc.stdin.write(b"\n")
            proc.stdin.close()
        except BrokenPipeError:
            pass
    finish(proc)
    if shown is None:
        sys.exit(f"no window line from {cmd[0]}")
    return shown - launched


def main():
    app, floor, floor_meters = sys.argv[1], sys.argv[2], sys.argv[3]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    idle_seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 10.0
    stream_seconds = float(sys.argv[6]) if len(sys.argv) > 6 else 6.0
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    # Every run starts a factory-fresh device, so each measures the same start.
    app_cmd = [app, "--factory-device", "--level-rate", "0"]
    floor_cmd = [floor]

    # Warm-up: page cache, the emulated application's first-run settings.
    startup(app_cmd, env, 30000, False)
    startup(floor_cmd, env, 15000, True)
    app_times, floor_times = [], []
    for _ in range(rounds):
        app_times.append(startup(app_cmd, env, 30000, False))
        floor_times.append(startup(floor_cmd, env, 15000, True))
    app_start = statistics.median(app_times)
    floor_start = statistics.median(floor_times)
    print(f"startup_app_ms\t{app_start * 1000:.0f}")
    print(f"startup_floor_ms\t{floor_start * 1000:.0f}")
    print(f"startup_ratio\t{app_start / floor_start:.2f}")

    # Memory of the floor once its window is up.
    proc = start(floor_cmd + ["--report-window", "--quit-after", "30000"], env)
    if wait_for_window(proc, 30) is None:
        sys.exit("no window line from the floor program")
    time.sleep(2)
    floor_rss = rss_mib(proc.pid)
    proc.terminate()
    finish(proc)

    # The application with its Live page, then idle with no device traffic (heart beat
    # and poller running, every page built).
    settle = 3.0
    proc = start(app_cmd + ["--report-window", "--quit-after", str(int((settle + idle_seconds + 15) * 1000))], env)
    collector = LineCollector(proc)
    shown = collector.wait_for("window painted", 30)
    if shown is None:
        sys.exit("no window line from the application")
    page = re.search(r"on page (-?\d+)", shown)
    time.sleep(settle)
    app_rss = rss_mib(proc.pid)
    cpu0, run0, switches0, t0 = cpu_seconds(proc.pid), run_nanoseconds(proc.pid), context_switches(proc.pid), time.monotonic()
    time.sleep(idle_seconds)
    cpu1, run1, switches1, t1 = cpu_seconds(proc.pid), run_nanoseconds(proc.pid), context_switches(proc.pid), time.monotonic()
    finish(proc, timeout=120)
    span = t1 - t0
    print(f"startup_page\t{page.group(1) if page else -1}")
    print(f"rss_app_mib\t{app_rss:.1f}")
    print(f"rss_floor_mib\t{floor_rss:.1f}")
    print(f"idle_cpu_percent\t{100.0 * (cpu1 - cpu0) / span:.2f}")
    print(f"idle_cpu_run_percent\t{100.0 * (run1 - run0) / 1e9 / span:.3f}")
    print(f"idle_wakeups_per_s\t{(switches1 - switches0) / span:.1f}")

    # The device streams levels for every channel, the application beside the floor
    # program, round after round over the cases.
    results = {name: [] for name, _, _ in STREAM_CASES}
    for _ in range(rounds):
        for name, level_rate, auth_mode in STREAM_CASES:
            results[name].append(stream_round(app, floor_meters, env, level_rate, auth_mode, stream_seconds))
    for name, level_rate, auth_mode in STREAM_CASES:
        rows = results[name]
        print(f"stream_{name}_app_percent\t{statistics.median(r['app'] for r in rows):.2f}")
        print(f"stream_{name}_floor_percent\t{statistics.median(r['floor'] for r in rows):.2f}")
        print(f"stream_{name}_ratio\t{statistics.median(r['app'] / max(r['floor'], 0.01) for r in rows):.2f}")
        print(f"stream_{name}_meters\t{statistics.median(r['meters'] for r in rows):.0f}")
        print(f"stream_{name}_page\t{rows[-1]['page']}")
    # The figures of earlier runs: the Live page at 8,000 reports per second.
    rows = results["live_8000"]
    paints = [r["paints"] for r in rows if r["paints"] == r["paints"]]
    print("stream_level_rate\t8000")
    print(f"stream_cpu_percent\t{statistics.median(r['app'] for r in rows):.2f}")
    print(f"stream_meters_shown\t{statistics.median(r['meters'] for r in rows):.0f}")
    print(f"stream_meter_paints_per_s\t{statistics.median(paints) if paints else float('nan'):.1f}")


# name, level reports per second, the device's answer to "Auth" (the page it opens)
STREAM_CASES = [
    ("live_2000", 2000, 2),
    ("live_8000", 8000, 2),
    ("mobile_8000", 8000, 1),
    ("pro_8000", 8000, 3),
]


def stream_round(app, floor_meters, env, level_rate, auth_mode, seconds):
    """One round: the application streams levels at level_rate with the page auth_mode
    opens; once it has counted its meters, the floor program with as many bars starts
    beside it. After a warm-up, the CPU (utime + stime) of both over the same span, and
    the paints per second of the application's busiest meter."""
    warm_up = 2.0
    quit_after = int((warm_up + seconds + 40) * 1000)
    # Ended as the tray's Quit ends it, by a line on its standard input.
    proc = subprocess.Popen([app, "--factory-device", "--auth-mode", str(auth_mode), "--level-rate", str(level_rate),
                             "--report-window", "--meter-paints", "--quit-on-input", "--quit-after", str(quit_after)],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    collector = LineCollector(proc)
    shown = collector.wait_for("window painted", 30)
    if shown is None:
        sys.exit("no window line from the streaming application")
    page = re.search(r"on page (-?\d+)", shown)
    counted = collector.wait_for("meters on the shown page", 30)
    if counted is None:
        sys.exit("no meter count from the streaming application")
    meters = int(re.search(r"(\d+)", counted).group(1))
    floor = start([floor_meters, "--bars", str(max(1, meters)), "--report-window", "--quit-after", str(quit_after)],
                  env)
    floor_lines = LineCollector(floor)
    if floor_lines.wait_for("window painted", 30) is None:
        sys.exit("no window line from the floor meters program")
    time.sleep(warm_up)
    app0, floor0, t0 = cpu_seconds(proc.pid), cpu_seconds(floor.pid), time.monotonic()
    time.sleep(seconds)
    app1, floor1, t1 = cpu_seconds(proc.pid), cpu_seconds(floor.pid), time.monotonic()
    floor.terminate()
    finish(floor)
    time.sleep(1.5)  # one more paint count after the span
    lines = collector.snapshot()
    try:
        proc.stdin.write(b"\n")
        proc.stdin.close()
    except BrokenPipeError:
        pass
    finish(proc, timeout=120)
    counts = []  # (the program's own clock in s, paints so far) of the lines within the span
    for arrived, line in lines:
        m = re.match(r"meter paints (\d+) after (\d+) ms", line)
        if m and t0 <= arrived <= t1 + 0.5:
            counts.append((int(m.group(2)) / 1000.0, int(m.group(1))))
    paints = float("nan")
    if len(counts) > 1 and counts[-1][0] > counts[0][0]:
        paints = (counts[-1][1] - counts[0][1]) / (counts[-1][0] - counts[0][0])
    span = t1 - t0
    return {
        "app": 100.0 * (app1 - app0) / span,
        "floor": 100.0 * (floor1 - floor0) / span,
        "meters": meters,
        "paints": paints,
        "page": page.group(1) if page else -1,
    }


if __name__ == "__main__":
    main()
