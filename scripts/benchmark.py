#!/usr/bin/env python3
"""Measures Brolavek beside Liferea on one X display against one local portal.

Run through scripts/benchmark.sh, which installs and builds what this needs. Both programs
run on the same Xvfb under the same window manager (openbox), each start in a fresh
temporary home, against the demo portal on 127.0.0.1 serving the sample portal with fifteen
channels of a news site's size. Each program starts RUNS times, the programs taking turns in
an order that alternates from run to run; every figure is the median of the runs with its
spread (lowest to highest).

Each start goes through the same states for both programs:
  1. start-up, until the content is in and drawn;
  2. "before the notice": the portal's alert feed has no news; memory is read;
  3. "after the notice": the sample portal's alert feed with its breaking news is served
     and the program refreshes (Brolavek shows its pop-up notice); memory is read;
  4. idle with the main window shown: processor time over IDLE_S after IDLE_SETTLE_S;
  5. Brolavek only: the same with its ticker bar shown too, then memory with the notice
     hidden and with the notice closed (whether its pane is worth keeping while hidden).

Times come from the monotonic clock of each process that sees the event: the program's own
report of its panes, the portal's log of answered requests, and the X display's reports of
mapping and drawing (tests/bench/window_watch). Memory and processor time are read from
/proc for the program and every process below it (the browser's web and network processes):
USS is the memory no other process shares (Private_Clean + Private_Dirty), PSS shares the
shared pages out among their users, RSS counts them for each process.

Options: BUILD [--baseline OTHER_BUILD] [--runs N] [--quick] [--beside-stress]. A baseline is
another build of Brolavek (the main branch's, say) whose start-up and memory before the notice
are measured in the same runs, for a comparison within one run. --quick shortens every wait,
to try the script (with --runs 1, a run of a few minutes); its figures mean nothing.
--beside-stress takes every figure beside "stress-ng --cpu" with one worker per processor, as
on a loaded machine.
"""

import argparse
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

# A drawing burst ends after this long without drawing.
QUIET_MS = 300
# Memory is read this long after a state is reached.
MEMORY_AFTER_S = 5
# Idle processor time: measured over IDLE_S, starting IDLE_SETTLE_S after the state began.
IDLE_SETTLE_S = 30
IDLE_S = 60
TIMEOUT_S = 90
REFRESH_CYCLES = 7
RUNS = 5
ALERT_PATH = "/pub/rss/alert.xml"


def now_ns():
    return time.monotonic_ns()


def ms(ns):
    return ns / 1e6


def pause(seconds):
    time.sleep(seconds)  # a settling time or a measuring window, not a wait for an event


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

    def wait_for(self, wanted, what):
        """Reads events until `wanted(source, line)` returns something, and returns it."""
        deadline = now_ns() + TIMEOUT_S * 10**9
        while True:
            event = self.next(deadline)
            if event is None:
                sys.exit(f"timed out waiting for {what}")
            found = wanted(*event)
            if found:
                return found

    def drain(self):
        while True:
            try:
                self.lines.get_nowait()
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


def proc_kb(pid, file, keys):
    """The sum of figures in kB from one of the process's /proc files."""
    total = 0
    try:
        for line in Path(f"/proc/{pid}/{file}").read_text().splitlines():
            key = line.split(":", 1)[0]
            if key in keys:
                total += int(line.split()[1])
    except OSError:
        pass
    return total


def memory(pid):
    tree = process_tree(pid)
    mib = lambda kb: kb / 1024
    return {"processes": len(tree),
            "uss": mib(sum(proc_kb(p, "smaps_rollup", ("Private_Clean", "Private_Dirty"))
                           for p in tree)),
            "dirty": mib(sum(proc_kb(p, "smaps_rollup", ("Private_Dirty",)) for p in tree)),
            "pss": mib(sum(proc_kb(p, "smaps_rollup", ("Pss",)) for p in tree)),
            "rss": mib(sum(proc_kb(p, "status", ("VmRSS",)) for p in tree))}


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


