#!/usr/bin/env python3
"""The autopilot plays every level, round after round, in one headless game.

  autopilot_soak.py --run build/default/app/citybrawl                 # 25 rounds of levels 1-40
  autopilot_soak.py --run build/default/app/citybrawl --rounds 3 --levels 1-10,31-40
  autopilot_soak.py --run build/asan-clang/app/citybrawl --rounds 2 --limit 5 --whole 1,40 --no-memory-check

One game process runs the whole soak through its scenario runner (standard input and output):
for each round and level it seeds the random source with the round's number (round 1 plays
the default seed, as `citybrawl --headless --autopilot --level N` does), loads the level,
switches the autopilot on and plays until the level is won or lost. After each round it reads
the game's resident memory.

It fails when the game crashes, hangs, trips a sanitizer, answers a command with ok:false,
leaves a level undecided after it was played to its end, or when resident memory after any
later round is more than --growth percent above what it was after the first. It prints a
table of wins, losses and time left per level (--table FILE writes it too) and the balance
findings: levels never won, and levels always won with most of their time left.
"""
import argparse
import json
import os
import selectors
import statistics
import subprocess
import sys
import time

# Longer than any level's clock with its story before and its screens after.
WHOLE_LEVEL_SECONDS = 600.0
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")


class SoakFailure(Exception):
    pass


def parse_levels(text):
    levels = []
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        if "-" in part:
            first, last = part.split("-", 1)
            levels.extend(range(int(first), int(last) + 1))
        else:
            levels.append(int(part))
    for level in levels:
        if not 1 <= level <= 40:
            raise argparse.ArgumentTypeError(f"level {level} is not a level (1 to 40)")
    return levels


