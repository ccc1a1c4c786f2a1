#!/usr/bin/env python3
"""Start-up, memory, idle and streaming figures of the emulated application beside a
floor program.

Run under one X server (scripts/bench.sh starts Xvfb). Both programs print a line on the
standard output when their window is first painted (--report-window); the time from
starting the process to that line is the start-up time. The application opens its Live
page. With the device streaming levels, the application prints how often its busiest
meter has been painted (--meter-paints). Each figure is printed as "name<TAB>value" for
scripts/bench.sh to format.

    bench_app.py APP FLOOR [ROUNDS [IDLE_S [STREAM_S [LEVEL_RATE]]]]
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
    """Seconds from starting the program to its window line. The program ends itself
    after quit_after ms (the application's orderly quit); the floor program is stopped as
    soon as it has answered."""
    launched = time.monotonic()
    proc = start(cmd + ["--report-window", "--quit-after", str(quit_after)], env)
    shown = wait_for_window(proc, quit_after / 1000.0)
    if stop_at_once:
        proc.terminate()
    finish(proc)
    if shown is None:
        sys.exit(f"no window line from {cmd[0]}")
    return shown - launched


def main():
    app, floor = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    idle_seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    stream_seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 10.0
    level_rate = int(sys.argv[6]) if len(sys.argv) > 6 else 8000
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    app_cmd = [app, "--level-rate", "0"]
    floor_cmd = [floor]

    # Warm-up: page cache, the emulated application's first-run settings.
    startup(app_cmd, env, 15000, False)
    startup(floor_cmd, env, 15000, True)
    app_times, floor_times = [], []
    for _ in range(rounds):
        app_times.append(startup(app_cmd, env, 6000, False))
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

    # The device streams levels for every channel at level_rate reports per second, the
    # Live page shown: CPU (utime + stime) over stream_seconds after a warm-up, and the
    # paints of the busiest meter per second over the same span.
    warm_up = 3.0
    proc = start(app_cmd[:1] + ["--level-rate", str(level_rate), "--report-window", "--meter-paints",
                                "--quit-after", str(int((warm_up + stream_seconds + 20) * 1000))], env)
    collector = LineCollector(proc)
    if collector.wait_for("window painted", 30) is None:
        sys.exit("no window line from the streaming application")
    if collector.wait_for("meter paints", 30) is None:
        sys.exit("no meter paint count from the streaming application")
    time.sleep(warm_up)
    cpu0, t0 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(stream_seconds)
    cpu1, t1 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(1.5)  # one more count after the span
    lines = collector.snapshot()
    finish(proc, timeout=120)
    counts = []  # (the program's own clock in s, paints so far) of the lines within the span
    meters = -1
    for arrived, line in lines:
        m = re.match(r"meter paints (\d+) after (\d+) ms", line)
        if m and t0 <= arrived <= t1 + 0.5:
            counts.append((int(m.group(2)) / 1000.0, int(m.group(1))))
        m = re.match(r"meters on the shown page: (\d+)", line)
        if m:
            meters = int(m.group(1))
    paints = float("nan")
    if len(counts) > 1 and counts[-1][0] > counts[0][0]:
        paints = (counts[-1][1] - counts[0][1]) / (counts[-1][0] - counts[0][0])
    print(f"stream_level_rate\t{level_rate}")
    print(f"stream_cpu_percent\t{100.0 * (cpu1 - cpu0) / (t1 - t0):.2f}")
    print(f"stream_meters_shown\t{meters}")
    print(f"stream_meter_paints_per_s\t{paints:.1f}")

if __name__ == "__main__":
    main()
