#!/usr/bin/env python3
"""Hostile scenario scripts for the headless runner.

Writes a seeded stream of script commands: every registered operation of every component
type called with random arguments, every field read, every static set to odd values, every
scene loaded by name and index, taps, input and keys, malformed lines, all mixed with frames.
The names come from the source tree, so new operations are covered without editing this.

  script_fuzz.py --seed 7 --count 400 > stream.jsonl            # just the stream
  script_fuzz.py --seed 7 --count 400 --run build/asan-clang/app/citybrawl [--runs 20]

With --run it feeds each stream to the game and fails when the game crashes, hangs, trips a
sanitizer or leaves a command unanswered; the failing stream is kept beside the report.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SCENES = ["SplashScene", "MenuScene", "Gameplay", "LoadingScene", "HomeScene", "MainMenu", "ConsentScene"]
PREF_KEYS = ["level", "Addlevel", "TotalCash", "consent", "P0", "P5", "PlayerLock3", "KeyJump", "KeyFire1"]
AXES = ["Horizontal", "Vertical", "Mouse X", "Mouse Y", "nothing"]
BUTTONS = ["Jump", "Fire1", "Fire2", "Submit", "Cancel", "nothing"]
KEYS = ["back", "up", "down", "left", "right", "enter", "space", ""]
ADS_MODES = ["interactive", "none", "complete", "skip", "bogus"]


def scan_names():
    """Component types with their operations and fields, and the statics, from the source."""
    types, ops, fields, statics = set(), {}, {}, set()
    op_re = re.compile(r'\.op\("([^"]+)",\s*&(\w+)::')
    field_re = re.compile(r'\.(?:field|staticField)\("([^"]+)",\s*&(\w+)::')
    getter_re = re.compile(r'\.getter\("([^"]+)"')
    type_re = re.compile(r'kTypeName\s*=\s*"([^"]+)"')
    static_re = re.compile(r'StaticRegistry::add(?:<\w+>)?\("([^"]+)"')
    for top in ("engine", "game"):
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                types.update(type_re.findall(text))
                statics.update(static_re.findall(text))
                for op, cls in op_re.findall(text):
                    ops.setdefault(cls, set()).add(op)
                for fld, cls in field_re.findall(text):
                    fields.setdefault(cls, set()).add(fld)
                for fld in getter_re.findall(text):
                    fields.setdefault("*", set()).add(fld)
    with open(os.path.join(ROOT, "game", "saved_state", "pref_keys.h"), encoding="utf-8") as f:
        pref_keys = re.findall(r'=\s*"([^"]+)"', f.read())
    PREF_KEYS.extend(pref_keys + [k + str(i) for k in pref_keys for i in (0, 1, 5, 6, 40)])
    all_ops = sorted({o for s in ops.values() for o in s})
    all_fields = sorted({f for s in fields.values() for f in s})
    return (sorted(types), {k: sorted(v) for k, v in ops.items()}, {k: sorted(v) for k, v in fields.items()},
            sorted(statics), all_ops, all_fields)


class Stream:
    def __init__(self, rng, names):
        self.rng = rng
        self.types, self.ops, self.fields, self.statics, self.all_ops, self.all_fields = names

    def number(self):
        r = self.rng
        return r.choice([0, 1, -1, 2, 3, 5, 7, 10, 39, 40, 41, 100, -100, 255, 256, 65535, 2147483647,
                         -2147483648, 2147483648, 4294967295, 9223372036854775807, -9223372036854775808,
                         18446744073709551615, 1e19, -1e19, 1e300, -1e300, 3.4e38, 3.5e38, 1e-320, 0.5,
                         -0.5, 1.5, 2.5e9, r.randint(-50, 50), r.uniform(-1e6, 1e6)])

    def value(self, depth=0):
        r = self.rng
        kind = r.random()
        if kind < 0.45:
            return self.number()
        if kind < 0.6:
            return r.choice([True, False])
        if kind < 0.8:
            return r.choice(["", "a", "Gameplay", "../../etc/passwd", "%s%n", "x" * 5000, "\u00e9\u4e2d",
                             "PanelsCanvas", "VUICanvas/GameScreen", "'; DROP TABLE prefs; --", "\x00"])
        if kind < 0.9 and depth < 3:
            return [self.value(depth + 1) for _ in range(r.randint(0, 3))]
        return None

    def args(self):
        return [self.value() for _ in range(self.rng.choice([0, 0, 0, 0, 1, 1, 1, 2, 2, 3]))]

    def type_name(self):
        return self.rng.choice(self.types) if self.rng.random() < 0.95 else self.rng.choice(["", "Nope", "Component"])

    def ops_of(self, type_name):
        return self.ops.get(type_name) or self.all_ops

    def fields_of(self, type_name):
        return self.fields.get(type_name, []) + self.fields.get("*", []) or self.all_fields

    def frames(self):
        return {"cmd": "frames", "n": self.rng.choice([1, 1, 2, 5, 10, 30, 60, 120])}

    def command(self):
        r = self.rng
        roll = r.random()
        if roll < 0.30:
            t = self.type_name()
            return {"cmd": "call", "component": t, "op": r.choice(self.ops_of(t)), "args": self.args()}
        if roll < 0.40:
            t = self.type_name()
            return {"cmd": "field", "component": t, "field": r.choice(self.fields_of(t) or ["x"])}
        if roll < 0.48:
            cmd = {"cmd": "static.set", "name": r.choice(self.statics)}
            cmd[r.choice(["int", "float", "bool", "string", "value"])] = self.value()
            return cmd
        if roll < 0.53:
            if r.random() < 0.5:
                return {"cmd": "load", "scene": r.choice(SCENES + ["", "Nowhere"])}
            return {"cmd": "load", "index": r.choice([0, 1, 2, 3, 4, 5, 6, 7, -1, 100, 2147483647])}
        if roll < 0.68:
            return self.frames()
        if roll < 0.76:
            w, h = r.choice([(1280, 720), (720, 1280), (1, 1), (0, 0), (100000, 3)])
            cmd = {"cmd": "tap", "x": r.uniform(-50, w + 50), "y": r.uniform(-50, h + 50)}
            if (w, h) != (1280, 720):
                cmd.update({"width": w, "height": h})
            return cmd
        if roll < 0.80:
            return {"cmd": "input", "axis": r.choice(AXES), "value": self.number()}
        if roll < 0.83:
            return {"cmd": "input", "button": r.choice(BUTTONS), "down": r.choice([True, False, 1])}
        if roll < 0.88:
            return {"cmd": "key", "name": r.choice(KEYS)}
        if roll < 0.91:
            cmd = {"cmd": "pref.set", "key": r.choice(PREF_KEYS)}
            cmd[r.choice(["int", "string"])] = self.value()
            return cmd
        if roll < 0.93:
            return {"cmd": r.choice(["prefs", "time", "scene", "audio", "ads", "ads.log", "ads.close", "urls"])}
        if roll < 0.95:
            return {"cmd": "ads", "mode": r.choice(ADS_MODES)}
        if roll < 0.97:
            return {"cmd": r.choice(["count", "object", "press"]), "component": self.type_name(),
                    "object": r.choice(["PanelsCanvas/PauseScreen", "VUICanvas/GameScreen/PauseButton",
                                        "AdCanvas/Card/CloseButton", "", "/", "a/b/c"])}
        # Counts a runner must refuse, or small ones: a valid huge count is a request to run long.
        bad = r.choice([-1, -0.5, 1e19, 1e300, 18446744073709551615, 2.5, "3", None, [1], True])
        return {"cmd": r.choice(["nope", "seconds", "frames", "call"]), "n": bad if r.random() < 0.8 else 2,
                "t": bad if r.random() < 0.8 else 0.1}

    def sweep(self, scene):
        """Every operation of every type with a few argument shapes, and every field, in one scene."""
        r = self.rng
        out = []
        shapes = [[], [0], [-1], [1e300], ["x"], [2147483647], [1, 1], [-5, "a"], [True, 0.5, 3]]
        for t in self.types:
            out.append({"cmd": "load", "scene": scene})
            out.append({"cmd": "frames", "n": 3})
            for op in self.ops_of(t):
                for args in shapes:
                    out.append({"cmd": "call", "component": t, "op": op, "args": args})
                out.append({"cmd": "frames", "n": r.choice([1, 5])})
            for f in self.fields_of(t):
                out.append({"cmd": "field", "component": t, "field": f})
        return [json.dumps(c) for c in out]

    def sweep_values(self):
        """Every static and saved preference at odd values, then every scene set up under it."""
        out = []
        scenes = ["Gameplay", "LoadingScene", "MenuScene", "MainMenu", "SplashScene"]
        for name in self.statics:
            for v in [-1, 0, 41, 2147483647, -2147483648, 0.5, True, "x"]:
                for scene in scenes:
                    out.append({"cmd": "static.set", "name": name, "value": v})
                    out.append({"cmd": "load", "scene": scene})
                    out.append({"cmd": "frames", "n": 20})
                    out.append({"cmd": "tap", "x": 640, "y": 360})
                    out.append({"cmd": "frames", "n": 5})
        for key in PREF_KEYS:
            for v in [-1, 0, 7, 99, 2147483647, -2147483648, "x", ""]:
                cmd = {"cmd": "pref.set", "key": key}
                cmd["string" if isinstance(v, str) else "int"] = v
                for scene in scenes:
                    out.append(cmd)
                    out.append({"cmd": "load", "scene": scene})
                    out.append({"cmd": "frames", "n": 20})
            out.append({"cmd": "pref.set", "key": key, "int": 0})
        return [json.dumps(c) for c in out]

    def sweep_limits(self):
        """Every saved number and static at a 32-bit limit, then every operation in every scene."""
        out = []
        for v in [2147483647, -2147483648]:
            for scene in SCENES:
                for key in PREF_KEYS:
                    out.append({"cmd": "pref.set", "key": key, "int": v})
                for name in self.statics:
                    out.append({"cmd": "static.set", "name": name, "int": v})
                out.append({"cmd": "load", "scene": scene})
                out.append({"cmd": "frames", "n": 5})
                for t in self.types:
                    for op in self.ops.get(t, []):
                        for args in ([], [v], [v, v], [True, "house"]):
                            out.append({"cmd": "call", "component": t, "op": op, "args": args})
                        out.append({"cmd": "frames", "n": 2})
                out.append({"cmd": "seconds", "t": 6})
        return [json.dumps(c) for c in out]

    def lines(self, count):
        r = self.rng
        out = []
        while len(out) < count:
            if r.random() < 0.08:
                out.append(json.dumps({"cmd": "load", "scene": r.choice(SCENES)}))
                continue
            if r.random() < 0.02:
                # Lines the parser must refuse without harm.
                out.append(r.choice(['{"cmd":', "[1,2", "null", '"pref.set"', '{"cmd":"call"}', "{}" * 3,
                                     "[" * 100 + "]" * 100, '{"cmd":"frames","n":1e400}']))
                continue
            out.append(json.dumps(self.command()))
        return out


def run_stream(exe, lines, timeout, extra_args):
    data = ("\n".join(lines) + "\n").encode()
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    with tempfile.TemporaryDirectory() as data_dir:
        try:
            p = subprocess.run([exe, "--headless", "--script", "-", "--data-dir", data_dir] + extra_args,
                               input=data, capture_output=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired:
            return "hung (no end within %d s)" % timeout, b""
    answers = [a for a in p.stdout.decode("utf-8", "replace").splitlines() if a.startswith("{")]
    sanitizer = re.search(rb"(ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer)", p.stderr)
    if sanitizer or p.returncode not in (0, 1):
        return "exit %d: %s" % (p.returncode, sanitizer.group(0).decode() if sanitizer else "crash"), p.stderr
    if len(answers) != len(lines):
        return "%d answers for %d commands" % (len(answers), len(lines)), p.stderr
    for a in answers:
        json.loads(a)  # every answer is one JSON line
    return None, p.stderr


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--run", metavar="CITYBRAWL")
    ap.add_argument("--runs", type=int, default=1, help="streams to run, seeds from --seed up")
    ap.add_argument("--timeout", type=int, default=120)
    ap.add_argument("--sweep", metavar="SCENE", help="every operation and field in SCENE instead of a random stream; "
                    "\"values\": every static and preference at odd values under every scene; "
                    "\"limits\": every saved number at a 32-bit limit, then every operation")
    ap.add_argument("--keep", default=".", help="folder for failing streams")
    ap.add_argument("game_args", nargs="*", help="more arguments for the game (after --)")
    a = ap.parse_args()
    names = scan_names()
    if a.sweep:
        stream = Stream(random.Random(a.seed), names)
        sweeps = {"values": stream.sweep_values, "limits": stream.sweep_limits}
        lines = sweeps[a.sweep]() if a.sweep in sweeps else stream.sweep(a.sweep)
        if not a.run:
            print("\n".join(lines))
            return 0
        problem, stderr = run_stream(a.run, lines, a.timeout, a.game_args)
        print("sweep of %s: %s" % (a.sweep, problem or "ok"))
        if problem:
            with open(os.path.join(a.keep, "fuzz_sweep_%s.jsonl" % a.sweep), "w") as f:
                f.write("\n".join(lines) + "\n")
            sys.stdout.write(stderr.decode("utf-8", "replace")[-3000:])
        return 1 if problem else 0
    if not a.run:
        for line in Stream(random.Random(a.seed), names).lines(a.count):
            print(line)
        return 0
    failures = 0
    for seed in range(a.seed, a.seed + a.runs):
        lines = Stream(random.Random(seed), names).lines(a.count)
        problem, stderr = run_stream(a.run, lines, a.timeout, a.game_args)
        if problem:
            failures += 1
            path = os.path.join(a.keep, "fuzz_seed%d.jsonl" % seed)
            with open(path, "w") as f:
                f.write("\n".join(lines) + "\n")
            print("seed %d: %s (stream in %s)" % (seed, problem, path))
            sys.stdout.write(stderr.decode("utf-8", "replace")[-3000:])
        else:
            print("seed %d: ok" % seed)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
