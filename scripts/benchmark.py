#!/usr/bin/env python3
"""Measures Brolavek beside Liferea on one X display against one local portal.

Run through scripts/benchmark.sh, which installs and builds what this needs. Every program
runs in a fresh temporary home, under its own Xvfb, against the demo portal on 127.0.0.1
serving the sample portal with fifteen channels of a news site's size.

Times come from the monotonic clock of each process that sees the event: the program's own
report of its panes, the portal's log of answered requests, and the X display's reports of
mapping and drawing (tests/bench/window_watch). Memory and processor time are read from
/proc for the program and every process below it (the browser's web and network processes).
"""

import json
import os
import queue
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")
BENCH = BUILD / "tests" / "bench"

# A drawing burst ends after this long without drawing.
QUIET_MS = 300
# Memory is read this long after the window is loaded and drawn, once both programs have
# finished their start-up downloads and the pop-ups and icons that follow them.
MEMORY_AFTER_S = 5
# Start-up has settled this long after the ticker bar is shown.
IDLE_SETTLE_S = 10
IDLE_S = 60
TIMEOUT_S = 90
REFRESH_CYCLES = 7


def now_ns():
    return time.monotonic_ns()


def ms(ns):
    return ns / 1e6


class Events:
    """Lines from several processes, each tagged with its source, in arrival order."""

    def __init__(self):
        self.lines = queue.Queue()

    def follow(self, name, stream):
        def read():
            for line in stream:
                self.lines.put((name, line.rstrip("\n")))
        threading.Thread(target=read, daemon=True).start()

    def next(self, deadline_ns):
        wait = (deadline_ns - now_ns()) / 1e9
        if wait <= 0:
            return None
        try:
            return self.lines.get(timeout=wait)
        except queue.Empty:
            return None

    def drain(self):
        while True:
            try:
                yield self.lines.get_nowait()
            except queue.Empty:
                return


# --- /proc -------------------------------------------------------------------------------

def process_tree(pid):
    """The process and every process below it that lives now."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                stat = Path(f"/proc/{entry}/stat").read_text()
            except OSError:
                continue
            fields = stat[stat.rindex(")") + 2:].split()
            parents.setdefault(int(fields[1]), []).append(int(entry))
    tree, todo = [], [pid]
    while todo:
        current = todo.pop()
        tree.append(current)
        todo.extend(parents.get(current, []))
    return tree


def status_kb(pid, file, key):
    """A figure in kB from one of the process's /proc files ("smaps_rollup", "status")."""
    try:
        for line in Path(f"/proc/{pid}/{file}").read_text().splitlines():
            if line.startswith(key + ":"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def memory(pid):
    tree = process_tree(pid)
    return {"processes": len(tree),
            "pss_kb": sum(status_kb(p, "smaps_rollup", "Pss") for p in tree),
            "rss_kb": sum(status_kb(p, "status", "VmRSS") for p in tree)}


def cpu_ticks(pid):
    """Processor time of each process of the tree: its own and that of its ended children."""
    ticks = {}
    for p in process_tree(pid):
        try:
            stat = Path(f"/proc/{p}/stat").read_text()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        ticks[p] = sum(int(f) for f in fields[11:15])  # utime stime cutime cstime
    return ticks


def cpu_seconds_between(before, after):
    hz = os.sysconf("SC_CLK_TCK")
    return sum(t - before.get(p, 0) for p, t in after.items()) / hz


# --- processes ---------------------------------------------------------------------------

class Processes:
    def __init__(self):
        self.started = []

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.started.append(process)
        return process

    def end(self, process):
        """Ends a program started here together with the processes below it."""
        if process.poll() is not None:
            return
        below = process_tree(process.pid)[1:]
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        for pid in below:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    def end_all(self):
        for process in reversed(self.started):
            self.end(process)


def start_xvfb(processes):
    read_end, write_end = os.pipe()
    processes.start(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                     "-screen", "0", "1280x1024x24"], pass_fds=(write_end,),
                    stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return ":" + number


def start_session_bus(processes, env):
    bus = processes.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                          stdout=subprocess.PIPE, text=True, env=env)
    return bus.stdout.readline().strip()