class Game:
    """The game's scenario runner behind a pipe: one command line in, one answer line out."""

    def __init__(self, exe, extra, answer_timeout):
        self.proc = subprocess.Popen([exe, "--headless", "--script", "-"] + extra, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.answer_timeout = answer_timeout
        self.sel = selectors.DefaultSelector()
        self.sel.register(self.proc.stdout, selectors.EVENT_READ)
        # Standard error is drained as it comes, or a chatty game would block on a full pipe.
        self.sel.register(self.proc.stderr, selectors.EVENT_READ)
        self.pending = b""
        self.err = b""
        self.transcript = []

    def send(self, command):
        line = json.dumps(command)
        self.transcript.append(line)
        try:
            self.proc.stdin.write(line.encode() + b"\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            self.proc.wait()
            raise SoakFailure(f"the game is gone (exit {self.proc.returncode}) before {line}" + self.stderr_tail())
        answer = self._read_line(line)
        try:
            reply = json.loads(answer)
        except ValueError:
            raise SoakFailure(f"{line} was answered with a line that is not JSON: {answer!r}")
        if reply.get("ok") is not True:
            raise SoakFailure(f"{line} failed: {answer}")
        return reply

    def _read_line(self, line):
        deadline = time.monotonic() + self.answer_timeout
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            ready = self.sel.select(left) if left > 0 else []
            if not ready:
                raise SoakFailure(f"no answer to {line} within {self.answer_timeout:.0f} s: the game hangs")
            for key, _ in ready:
                chunk = os.read(key.fileobj.fileno(), 65536)
                if key.fileobj is self.proc.stderr:
                    self.err += chunk
                    if not chunk:
                        self.sel.unregister(self.proc.stderr)
                    continue
                if not chunk:
                    self.proc.wait()
                    raise SoakFailure(f"the game ended (exit {self.proc.returncode}) without answering {line}"
                                      + self.stderr_tail())
                self.pending += chunk
        answer, self.pending = self.pending.split(b"\n", 1)
        return answer.decode("utf-8", "replace")

    def resident_kib(self):
        with open(f"/proc/{self.proc.pid}/status", encoding="ascii") as f:
            for row in f:
                if row.startswith("VmRSS:"):
                    return int(row.split()[1])
        raise SoakFailure("the game's resident memory cannot be read")

    def stderr_tail(self):
        text = self.err.decode("utf-8", "replace").strip()
        return ("; it said:\n" + text[-6000:]) if text else ""

    def finish(self, timeout):
        self.sel.close()
        try:
            rest, err = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise SoakFailure("the game did not exit after its script ended")
        err = (self.err + err).decode("utf-8", "replace")
        for mark in SANITIZER_MARKS:
            if mark in err:
                raise SoakFailure("a sanitizer reported:\n" + err[-6000:])
        if self.proc.returncode != 0:
            raise SoakFailure(f"the game exited with {self.proc.returncode}:\n" + err[-3000:])
        if (self.pending + rest).strip():
            raise SoakFailure("the game wrote more than its answers: " + (self.pending + rest).decode()[-2000:])

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def play_level(game, level, seed, limit):
    game.send({"cmd": "autopilot", "on": False})
    game.send({"cmd": "seed", "value": seed})
    game.send({"cmd": "static.set", "name": "LevelSystem.Level_No", "int": level})
    game.send({"cmd": "load", "scene": "Gameplay", "expect": {"scene": "Gameplay"}})
    game.send({"cmd": "autopilot", "on": True, "expect": {"on": True}})
    result = game.send({"cmd": "play", "limit": limit})
    if result.get("level") != level:
        raise SoakFailure(f"asked for level {level}, played {result.get('level')}")
    return result


class Tally:
    def __init__(self):
        self.rows = {}

    def add(self, result):
        row = self.rows.setdefault(result["level"], {"timer": result["timer"], "won": [], "lost": 0, "fell": 0,
                                                     "open": 0, "played": []})
        row["played"].append(result["seconds"])
        if result["state"] == "won":
            row["won"].append(result["clockLeft"])
        elif result["state"] == "lost":
            row["lost"] += 1
            row["fell"] += 1 if result["heroFell"] else 0
        else:
            row["open"] += 1  # stopped by --limit before it was decided

    def table(self):
        lines = ["| Level | Clock | Won | Lost (hero fell) | Time left when won: least / median / most | Played (mean) |",
                 "|---|---|---|---|---|---|"]
        for level in sorted(self.rows):
            r = self.rows[level]
            left = ("%d / %d / %d s" % (min(r["won"]), statistics.median(r["won"]), max(r["won"]))
                    if r["won"] else "-")
            lost = f"{r['lost']} ({r['fell']})"
            if r["open"]:
                lost += f", {r['open']} stopped early"
            lines.append(f"| {level} | {r['timer']} s | {len(r['won'])} | {lost} | {left} | "
                         f"{statistics.mean(r['played']):.0f} s |")
        return "\n".join(lines)

    def findings(self, rounds):
        out = []
        for level in sorted(self.rows):
            r = self.rows[level]
            if r["open"]:
                continue  # not played to its end every round: no verdict
            if not r["won"]:
                out.append(f"level {level} is never won ({r['lost']} lost of {rounds})")
            elif len(r["won"]) == rounds and r["timer"] > 0 and min(r["won"]) > r["timer"] / 2:
                out.append(f"level {level} is always won with most of its time left "
                           f"(at least {min(r['won']):.0f} of {r['timer']} s)")
        return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--run", required=True, help="the citybrawl executable")
    ap.add_argument("--rounds", type=int, default=25)
    ap.add_argument("--levels", type=parse_levels, default=parse_levels("1-40"), help="e.g. 1-10,31-40")
    ap.add_argument("--limit", type=float, default=WHOLE_LEVEL_SECONDS,
                    help="seconds each level plays at most (default: to its end)")
    ap.add_argument("--whole", type=parse_levels, default=[], help="levels played to their end whatever --limit says")
    ap.add_argument("--growth", type=float, default=1.0, help="resident memory growth allowed after round 1, in %%")
    ap.add_argument("--no-memory-check", action="store_true", help="report memory but do not fail on it (sanitizers)")
    ap.add_argument("--answer-timeout", type=float, default=600.0, help="wall seconds to wait for one answer")
    ap.add_argument("--table", help="also write the table of outcomes to this file")
    ap.add_argument("game_args", nargs="*", help="after --: more arguments for the game (default --ads none)")
    args = ap.parse_args()
    if args.rounds < 1:
        ap.error("--rounds must be at least 1")
    extra = args.game_args or ["--ads", "none"]

    game = Game(args.run, extra, args.answer_timeout)
    tally = Tally()
    memory = []
    started = time.monotonic()
    try:
        for round_no in range(1, args.rounds + 1):
            for level in args.levels:
                limit = WHOLE_LEVEL_SECONDS if level in args.whole else args.limit
                result = play_level(game, level, round_no, limit)
                if limit >= WHOLE_LEVEL_SECONDS and result["state"] == "playing":
                    raise SoakFailure(f"round {round_no}: level {level} is still undecided after {limit:.0f} s")
                tally.add(result)
            memory.append(game.resident_kib())
            print(f"round {round_no}: {len(args.levels)} levels, resident {memory[-1]} KiB, "
                  f"{time.monotonic() - started:.0f} s", flush=True)
        game.finish(args.answer_timeout)
    except SoakFailure as e:
        game.kill()
        print("soak failed: " + str(e), file=sys.stderr)
        print("last commands:\n  " + "\n  ".join(game.transcript[-8:]), file=sys.stderr)
        return 1

    table = tally.table()
    print(table)
    if args.table:
        with open(args.table, "w", encoding="utf-8") as f:
            f.write(table + "\n")
    findings = tally.findings(args.rounds)
    for finding in findings:
        print("balance: " + finding)

    first, most = memory[0], max(memory[1:], default=memory[0])
    growth = 100.0 * (most - first) / first
    print(f"resident memory: {first} KiB after round 1, at most {most} KiB after a later round "
          f"({growth:+.2f} %), {memory[-1]} KiB at the end")
    if len(memory) > 1 and growth >= args.growth and not args.no_memory_check:
        print(f"soak failed: resident memory grew {growth:.2f} % after the first round "
              f"(allowed: under {args.growth} %)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
