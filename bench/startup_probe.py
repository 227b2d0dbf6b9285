#!/usr/bin/env python3
"""Start-up of Wordlane beside a bare Qt Quick Material app, interleaved, under Xvfb.

Each round starts each program once with a fresh profile (for Wordlane one that has been through
the first-run question and holds the content version the server offers, so home comes up with
nothing over it) and reads the marks the programs print with WORDLANE_STARTUP_MARKS set:
  mapped   the window first exposed
  drawn    the first frame with home's buttons (the bare app: its first frame)
  settled  the last frame of the start (no frame for half a second after it)
then the resident memory 5 s after "drawn" and the processor time spent in the 5 s after
"settled". Medians over the rounds, and each ratio Wordlane / bare app.

  bench/startup_probe.py [--rounds N] [--software] [--build DIR] [--against DIR] [--memory FILE]

--against DIR compares two builds of Wordlane instead (DIR's beside --build's), and --memory FILE
starts every Wordlane with that learning memory in its data folder.
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import tempfile
import time

MARKS = ("mapped", "drawn", "settled")


def start_xvfb():
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1000x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        display = f.readline().strip()
    return proc, ":" + display


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def run_once(command, env, timeout=30):
    marks = {}
    started = time.monotonic() * 1000
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.set_blocking(proc.stderr.fileno(), False)
    buffer = ""
    deadline = time.monotonic() + timeout
    rss = cpu = None
    try:
        while time.monotonic() < deadline and proc.poll() is None:
            chunk = proc.stderr.read() or b""
            buffer += chunk.decode(errors="replace")
            for name, at in re.findall(r"startup-mark (\w+) ([\d.]+)", buffer):
                marks.setdefault(name, float(at) - started)
            now = time.monotonic() * 1000 - started
            if "drawn" in marks and rss is None and now >= marks["drawn"] + 5000:
                rss = rss_mib(proc.pid)
            if "settled" in marks and cpu is None:
                # the settled mark is printed half a second after the last frame
                wait_until = marks["settled"] + 500
                time.sleep(max(0, (wait_until - now) / 1000))
                before = cpu_ms(proc.pid)
                time.sleep(5)
                cpu = cpu_ms(proc.pid) - before
            if rss is not None and cpu is not None:
                break
            time.sleep(0.005)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    if "settled" in marks and rss is None:
        rss = float("nan")
    return {**marks, "rss": rss, "cpu": cpu}


def fresh_env(display, software, wordlane_version, memory=None):
    home = tempfile.mkdtemp(prefix="wl-probe-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/data", XDG_CONFIG_HOME=f"{home}/config",
               XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=f"{home}/run", DISPLAY=display,
               QT_QPA_PLATFORM="xcb", WORDLANE_STARTUP_MARKS="1")
    os.makedirs(f"{home}/run", mode=0o700)
    if software:
        env["QT_QUICK_BACKEND"] = "software"
    if wordlane_version is not None:
        store = f"{home}/data/org.wordlane.desktop"
        os.makedirs(store)
        with open(f"{store}/settings.json", "w") as f:
            json.dump({"isfirst": False, "langui": "ru", "vers": wordlane_version}, f)
        if memory:
            shutil.copy(memory, f"{store}/memory.sqlite")
    return home, env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--build", default="build")
    parser.add_argument("--software", action="store_true", help="Qt Quick's software renderer")
    parser.add_argument("--against", help="another build folder of Wordlane, compared instead of the bare app")
    parser.add_argument("--memory", help="a learning memory file every Wordlane starts with")
    args = parser.parse_args()

    app = os.path.join(args.build, "src/wordlane")
    bare = os.path.join(args.against, "src/wordlane") if args.against else os.path.join(args.build, "bench/bench_bare_quick")
    other_version = None
    served = os.path.join(args.build, "content/server")
    with open(os.path.join(served, "info/info.json")) as f:
        version = json.load(f)["Version"]
    if args.against:
        other_version = version
    port = 8765
    with open(os.path.join(args.build, "CMakeCache.txt")) as f:
        found = re.search(r"WORDLANE_CONTENT_BASE_URL:STRING=http://[^:]+:(\d+)", f.read())
        if found:
            port = int(found.group(1))
    server = subprocess.Popen(["python3", "-m", "http.server", str(port), "--bind", "127.0.0.1",
                               "--directory", served], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    xvfb, display = start_xvfb()
    results = {"wordlane": [], "bare": []}
    try:
        time.sleep(0.5)
        # one unmeasured start of each, so both meet the same warm file cache
        for command, v in ((app, version), (bare, other_version)):
            home, env = fresh_env(display, args.software, v, args.memory)
            run_once([command], env)
            shutil.rmtree(home, ignore_errors=True)
        for _ in range(args.rounds):
            for name, command, v in (("wordlane", app, version), ("bare", bare, other_version)):
                home, env = fresh_env(display, args.software, v, args.memory)
                results[name].append(run_once([command], env))
                shutil.rmtree(home, ignore_errors=True)
    finally:
        xvfb.terminate()
        server.terminate()

    def median(name, key):
        values = [r[key] for r in results[name] if r.get(key) is not None]
        return statistics.median(values) if values else float("nan")

    rows = [("Window mapped", "mapped", "ms"), ("Home drawn", "drawn", "ms"), ("Home settled", "settled", "ms"),
            ("RSS 5 s after home", "rss", "MiB"), ("CPU in the 5 s after settled", "cpu", "ms")]
    renderer = "software" if args.software else "default"
    print(f"{args.rounds} interleaved rounds, medians, renderer: {renderer}")
    other = f"Wordlane of {args.against}" if args.against else "Bare Qt Quick app"
    print(f"| What | Wordlane of {args.build} | {other} | Ratio |")
    print("|---|---|---|---|")
    for label, key, unit in rows:
        a, b = median("wordlane", key), median("bare", key)
        ratio = f"{a / b:.2f}" if b else ("1.00" if a == b else "—")
        print(f"| {label} | {a:,.1f} {unit} | {b:,.1f} {unit} | {ratio} |")


if __name__ == "__main__":
    main()
