#!/usr/bin/env python3
"""Damaged data files and stores for the game.

Copies assets/ and damages one data file per run (truncated, a value of the wrong type, a
huge array, a missing field, a huge or negative number), or damages the preference store of
a data folder, then plays a level and each scene headless. Fails when the game crashes,
hangs or trips a sanitizer; a damaged file is expected to be logged and survived.

  data_fuzz.py --run build/asan-clang/app/citybrawl --seed 1 --runs 50 [--keep DIR]
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ODD_VALUES = [None, True, -1, 0, 2147483647, -2147483648, 4294967296, 1e19, -1e300, 1e300, 3.5e38, 0.5,
              "", "x", [], {}, [[]], {"a": 1}, [1e300] * 3, "\u00e9"]


def paths(node, prefix=()):
    yield prefix
    if isinstance(node, dict):
        for k, v in node.items():
            yield from paths(v, prefix + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from paths(v, prefix + (i,))


def replace_at(node, path, value):
    if not path:
        return value
    parent = node
    for p in path[:-1]:
        parent = parent[p]
    parent[path[-1]] = value
    return node


def delete_at(node, path):
    parent = node
    for p in path[:-1]:
        parent = parent[p]
    del parent[path[-1]]
    return node


def damage_json(rng, text):
    """One kind of damage to a JSON text; returns the damaged text and what was done."""
    kind = rng.choice(["truncate", "wrong", "wrong", "wrong", "delete", "huge", "bytes"])
    if kind == "truncate":
        cut = rng.randint(0, max(0, len(text) - 1))
        return text[:cut], "truncated at %d" % cut
    if kind == "bytes":
        data = bytearray(text.encode())
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(len(data))] = rng.randrange(256)
        return data.decode("latin-1"), "bytes changed"
    doc = json.loads(text)
    all_paths = list(paths(doc))
    path = rng.choice(all_paths)
    if kind == "delete" and path:
        return json.dumps(delete_at(doc, path)), "deleted %s" % (path,)
    if kind == "huge":
        arrays = [p for p in all_paths if isinstance(get_at(doc, p), list)] or [path]
        path = rng.choice(arrays)
        old = get_at(doc, path)
        sample = old[0] if isinstance(old, list) and old else 1
        n = rng.choice([1000, 100000])
        return json.dumps(replace_at(doc, path, [sample] * n)), "%d items at %s" % (n, path)
    value = rng.choice(ODD_VALUES)
    return json.dumps(replace_at(doc, path, value)), "%s at %s" % (json.dumps(value)[:40], path)


def get_at(node, path):
    for p in path:
        node = node[p]
    return node


def run(exe, args, timeout):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    try:
        p = subprocess.run([exe, "--headless"] + args, capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return "hung", b""
    bad = re.search(rb"(ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer|terminate called)", p.stderr)
    if bad or p.returncode < 0 or p.returncode > 2:
        return "exit %d %s" % (p.returncode, bad.group(0).decode() if bad else ""), p.stderr
    return None, p.stderr


def damage_store(rng, data_dir):
    db = os.path.join(data_dir, "prefs.db")
    kind = rng.choice(["truncate", "garbage", "dir", "prefix", "lockdir"])
    if kind == "dir":
        os.remove(db)
        os.makedirs(db)
    elif kind == "lockdir":
        lock = os.path.join(data_dir, "prefs.lock")
        if os.path.isfile(lock):
            os.remove(lock)
        os.makedirs(os.path.join(data_dir, "prefs.lock"))
    else:
        with open(db, "rb") as f:
            data = f.read()
        if kind == "truncate":
            data = data[:rng.randint(0, len(data))]
        elif kind == "garbage":
            data = bytes(rng.randrange(256) for _ in range(rng.choice([1, 100, 4096, 8192])))
        else:
            data = bytearray(data)
            for _ in range(rng.randint(1, 16)):
                data[rng.randrange(len(data))] = rng.randrange(256)
        with open(db, "wb") as f:
            f.write(data)
    return "store: " + kind


def sweep_cases(assets):
    """Every number and string of the files level 1 reads, set to each odd value in turn."""
    files = ["levels.json", "city.json", "settings.json", os.path.join("LevelDetails", "Level1.json")]
    for name in files:
        with open(os.path.join(assets, name), encoding="utf-8") as f:
            doc = json.load(f)
        for path in paths(doc):
            if name == "levels.json" and (not path or path[0] != 0):
                continue  # level 1's record stands for the others
            leaf = get_at(doc, path)
            if isinstance(leaf, (dict, list)) and path:
                values = [None, 7, [], [leaf] if not isinstance(leaf, list) else leaf * 1000]
            elif isinstance(leaf, (int, float)) and not isinstance(leaf, bool):
                values = [1e300, -1e300, 3.5e38, 1e19, -1, 2147483648, 0, "7"]
            elif isinstance(leaf, str):
                values = ["", 7, "x" * 100000, None]
            else:
                values = [7, "x"]
            for v in values:
                yield name, path, v, json.dumps(replace_at(json.loads(json.dumps(doc)), path, v))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--run", metavar="CITYBRAWL", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--timeout", type=int, default=60)
    ap.add_argument("--keep", default=None, help="folder to keep failing cases in")
    ap.add_argument("--sweep", metavar="K/N", help="part K of N of the sweep of every value level 1 reads")
    a = ap.parse_args()
    assets = os.path.join(ROOT, "assets")
    files = ["levels.json", "city.json", "settings.json"] + [
        os.path.join("LevelDetails", n) for n in sorted(os.listdir(os.path.join(assets, "LevelDetails")))]
    failures = 0
    if a.sweep:
        cases = list(sweep_cases(assets))
        part, parts = (int(x) for x in a.sweep.split("/"))
        for n, (name, path, value, text) in enumerate(cases):
            if n % parts != part:
                continue
            with tempfile.TemporaryDirectory() as tmp:
                copy = os.path.join(tmp, "assets")
                shutil.copytree(assets, copy)
                with open(os.path.join(copy, name), "w", encoding="utf-8") as f:
                    f.write(text)
                for args in (["--level", "1", "--frames", "60"], ["--scene", "MenuScene", "--frames", "60"]):
                    problem, stderr = run(a.run, args + ["--assets", copy], a.timeout)
                    if problem:
                        failures += 1
                        print("%s %s = %s: %s %s" % (name, path, json.dumps(value)[:60], problem, args))
                        sys.stdout.write(stderr.decode("utf-8", "replace")[-2500:])
                        if a.keep:
                            shutil.copytree(copy, os.path.join(a.keep, "sweep%d" % n), dirs_exist_ok=True)
                        break
        print("%d cases, %d failed" % (len(cases) // parts, failures))
        return 1 if failures else 0
    for seed in range(a.seed, a.seed + a.runs):
        rng = random.Random(seed)
        with tempfile.TemporaryDirectory() as tmp:
            copy = os.path.join(tmp, "assets")
            shutil.copytree(assets, copy)
            data_dir = os.path.join(tmp, "data")
            os.makedirs(data_dir)
            level = rng.randint(1, 40)
            if rng.random() < 0.25:
                # A store with progress in it, then damaged.
                run(a.run, ["--data-dir", data_dir, "--assets", copy, "--frames", "1"], a.timeout)
                what = damage_store(rng, data_dir)
            else:
                name = rng.choice(files[:3] + ["LevelDetails/Level%d.json" % level])
                with open(os.path.join(copy, name), encoding="utf-8") as f:
                    damaged, how = damage_json(rng, f.read())
                with open(os.path.join(copy, name), "w", encoding="latin-1", errors="replace") as f:
                    f.write(damaged)
                what = "%s: %s" % (name, how)
            problem = None
            for args in (["--level", str(level), "--frames", "90"],
                         ["--scene", rng.choice(["MenuScene", "LoadingScene", "MainMenu", "SplashScene"]),
                          "--frames", "120"]):
                problem, stderr = run(a.run, args + ["--assets", copy, "--data-dir", data_dir], a.timeout)
                if problem:
                    break
            if problem:
                failures += 1
                print("seed %d: %s: %s %s" % (seed, what, problem, args))
                sys.stdout.write(stderr.decode("utf-8", "replace")[-2500:])
                if a.keep:
                    shutil.copytree(tmp, os.path.join(a.keep, "data_seed%d" % seed), dirs_exist_ok=True)
            else:
                print("seed %d: ok (%s)" % (seed, what[:100]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