def prepare_portal(folder):
    shutil.copytree(ROOT / "tests" / "portal" / "sample", folder)
    listing = subprocess.run([BENCH / "bench_feeds", folder], check=True, text=True,
                             capture_output=True).stdout
    feeds = [line.split(" ", 2) for line in listing.splitlines()]
    return [path for kind, path, _ in feeds if kind == "builtin"], \
        [(path, title) for kind, path, title in feeds if kind == "user"]


def djb2(text):
    h = 5381
    for byte in text.encode():
        h = (h * 33 + (byte - 256 if byte > 127 else byte)) & 0xFFFFFFFF
    return h - (1 << 32) if h & 0x80000000 else h


def fresh_home(tmp, name):
    home = Path(tempfile.mkdtemp(prefix=name + "-", dir=tmp))
    for sub in (".config", ".local/share", ".cache"):
        (home / sub).mkdir(parents=True)
    return home


def home_env(base, home):
    env = dict(base)
    env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
               XDG_DATA_HOME=str(home / ".local/share"), XDG_CACHE_HOME=str(home / ".cache"))
    env.pop("APPDATA", None)
    return env


def brolavek_home(tmp, base_env, host, user_feeds):
    home = fresh_home(tmp, "brolavek")
    lines = ["[BROLAVEKRSS]"]
    for path, _ in user_feeds:
        url = f"http://{host}{path}"
        lines.append(f"{djb2(url)}={url}")
    (home / ".config" / "Brolavek.conf").write_text("\n".join(lines) + "\n")
    env = home_env(base_env, home)
    env.update(BROLAVEK_FEED_HOST=host, BROLAVEK_WEB_HOST=host,
               BROLAVEK_PORTAL_DOMAIN="127.0.0.1", BROLAVEK_DATA_DIR=str(ROOT / "data"))
    return env


def liferea_home(tmp, base_env, host, feed_paths):
    home = fresh_home(tmp, "liferea")
    outlines = "\n".join(
        f'    <outline title="{p}" text="{p}" type="rss" xmlUrl="http://{host}{p}"/>'
        for p in feed_paths)
    folder = home / ".config" / "liferea"
    folder.mkdir(parents=True)
    (folder / "feedlist.opml").write_text(
        '<?xml version="1.0"?>\n<opml version="1.0">\n  <head><title>Kanały</title></head>\n'
        f"  <body>\n{outlines}\n  </body>\n</opml>\n")
    return home_env(base_env, home)


# --- one start -----------------------------------------------------------------------------

def watch_start(processes, events, argv, env, title, content_ready):
    """Starts a program and follows it until its window is loaded and drawn.

    `content_ready(seen)` tells from the events seen so far (a dict of event name to time)
    whether the program's content is in; then the first burst of drawing after it is
    waited for. Returns the program's process and the times, relative to the launch."""
    launch = now_ns()
    program = processes.start(argv, env=env, stdout=subprocess.PIPE, text=True,
                              stderr=subprocess.DEVNULL)
    events.follow("program", program.stdout)
    watch = processes.start([BENCH / "window_watch", str(program.pid), title], env=env,
                            stdout=subprocess.PIPE, text=True)
    events.follow("window", watch.stdout)

    seen, ready, drawn = {}, None, None
    deadline = launch + TIMEOUT_S * 10**9
    while True:
        if ready is not None:
            # The first burst of drawing after the content is in; none at all within a few
            # seconds means the window was drawn before and stays as it is.
            wait_until = drawn + QUIET_MS * 10**6 if drawn else ready + 5 * 10**9
            deadline = min(deadline, wait_until)
        event = events.next(deadline)
        if event is None:
            break
        source, line = event
        if source == "portal":
            when, path = line.split(" ", 1)
            if int(when) >= launch:
                seen.setdefault("portal " + path, int(when))
        else:
            what, when = line.split(" ", 1)
            if what == "drawn":
                if ready is not None and int(when) >= ready:
                    drawn = int(when)
            else:
                seen.setdefault(what, int(when))
        if ready is None:
            ready = content_ready(seen)
    result = {k: ms(v - launch) for k, v in seen.items() if not k.startswith("portal ")}
    if ready is not None:
        result["ready"] = ms(ready - launch)
    if drawn is not None:
        result["drawn"] = ms(drawn - launch)
    result["fetched"] = sorted(k[len("portal "):] for k in seen if k.startswith("portal "))
    return program, watch, result


