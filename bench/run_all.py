#!/usr/bin/env python3
"""Runs every benchmark of the default build and the whole-process measures beside them.

    bench/run_all.py                 build, then run every bench_* program and the process measures
    bench/run_all.py --only combat   programs whose name contains a word (repeatable)
    bench/run_all.py --no-build      use the programs as built

Each program's figures go to build/default/bench/results/<program>.json (Google Benchmark's
JSON); one line per benchmark is printed with the machine's load average (1 minute) when the
program started and ended, since a figure taken while others build is not a quiet figure.
Drawn frames run with LP_NUM_THREADS=2, the phone-like budget's two threads. bench/README.md
keeps the last figures beside their budgets.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "default"


def load() -> str:
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def build() -> None:
    subprocess.run([str(ROOT / "tools" / "install_deps.sh")], check=True)
    subprocess.run(["cmake", "--preset", "default"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "default"], cwd=ROOT, check=True)


def figure(b: dict) -> str:
    unit = b.get("time_unit", "ns")
    text = f"{b['real_time']:.3f} {unit} real, {b['cpu_time']:.3f} {unit} cpu"
    if "time_per_component" in b:
        text += f", {b['time_per_component'] * 1e9:.2f} ns per component"
    if b.get("label"):
        text += f" ({b['label']})"
    return text


def run_program(path: Path, results: Path, env: dict) -> bool:
    out = results / f"{path.name}.json"
    before = load()
    started = time.monotonic()
    proc = subprocess.run([str(path), f"--benchmark_out={out}", "--benchmark_out_format=json"],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    after = load()
    if proc.returncode != 0 or not out.exists():
        print(f"{path.name}: FAILED (exit {proc.returncode})\n{proc.stderr[-2000:]}")
        return False
    data = json.loads(out.read_text())
    print(f"{path.name}  (load {before} -> {after}, {time.monotonic() - started:.0f} s)")
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            print(f"  {b['name']}: skipped: {b.get('error_message', '')}")
        else:
            print(f"  {b['name']}: {figure(b)}")
    return True


def resident_memory(citybrawl: Path, env: dict, args: list) -> None:
    """The desktop game's peak resident memory, drawing offscreen, from the kernel's account."""
    data = tempfile.mkdtemp(prefix="citybrawl_rss_")
    try:
        before = load()
        proc = subprocess.Popen([str(citybrawl), *args, "--mute", "--seed", "1", "--data-dir", data],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        state = "" if proc.returncode == 0 else f", exit {proc.returncode}"
        print(f"  citybrawl {' '.join(args)}: peak resident {usage.ru_maxrss / 1024:.1f} MB "
              f"(load {before} -> {load()}{state})")
    finally:
        shutil.rmtree(data, ignore_errors=True)


def whole_start(citybrawl: Path, env: dict, args: list, runs: int = 5) -> None:
    """Process start to exit after one drawn frame: the loader, GL's libraries and the teardown too."""
    times = []
    before = load()
    for _ in range(runs):
        data = tempfile.mkdtemp(prefix="citybrawl_start_")
        start = time.monotonic()
        subprocess.run([str(citybrawl), *args, "--frames", "1", "--mute", "--seed", "1", "--data-dir", data],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.monotonic() - start)
        shutil.rmtree(data, ignore_errors=True)
    times.sort()
    print(f"  citybrawl {' '.join(args)} --frames 1: median {times[len(times) // 2] * 1000:.0f} ms, "
          f"best {times[0] * 1000:.0f} ms of {runs} (load {before} -> {load()})")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", action="append", default=[], help="programs whose name contains this")
    parser.add_argument("--no-build", action="store_true")
    args = parser.parse_args()
    if not args.no_build:
        build()
    programs = sorted(p for p in (BUILD / "bench").glob("*/bench_*") if p.is_file() and os.access(p, os.X_OK))
    if args.only:
        programs = [p for p in programs if any(word in p.name for word in args.only)]
    results = BUILD / "bench" / "results"
    results.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", LP_NUM_THREADS="2")
    print(f"run_all: {len(programs)} programs, {os.cpu_count()} cores, load {load()}, "
          f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}")
    ok = all([run_program(p, results, env) for p in programs])
    citybrawl = BUILD / "app" / "citybrawl"
    if not args.only and citybrawl.exists():
        print("citybrawl (offscreen window, LP_NUM_THREADS=2)")
        resident_memory(citybrawl, env, ["--scene", "MenuScene", "--frames", "300"])
        resident_memory(citybrawl, env, ["--level", "36", "--autopilot", "--frames", "900"])
        whole_start(citybrawl, env, ["--scene", "SplashScene"])
        whole_start(citybrawl, env, ["--level", "36"])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
