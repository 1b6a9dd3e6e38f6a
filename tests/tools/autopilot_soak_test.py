#!/usr/bin/env python3
"""The soak fails on each fault it is there to find: a stand-in game shows each one."""
import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOAK = os.path.join(ROOT, "tools", "autopilot_soak.py")

# Answers the soak's commands as the game's runner does; SOAK_FAULT picks what goes wrong.
STAND_IN = textwrap.dedent('''\
    #!PYTHON
    import json, os, sys, time
    fault = os.environ.get("SOAK_FAULT", "")
    level, plays, hoard = 1, 0, []
    for line in sys.stdin:
        cmd = json.loads(line)
        name = cmd["cmd"]
        reply = {"ok": True}
        if name == "static.set":
            level = cmd["int"]
        elif name == "load":
            reply["scene"] = "Gameplay"
            if fault == "failed command" and level == 2:
                reply = {"ok": False, "error": "no such scene"}
        elif name == "autopilot":
            reply["on"] = cmd["on"]
        elif name == "play":
            plays += 1
            if fault == "crash" and plays == 3:
                os.abort()
            if fault == "hang" and plays == 3:
                time.sleep(60)
            if fault == "growth" and plays > 2:
                hoard.append(b"x" * (4 << 20))
            state = "playing" if fault == "undecided" else ("won" if level % 2 else "lost")
            reply.update(state=state, level=level, timer=100, clockLeft=60.0 if state == "won" else 0.0,
                         defeated=2, total=2, heroFell=False, seconds=40.0)
        print(json.dumps(reply), flush=True)
    if fault == "sanitizer":
        print("==1==ERROR: AddressSanitizer: heap-use-after-free", file=sys.stderr)
''').replace("PYTHON", sys.executable)


class SoakTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.game = os.path.join(cls.folder.name, "stand_in_game")
        with open(cls.game, "w", encoding="utf-8") as f:
            f.write(STAND_IN)
        os.chmod(cls.game, os.stat(cls.game).st_mode | stat.S_IXUSR)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def soak(self, fault, *extra):
        env = dict(os.environ, SOAK_FAULT=fault)
        return subprocess.run([sys.executable, SOAK, "--run", self.game, "--rounds", "2", "--levels", "1-3",
                               "--answer-timeout", "3", *extra], env=env, capture_output=True, text=True,
                              timeout=60)

    def test_a_sound_game_passes_with_its_table_and_findings(self):
        done = self.soak("")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("| 1 | 100 s | 2 | 0 (0) | 60 / 60 / 60 s | 40 s |", done.stdout)
        self.assertIn("| 2 | 100 s | 0 | 2 (0) | - | 40 s |", done.stdout)
        self.assertIn("balance: level 1 is always won with most of its time left", done.stdout)
        self.assertIn("balance: level 2 is never won", done.stdout)

    def test_each_fault_fails_the_soak_and_says_what_it_was(self):
        cases = [
            ("failed command", "no such scene"),
            ("crash", "the game ended"),
            ("hang", "the game hangs"),
            ("undecided", "still undecided"),
            ("sanitizer", "a sanitizer reported"),
            ("growth", "resident memory grew"),
        ]
        for fault, said in cases:
            with self.subTest(fault=fault):
                done = self.soak(fault)
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                self.assertIn(said, done.stderr)

    def test_levels_stopped_early_get_no_verdict(self):
        done = self.soak("undecided", "--limit", "5")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("2 stopped early", done.stdout)
        self.assertNotIn("balance:", done.stdout)


if __name__ == "__main__":
    unittest.main()