def idle_cpu(pid):
    before = cpu_ticks(pid)
    start = now_ns()
    time.sleep(IDLE_S)  # the measuring window itself, not a wait for an event
    seconds = cpu_seconds_between(before, cpu_ticks(pid))
    return seconds, ms(now_ns() - start) / 1000


def run_refresh_benchmark(env):
    output = subprocess.run([BENCH / "refresh_benchmark", str(REFRESH_CYCLES)], env=env,
                            text=True, capture_output=True, timeout=600)
    lines = output.stdout.splitlines()
    for line in lines:
        if not line.startswith("RESULT"):
            print("   ", line)
    result = next((line for line in lines if line.startswith("RESULT ")), None)
    if output.returncode != 0 or result is None:
        print(output.stderr[-2000:])
        sys.exit("the refresh benchmark failed")
    return {k: float(v) for k, v in (item.split("=") for item in result.split()[1:])}


def main():
    processes = Processes()
    tmp = Path(tempfile.mkdtemp(prefix="brolavek-bench-"))
    try:
        measure(processes, tmp)
    finally:
        processes.end_all()
        shutil.rmtree(tmp, ignore_errors=True)


def measure(processes, tmp):
    display = start_xvfb(processes)
    base_env = dict(os.environ, DISPLAY=display, NO_AT_BRIDGE="1", LC_ALL="C.UTF-8")
    base_env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    base_env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(processes, base_env)
    print(f"X display {display} (Xvfb 1280x1024x24, no window manager), "
          f"{os.cpu_count()} processors")

    events = Events()
    builtin_feeds, user_feeds = prepare_portal(tmp / "portal")
    portal = processes.start([BUILD / "tests" / "brolavek-demo-portal", "--log",
                              tmp / "portal"], stdout=subprocess.PIPE, text=True)
    host = "127.0.0.1:" + portal.stdout.readline().strip()
    events.follow("portal", portal.stdout)
    feed_paths = ["/pub/rss/alert.xml"] + builtin_feeds + [p for p, _ in user_feeds]
    print(f"portal http://{host}/ with {len(feed_paths)} channels")

    # 1. Start-up and memory, Brolavek then Liferea.
    print("\n[1] start-up")

    def brolavek_ready(seen):
        return seen.get("headlines")

    env = brolavek_home(tmp, base_env, host, user_feeds)
    program, watch, brolavek = watch_start(processes, events, [BENCH / "startup_probe"], env,
                                           "Brolavek", brolavek_ready)
    time.sleep(MEMORY_AFTER_S)  # a sampling point, not a measure
    brolavek_memory = memory(program.pid)
    processes.end(watch)
    processes.end(program)
    missing = [p for p in feed_paths if p not in brolavek["fetched"]]
    if "headlines" not in brolavek or missing:
        sys.exit(f"Brolavek did not load: {brolavek}, feeds not fetched {missing}")

    def liferea_ready(seen):
        needed = ["mapped"] + ["portal " + p for p in feed_paths]
        return max(seen[k] for k in needed) if all(k in seen for k in needed) else None

    env = liferea_home(tmp, base_env, host, feed_paths)
    program, watch, liferea = watch_start(processes, events, ["liferea"], env, "Liferea",
                                          liferea_ready)
    time.sleep(MEMORY_AFTER_S)  # a sampling point, not a measure
    liferea_memory = memory(program.pid)
    liferea_idle = None
    if "ready" in liferea:
        print("    Liferea idle...")
        liferea_idle = idle_cpu(program.pid)
    processes.end(watch)
    processes.end(program)
    if "ready" not in liferea:
        sys.exit(f"Liferea did not load: {liferea}")
    for _ in events.drain():
        pass

    # 2. The refresh cycle, in the program's own process.
    print("\n[2] refresh cycle of 15 channels")
    refresh = run_refresh_benchmark(home_env(base_env, fresh_home(tmp, "refresh")))

    # 3. Idle with the ticker bar shown.
    print("\n[3] idle with the ticker bar shown")

    def bar_shown(seen):
        return seen.get("bar")

    env = brolavek_home(tmp, base_env, host, user_feeds)
    program, watch, shown = watch_start(processes, events,
                                        [BENCH / "startup_probe", "--show-bar"], env,
                                        "Brolavek", bar_shown)
    if "bar" not in shown:
        sys.exit(f"the ticker bar was not shown: {shown}")
    time.sleep(IDLE_SETTLE_S)  # let start-up settle before the measuring window
    brolavek_idle = idle_cpu(program.pid)
    processes.end(watch)
    processes.end(program)

    report(brolavek, liferea, brolavek_memory, liferea_memory, refresh, brolavek_idle,
           liferea_idle)


