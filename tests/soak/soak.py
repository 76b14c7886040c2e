#!/usr/bin/env python3
"""Plays the level catalogue through the real game program, the way a long session does.

Each level is won by `solve`; every tenth one is first lost by filling the rack (then retried), every
tenth one has a band taken and put back by undo; Next leads on. The program is restarted every
--restart-every levels and must find its progress again. The resident memory is printed every hundred
levels (--report-every); the soak fails when it grows within a run of the program, when a sanitizer reports anything, or
when the game misbehaves (a level not won, progress lost, an error line).

  tests/soak/soak.py --program build/app/pinband --levels 300
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


class Failure(Exception):
    pass


class Game:
    """One run of `pinband --headless --script -` on the data folder."""

    def __init__(self, program, data, log):
        env = dict(os.environ, PINBAND_DATA_DIR=data)
        # Under AddressSanitizer freed memory waits in a quarantine (256 MB by default) before reuse, which
        # reads as growth; a small one still catches use after free and leaves the readings meaningful.
        env.setdefault("ASAN_OPTIONS", "quarantine_size_mb=8:detect_leaks=1")
        self.log = log
        self.proc = subprocess.Popen([program, "--headless", "--script", "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=log, env=env, text=True,
                                     encoding="utf-8", errors="replace", bufsize=1)

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def state(self):
        self.send("state")
        line = self.proc.stdout.readline()
        if not line:
            raise Failure("the game ended early (exit code %s)" % self.proc.wait())
        state = json.loads(line)
        if "error" in state:
            raise Failure("the game refused a line: %s" % line.strip())
        return state

    def rss_kb(self):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        self.proc.stdin.close()
        rest = self.proc.stdout.read()
        code = self.proc.wait()
        if rest.strip():
            raise Failure("the game printed at exit: %s" % rest.strip()[:500])
        if code != 0:
            raise Failure("the game exited with code %d" % code)


def start(program, data, log):
    game = Game(program, data, log)
    # The start-up gate opens the game scene after at most its 4-second fallback.
    game.send("scene Start", "wait 5")
    state = game.state()
    if state["scene"] != "Game" or state["gameState"] != "Play":
        raise Failure("the game did not start a level: %s" % json.dumps(state)[:300])
    return game, state


def fill_rack(game):
    """Takes bands so that no colour reaches three on the rack, until the level is lost; when the board
    cannot be lost that way, the taps are undone so the level can still be won."""
    taps = 0
    for _ in range(64):
        state = game.state()
        if state["gameState"] != "Play":
            return state["gameState"] == "Fail"
        held = {}
        for slot in state["rack"]:
            if slot["color"]:
                held[slot["color"]] = held.get(slot["color"], 0) + 1
        choices = [b for b in state["bands"] if b["playable"] and held.get(b["color"], 0) < 2]
        if not choices:
            break
        choices.sort(key=lambda b: held.get(b["color"], 0))
        game.send("tapband " + choices[0]["name"], "wait 0.2")
        taps += 1
    for _ in range(taps):
        game.send("undo", "wait 0.3")
    return False


def play_level(game, number, stats):
    state = game.state()
    # The shown number counts every level won; the catalogue index loops back after the last board.
    level = state["shownLevel"]
    if number % 10 == 3 and fill_rack(game):
        stats["losses"] += 1
        game.send("wait 1.5", "press RetryButton", "frames 5")
        state = game.state()
        if state["shownLevel"] != level or state["gameState"] != "Play":
            raise Failure("retrying level %d did not start it again" % level)
    if number % 10 == 5:
        playable = [b for b in game.state()["bands"] if b["playable"]]
        if playable:
            game.send("tapband " + playable[0]["name"], "wait 0.1", "undo", "wait 0.5")
            stats["undos"] += 1
    game.send("solve", "wait 1.5")
    state = game.state()
    if state["gameState"] != "End":
        raise Failure("level %d was not won: %s" % (level, json.dumps(state)[:300]))
    game.send("press NextButton", "frames 5")
    state = game.state()
    # The win panel may still be handing out its reward before the next level loads.
    for _ in range(10):
        if state["gameState"] == "Play":
            break
        game.send("wait 0.5")
        state = game.state()
    if state["shownLevel"] != level + 1 or state["gameState"] != "Play":
        raise Failure("Next after level %d led to level %s (%s)" % (level, state["shownLevel"], state["gameState"]))
    return level + 1


def sanitizer_reports(log_path):
    with open(log_path, errors="replace") as log:
        return [line.strip() for line in log if SANITIZER_REPORT.search(line)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--levels", type=int, default=300)
    parser.add_argument("--restart-every", type=int, default=1000)
    parser.add_argument("--report-every", type=int, default=100, help="levels between memory readings")
    parser.add_argument("--warm-up", type=int, default=100,
                        help="levels of each run before its readings count: the boards grow through the catalogue")
    parser.add_argument("--allowed-growth-mb", type=float, default=4.0,
                        help="resident memory a run may gain after its first hundred levels")
    args = parser.parse_args()

    stats = {"losses": 0, "undos": 0, "restarts": 0}
    with tempfile.TemporaryDirectory(prefix="pinband-soak-") as data:
        log_path = os.path.join(data, "stderr.log")
        with open(log_path, "w") as log:
            game, state = start(args.program, data, log)
            expected = state["shownLevel"]
            run_rss = []
            run_start = 0  # the level count when this run of the program started
            try:
                for number in range(1, args.levels + 1):
                    expected = play_level(game, number, stats)
                    if number % args.report_every == 0:
                        rss = game.rss_kb()
                        if number - run_start >= args.warm_up:
                            run_rss.append(rss)
                        print("levels %6d  rss %8.1f MB" % (number, rss / 1024.0), flush=True)
                    if number % args.restart_every == 0 and number < args.levels:
                        check_growth(run_rss, args.allowed_growth_mb)
                        game.close()
                        game, state = start(args.program, data, log)
                        stats["restarts"] += 1
                        run_rss = []
                        run_start = number
                        if state["shownLevel"] != expected:
                            raise Failure("after a restart the game is at level %s, not %d" %
                                          (state["shownLevel"], expected))
                check_growth(run_rss, args.allowed_growth_mb)
                game.close()
            except Failure:
                game.proc.kill()
                raise
            finally:
                reports = sanitizer_reports(log_path)
        if reports:
            raise Failure("sanitizer reports:\n  " + "\n  ".join(reports[:20]))
    print("soak: %d levels, %d losses retried, %d undos, %d restarts, no sanitizer report" %
          (args.levels, stats["losses"], stats["undos"], stats["restarts"]))


def check_growth(run_rss, allowed_mb):
    # Readings start once the largest boards were played; growth after the first is a leak.
    if len(run_rss) >= 2:
        grown = (run_rss[-1] - run_rss[0]) / 1024.0
        if grown > allowed_mb + 0.02 * run_rss[0] / 1024.0:
            raise Failure("resident memory grew by %.1f MB over %d readings" % (grown, len(run_rss) - 1))


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("soak failed: %s" % failure, file=sys.stderr)
        sys.exit(1)