def idle_cpu(pid):
    """Processor seconds the tree used over IDLE_S, after IDLE_SETTLE_S of settling."""
    pause(IDLE_SETTLE_S)
    before = cpu_ticks(pid)
    pause(IDLE_S)
    after = cpu_ticks(pid)
    return sum(t - before.get(p, 0) for p, t in after.items()) / os.sysconf("SC_CLK_TCK")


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

    def start_stress(self):
        """Keeps every processor busy until the measuring ends."""
        workers = str(os.cpu_count())
        self.start(["stress-ng", "--cpu", workers, "--quiet"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        return f"beside stress-ng --cpu {workers}"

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


def start_window_manager(processes, env, home):
    """Openbox with its default settings; returns once it manages the display."""
    processes.start(["openbox", "--sm-disable"], env=dict(env, HOME=str(home)),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, text=True)
        if "window id" in check.stdout:
            return
        pause(0.1)  # the manager announces itself on the root window only
    sys.exit("openbox did not start")


def start_session_bus(processes, env):
    bus = processes.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                          stdout=subprocess.PIPE, text=True, env=env)
    return bus.stdout.readline().strip()


# --- the portal --------------------------------------------------------------------------

class Portal:
    """The demo portal serving a copy of the sample portal with the benchmark's feeds."""

    def __init__(self, processes, events, folder, build):
        shutil.copytree(ROOT / "tests" / "portal" / "sample", folder)
        listing = subprocess.run([build / "tests" / "bench" / "bench_feeds", folder],
                                 check=True, text=True, capture_output=True).stdout
        feeds = [line.split(" ", 2) for line in listing.splitlines()]
        self.builtin = [path for kind, path, _ in feeds if kind == "builtin"]
        self.user = [(path, title) for kind, path, title in feeds if kind == "user"]
        self.alert_file = folder / ALERT_PATH[1:]
        self.alert_with_news = self.alert_file.read_text(encoding="utf-8")
        self.events = events
        self.set_alert_news(False, reread=False)
        self.process = processes.start([build / "tests" / "brolavek-demo-portal", "--log",
                                        folder], stdout=subprocess.PIPE, text=True)
        self.host = "127.0.0.1:" + self.process.stdout.readline().strip()
        events.follow("portal", self.process.stdout)
        self.feed_paths = [ALERT_PATH] + self.builtin + [p for p, _ in self.user]

    def set_alert_news(self, news, reread=True):
        """Serves the sample's alert feed, or the same feed without its items, built earlier
        (a reader skips a feed whose build date has not changed)."""
        text = self.alert_with_news
        if not news:
            start, end = text.find("<item>"), text.rfind("</item>") + len("</item>")
            text = text[:start] + text[end:]
            start = text.find("<lastBuildDate>") + len("<lastBuildDate>")
            end = text.find("</lastBuildDate>")
            text = text[:start] + "Thu, 01 Jan 2026 00:00:00 +0100" + text[end:]
        self.alert_file.write_text(text, encoding="utf-8")
        if reread:
            self.process.send_signal(signal.SIGHUP)
            self.events.wait_for(lambda source, line: source == "portal" and
                                 line.endswith(" reread"), "the portal to read its folder")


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


def brolavek_env(tmp, base_env, portal):
    home = fresh_home(tmp, "brolavek")
    lines = ["[BROLAVEKRSS]"]
    for path, _ in portal.user:
        url = f"http://{portal.host}{path}"
        lines.append(f"{djb2(url)}={url}")
    (home / ".config" / "Brolavek.conf").write_text("\n".join(lines) + "\n")
    env = home_env(base_env, home)
    env.update(BROLAVEK_FEED_HOST=portal.host, BROLAVEK_WEB_HOST=portal.host,
               BROLAVEK_PORTAL_DOMAIN="127.0.0.1", BROLAVEK_DATA_DIR=str(ROOT / "data"))
    return env


def liferea_env(tmp, base_env, portal):
    home = fresh_home(tmp, "liferea")
    outlines = "\n".join(
        f'    <outline title="{p}" text="{p}" type="rss" xmlUrl="http://{portal.host}{p}"/>'
        for p in portal.feed_paths)
    folder = home / ".config" / "liferea"
    folder.mkdir(parents=True)
    (folder / "feedlist.opml").write_text(
        '<?xml version="1.0"?>\n<opml version="1.0">\n  <head><title>Kanały</title></head>\n'
        f"  <body>\n{outlines}\n  </body>\n</opml>\n")
    return home_env(base_env, home)


# --- one start -----------------------------------------------------------------------------

def watch_start(processes, events, argv, env, title, content_ready, tools):
    """Starts a program and follows it until its window is loaded and drawn.

    `content_ready(seen)` tells from the events seen so far (a dict of event name to time)
    whether the program's content is in; then the first burst of drawing after it is
    waited for; the drawing watch comes from the build `tools`. Returns the program's
    process and the times, relative to the launch."""
    launch = now_ns()
    program = processes.start(argv, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True, stderr=subprocess.DEVNULL)
    events.follow("program", program.stdout)
    watch = processes.start([tools / "tests" / "bench" / "window_watch", str(program.pid),
                             title], env=env, stdout=subprocess.PIPE, text=True)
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
            what, when = line.split(" ")[:2]
            if what == "drawn":
                if ready is not None and int(when) >= ready:
                    drawn = int(when)
            else:
                seen.setdefault(what, int(when))
        if ready is None:
            ready = content_ready(seen)
    # The watch would wake for every drawing: it goes before anything else is measured.
    processes.end(watch)
    result = {k: ms(v - launch) for k, v in seen.items() if not k.startswith("portal ")}
    if ready is not None:
        result["ready"] = ms(ready - launch)
    if drawn is not None:
        result["drawn"] = ms(drawn - launch)
    result["fetched"] = sorted(k[len("portal "):] for k in seen if k.startswith("portal "))
    return program, result


def command(events, program, line, answer):
    """Sends the probe a command and returns the words of its answer."""
    program.stdin.write(line + "\n")
    program.stdin.flush()
    return events.wait_for(lambda source, text: source == "program" and
                           text.split()[0] == answer and text.split(), f'"{answer}"')


def run_brolavek(processes, events, tmp, base_env, portal, build, full, tools):
    """One start of a Brolavek build; `full` for every state, else start-up and memory
    before the notice (a build whose probe takes no commands)."""
    portal.set_alert_news(False)
    events.drain()
    env = brolavek_env(tmp, base_env, portal)
    program, figures = watch_start(processes, events, [build / "tests" / "bench" /
                                                       "startup_probe"], env, "Brolavek",
                                   lambda seen: seen.get("headlines"), tools)
    missing = [p for p in portal.feed_paths if p not in figures["fetched"]]
    if "headlines" not in figures or "drawn" not in figures or missing:
        sys.exit(f"Brolavek did not load: {figures}, feeds not fetched {missing}")
    pause(MEMORY_AFTER_S)
    figures["before"] = memory(program.pid)
    if full:
        portal.set_alert_news(True)
        if command(events, program, "refresh", "refreshed")[2] != "1":
            sys.exit("Brolavek did not show its pop-up notice")
        pause(MEMORY_AFTER_S)
        figures["after"] = memory(program.pid)
        figures["idle"] = idle_cpu(program.pid)
        command(events, program, "show-bar", "bar")
        figures["idle_bar"] = idle_cpu(program.pid)
        command(events, program, "hide-popup", "popup-hidden")
        pause(MEMORY_AFTER_S)
        figures["notice_hidden"] = memory(program.pid)
        command(events, program, "close-popup", "popup-closed")
        pause(MEMORY_AFTER_S)
        figures["notice_closed"] = memory(program.pid)
    processes.end(program)
    return figures


def run_liferea(processes, events, tmp, base_env, portal, build):
    portal.set_alert_news(False)
    events.drain()
    env = liferea_env(tmp, base_env, portal)

    def fetched_all(seen, since=""):
        needed = [f"portal {since}{p}" for p in portal.feed_paths]
        return max(seen[k] for k in needed) if all(k in seen for k in needed) else None

    def ready(seen):
        return fetched_all(seen) if "mapped" in seen else None

    program, figures = watch_start(processes, events, ["liferea"], env, "Liferea", ready,
                                   build)
    if "ready" not in figures or "drawn" not in figures:
        sys.exit(f"Liferea did not load: {figures}")
    pause(MEMORY_AFTER_S)
    figures["before"] = memory(program.pid)

    # The same news as Brolavek's notice, fetched by Liferea's "update all".
    portal.set_alert_news(True)
    asked = now_ns()
    subprocess.run(["gdbus", "call", "--session", "--dest", "net.sourceforge.liferea",
                    "--object-path", "/net/sourceforge/liferea", "--method",
                    "org.gtk.Actions.Activate", "update-all", "[]", "{}"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    fetched = set()

    def all_fetched(source, line):
        if source == "portal":
            when, path = line.split(" ", 1)
            if int(when) >= asked:
                fetched.add(path)
        return all(p in fetched for p in portal.feed_paths)

    events.wait_for(all_fetched, "Liferea to update its feeds")
    pause(MEMORY_AFTER_S)
    figures["after"] = memory(program.pid)
    figures["idle"] = idle_cpu(program.pid)
    processes.end(program)
    return figures


def run_refresh_benchmark(build, env):
    output = subprocess.run([build / "tests" / "bench" / "refresh_benchmark",
                             str(REFRESH_CYCLES)], env=env, text=True, capture_output=True,
                            timeout=600)
    lines = output.stdout.splitlines()
    for line in lines:
        if not line.startswith("RESULT"):
            print("   ", line)
    result = next((line for line in lines if line.startswith("RESULT ")), None)
    if output.returncode != 0 or result is None:
        print(output.stderr[-2000:])
        sys.exit("the refresh benchmark failed")
    return {k: float(v) for k, v in (item.split("=") for item in result.split()[1:])}


# --- the whole run -------------------------------------------------------------------------

def main():
    global IDLE_SETTLE_S, IDLE_S, MEMORY_AFTER_S, REFRESH_CYCLES
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=str(ROOT / "build"))
    parser.add_argument("--baseline", help="another build of Brolavek to compare start-up with")
    parser.add_argument("--runs", type=int, default=RUNS)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--beside-stress", action="store_true",
                        help="every figure beside stress-ng, one worker per processor")
    args = parser.parse_args()
    if args.quick:
        IDLE_SETTLE_S, IDLE_S, MEMORY_AFTER_S, REFRESH_CYCLES = 2, 5, 2, 2

    processes = Processes()
    tmp = Path(tempfile.mkdtemp(prefix="brolavek-bench-"))
    try:
        measure(processes, tmp, Path(args.build).resolve(),
                Path(args.baseline).resolve() if args.baseline else None, args.runs,
                args.beside_stress)
    finally:
        processes.end_all()
        shutil.rmtree(tmp, ignore_errors=True)


def measure(processes, tmp, build, baseline, runs, beside_stress):
    display = start_xvfb(processes)
    base_env = dict(os.environ, DISPLAY=display, NO_AT_BRIDGE="1", LC_ALL="C.UTF-8")
    base_env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    base_env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(processes, base_env)
    start_window_manager(processes, base_env, fresh_home(tmp, "openbox"))
    load = processes.start_stress() if beside_stress else "without added load"
    print(f"X display {display} (Xvfb 1280x1024x24) under openbox, {os.cpu_count()} processors,"
          f" {load}")

    events = Events()
    portal = Portal(processes, events, tmp / "portal", build)
    print(f"portal http://{portal.host}/ with {len(portal.feed_paths)} channels")

    programs = {
        "Brolavek": lambda: run_brolavek(processes, events, tmp, base_env, portal, build, True,
                                         build),
        "Liferea": lambda: run_liferea(processes, events, tmp, base_env, portal, build),
    }
    if baseline is not None:
        programs["baseline"] = lambda: run_brolavek(processes, events, tmp, base_env, portal,
                                                    baseline, False, build)
    results = {name: [] for name in programs}
    names = list(programs)
    for run in range(runs):
        order = names[run % len(names):] + names[:run % len(names)]
        print(f"\n[run {run + 1}/{runs}] " + ", ".join(order), flush=True)
        for name in order:
            results[name].append(programs[name]())
            print(f"    {name} done", flush=True)

    print(f"\n[refresh cycle of {len(portal.feed_paths)} channels]")
    refresh = run_refresh_benchmark(build, home_env(base_env, fresh_home(tmp, "refresh")))
    report(results, refresh, baseline, load)


def report(results, refresh, baseline, load):
    def values(name, *keys):
        found = []
        for figures in results.get(name, []):
            value = figures
            for key in keys:
                value = value.get(key) if isinstance(value, dict) else None
            if isinstance(value, (int, float)):
                found.append(value)
        return found

    def cell(found, digits):
        if not found:
            return "-"
        return (f"{statistics.median(found):.{digits}f} "
                f"[{min(found):.{digits}f}-{max(found):.{digits}f}]")

    def ratio(a, b):
        return statistics.median(a) / statistics.median(b) if a and b and \
            statistics.median(b) else None

    print("\nWhat the figures mean:")
    print("  Start-up, milliseconds from launch. Brolavek loaded: both browser panes have")
    print("    finished loading the pages of the first refresh cycle (the program's own load")
    print("    events); Liferea loaded: its main window is mapped and the portal has answered")
    print("    every one of its feeds. Drawn: the end of the first burst of drawing in the main")
    print(f"    window after that (X damage events; a burst ends after {QUIET_MS} ms without one).")
    print(f"  Memory, MiB, of the program and every process below it, {MEMORY_AFTER_S} s after")
    print("    the state is reached: before the notice (alert feed without news) and after it")
    print("    (the sample's alert news served and a refresh run: Brolavek's pop-up is shown).")
    print("    USS: pages no other process maps. Clean ones are library code only this tree")
    print("    has touched, and are shared as soon as another program using the same libraries")
    print("    (a browser, another WebKit program) has touched them; written ones (heap,")
    print("    relocated data) stay the program's own.")
    print(f"  Idle: processor seconds of the same processes over {IDLE_S} s, {IDLE_SETTLE_S} s")
    print("    after the state began; main window shown (and Brolavek's pop-up notice).")
    print(f"  Every cell: median [lowest-highest] of {len(results['Brolavek'])} runs;"
          " ratios are of the medians.")
    print(f"  Measured {load}.")

    columns = ["Brolavek", "Liferea"] + (["baseline"] if baseline else [])
    rows = [
        ("window mapped (ms)", ("mapped",), 0),
        ("loaded (ms)", ("ready",), 0),
        ("loaded and drawn (ms)", ("drawn",), 0),
    ]
    for state, label in (("before", "before notice"), ("after", "after notice")):
        rows += [(f"processes {label}", (state, "processes"), 0),
                 (f"USS {label} (MiB)", (state, "uss"), 1),
                 ("  of it written (MiB)", (state, "dirty"), 1),
                 (f"PSS {label} (MiB)", (state, "pss"), 1),
                 (f"RSS {label} (MiB)", (state, "rss"), 1)]
    rows += [
        (f"idle CPU, main window (s/{IDLE_S} s)", ("idle",), 2),
        (f"idle CPU, ticker bar too (s/{IDLE_S} s)", ("idle_bar",), 2),
        ("USS notice hidden (MiB)", ("notice_hidden", "uss"), 1),
        ("USS notice closed (MiB)", ("notice_closed", "uss"), 1),
    ]
    width = 26
    header = f"  {'':40s}" + "".join(f"{c:>{width}}" for c in columns) + f"{'B/Liferea':>11}"
    if baseline:
        header += f"{'B/baseline':>12}"
    print("\n" + header)
    for label, keys, digits in rows:
        found = {c: values(c, *keys) for c in columns}
        line = f"  {label:40s}" + "".join(f"{cell(found[c], digits):>{width}}" for c in columns)
        r = ratio(found["Brolavek"], found["Liferea"])
        line += f"{r:11.2f}" if r is not None else f"{'-':>11}"
        if baseline:
            r = ratio(found["Brolavek"], found["baseline"])
            line += f"{r:12.2f}" if r is not None else f"{'-':>12}"
        print(line)
    print(f"  {'refresh cycle wall (ms)':40s}  median {refresh['wall_median_ms']:.1f}, "
          f"max {refresh['wall_max_ms']:.1f}")
    print(f"  {'longest GUI freeze (ms)':40s}  median {refresh['gap_median_ms']:.1f}, "
          f"max {refresh['gap_max_ms']:.1f}")
    if baseline:
        print(f"  baseline: {baseline}")

    print("\n" + json.dumps({"runs": results, "refresh": refresh}, default=str))
    report_window_mapped(results)
    r = ratio(values("Brolavek", "after", "uss"), values("Liferea", "after", "uss"))
    print(f"uss_ratio_after_popup={r:.2f}" if r is not None else "uss_ratio_after_popup=-")


def report_window_mapped(results):
    """Whether Brolavek's main window was on the screen no later than Liferea's."""
    pairs = [(b["mapped"], l["mapped"]) for b, l in zip(results["Brolavek"], results["Liferea"])
             if "mapped" in b and "mapped" in l]
    if not pairs:
        print("window_mapped_ratio=-")
        return
    brolavek = statistics.median(b for b, _ in pairs)
    liferea = statistics.median(l for _, l in pairs)
    no_later = sum(1 for b, l in pairs if b <= l)
    print(f"Brolavek's main window mapped no later than Liferea's: "
          f"{'yes' if brolavek <= liferea else 'no'} (median {brolavek:.0f} ms against "
          f"{liferea:.0f} ms; no later in {no_later} of {len(pairs)} runs)")
    print(f"window_mapped_ratio={brolavek / liferea:.2f}")


if __name__ == "__main__":
    main()