def report(brolavek, liferea, brolavek_memory, liferea_memory, refresh, brolavek_idle,
           liferea_idle):
    def ratio(a, b):
        return f"{a / b:.2f}" if b else "-"

    print("\nWhat the start-up times mean (milliseconds from launch):")
    print("  Brolavek loaded: both browser panes have finished loading the pages of the first")
    print("    refresh cycle (the top pane the selected channel's headlines, the bottom pane the")
    print("    banner), as the program's own load events report (tests/bench/startup_probe).")
    print("  Liferea loaded: its main window is mapped and the portal has answered every one of")
    print("    its feeds (the portal's request log).")
    print(f"  drawn: the end of the first burst of drawing in the main window after that (X damage")
    print(f"    events; a burst ends after {QUIET_MS} ms without drawing).")
    print("  Event times come from the processes that see them; nothing is polled.")
    print(f"  Memory: /proc of the program and all processes below it, {MEMORY_AFTER_S} s after drawn.")
    print(f"  Idle: utime+stime of the same processes over {IDLE_S} s, starting "
          f"{IDLE_SETTLE_S} s after the bar is shown.")
    print(f"  Refresh: heartbeat timer every 2 ms in the GUI thread; the gap is its longest")
    print(f"    silence during the cycle; {REFRESH_CYCLES} cycles, each with 3 fresh items per feed.")

    rows = [
        ("window mapped (ms)", brolavek.get("mapped"), liferea.get("mapped")),
        ("first pages loaded (ms)", brolavek.get("pages"), None),
        ("loaded (ms)", brolavek.get("ready"), liferea.get("ready")),
        ("loaded and drawn (ms)", brolavek.get("drawn"), liferea.get("drawn")),
        ("processes", brolavek_memory["processes"], liferea_memory["processes"]),
        ("memory PSS (MiB)", brolavek_memory["pss_kb"] / 1024, liferea_memory["pss_kb"] / 1024),
        ("memory RSS sum (MiB)", brolavek_memory["rss_kb"] / 1024,
         liferea_memory["rss_kb"] / 1024),
        (f"idle CPU over {IDLE_S} s (s)", brolavek_idle[0],
         liferea_idle[0] if liferea_idle else None),
    ]
    print("\nSummary                         Brolavek     Liferea   Brolavek/Liferea")
    for name, ours, theirs in rows:
        ours_text = f"{ours:10.1f}" if isinstance(ours, float) else f"{ours!s:>10}"
        theirs_text = f"{theirs:10.1f}" if isinstance(theirs, float) else \
            f"{'-' if theirs is None else theirs:>10}"
        both = isinstance(ours, (int, float)) and isinstance(theirs, (int, float))
        print(f"  {name:28s}{ours_text}  {theirs_text}   {ratio(ours, theirs) if both else '-':>8}")
    print(f"  {'refresh cycle wall (ms)':28s}  median {refresh['wall_median_ms']:.1f}, "
          f"max {refresh['wall_max_ms']:.1f}")
    print(f"  {'longest GUI freeze (ms)':28s}  median {refresh['gap_median_ms']:.1f}, "
          f"max {refresh['gap_max_ms']:.1f}")
    print(f"  Brolavek idle: ticker bar shown; Liferea idle: main window shown. "
          f"{IDLE_S} s windows measured {brolavek_idle[1]:.1f} s.")
    print("\n" + json.dumps({"brolavek": brolavek, "liferea": liferea,
                             "brolavek_memory": brolavek_memory,
                             "liferea_memory": liferea_memory, "refresh": refresh,
                             "brolavek_idle_cpu_s": brolavek_idle[0],
                             "liferea_idle_cpu_s": liferea_idle[0] if liferea_idle else None},
                            default=str))


if __name__ == "__main__":
    main()
