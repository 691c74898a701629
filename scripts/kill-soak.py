#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments, over every mode and every shop, and checks
its two stores after each kill:

    scripts/kill-soak.py [--kills N] [--lanes L] [--program PATH] [--seed S]

Each lane is a data folder of its own, played again and again: a run is either the bot playing
a random mode (--autoplay --mode M) or a round of shopping through the driver (the skin shop's
gift, the roulette, the agent on the home screen), killed after a random 0.05 to 2 seconds.
After every kill, on both stores (prefs.db, gameservices.db): the full integrity check passes,
no mode's best and no leaderboard's best is lower than before the run, the coins are not below
zero, and no skin or agent became owned without the purchase count or the agents unlocked
moving with it (each purchase saves the ownership, the payment and the count together).
Leaderboards found behind their mode's saved best right after a kill are counted; at the end
each lane runs once more without a kill, and then every leaderboard must hold its mode's best.
Prints the figures and exits 1 when any check failed. Not part of ./test: it runs for minutes.
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODES = 7
SHOPPING = (
    "click btn_privacy_accept\nclick objectPrivacyPolicyOK\n"
    "click btn_home\nclick btn_skins\nclick btn_gift\nclick btn_unlocknow\nwait 8\n"
    "click btn_shopback\nclick btn_skins\nclick btn_roulette\nclick btn_spin\nclick btn_stop\n"
    "wait 8\nclick btn_accept\nclick btn_shopback\nclick btn_home\nclick btn_next\n"
    "click btn_play\nstep 30\n"
) * 3
START_COINS = 3000


def read_store(path, sql):
    if not os.path.exists(path):
        return {}, "ok"
    db = sqlite3.connect(path, timeout=5)
    try:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute(sql).fetchall()) if check == "ok" else {}
    except sqlite3.DatabaseError as error:
        rows, check = {}, str(error)
    finally:
        db.close()
    return rows, check


def snapshot(data):
    prefs, prefs_check = read_store(os.path.join(data, "prefs.db"), "SELECT key, value FROM prefs")
    boards, boards_check = read_store(os.path.join(data, "gameservices.db"),
                                      "SELECT id, best FROM leaderboards")
    return prefs, boards, prefs_check, boards_check


def as_int(value):
    return value if isinstance(value, int) else 0


def owned(prefs):
    return sum(1 for key, value in prefs.items()
               if key.startswith("birdbought") and key != "birdbought0" and value == 1)


def compare(before, after, where):
    """The failed checks of one kill, as lines."""
    prefs0, boards0, _, _ = before
    prefs1, boards1, prefs_check, boards_check = after
    problems = []
    for name, check in (("prefs.db", prefs_check), ("gameservices.db", boards_check)):
        if check != "ok":
            problems.append(f"{where}: {name} integrity: {check}")
    for key, value in prefs0.items():
        if key.startswith("score_") and as_int(prefs1.get(key)) < as_int(value):
            problems.append(f"{where}: {key} fell from {value} to {prefs1.get(key)}")
    for board, best in boards0.items():
        if as_int(boards1.get(board)) < as_int(best):
            problems.append(f"{where}: leaderboard {board} fell from {best} to {boards1.get(board)}")
    if as_int(prefs1.get("Hit")) < 0:
        problems.append(f"{where}: coins below zero: {prefs1.get('Hit')}")
    gained = owned(prefs1) - owned(prefs0)
    paid = (as_int(prefs1.get("currentPurchaseCount")) - as_int(prefs0.get("currentPurchaseCount")) +
            as_int(prefs1.get("currentAgentUnlocked")) - as_int(prefs0.get("currentAgentUnlocked")))
    if gained > max(paid, 0):
        problems.append(f"{where}: {gained} items became owned with {paid} purchases counted")
    return problems


def behind(prefs, boards):
    """Modes whose leaderboard is below the best the game saved for them."""
    return [key for key, value in prefs.items() if key.startswith("score_") and as_int(value) > 0
            and as_int(boards.get("lb_" + key[len("score_"):])) < as_int(value)]


def seed_coins(data):
    """A first start, then coins to shop with, written as the game's store holds them."""
    subprocess.run([PROGRAM, "--headless", "--frames", "2", "--data-dir", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    db.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES ('Hit', ?)", (START_COINS,))
    db.commit()
    db.close()


def one_run(data, rng):
    """Starts one run, kills it; what it was and how it ended."""
    shopping = rng.random() < 0.4
    args = [PROGRAM, "--headless", "--data-dir", data, "--seed", str(rng.randrange(1 << 30))]
    if shopping:
        args.append("--driver")
        kind = "shops"
    else:
        mode = rng.randrange(MODES)
        args += ["--autoplay", "--mode", str(mode)]
        kind = f"mode {mode}"
    game = subprocess.Popen(args, stdin=subprocess.PIPE if shopping else subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if shopping:
        try:
            game.stdin.write(SHOPPING.encode())
            game.stdin.flush()
        except BrokenPipeError:
            pass
    time.sleep(rng.uniform(0.05, 2.0))
    ended = game.poll()
    if ended is None:
        game.send_signal(signal.SIGKILL)
    game.wait()
    if shopping:
        game.stdin.close()
    return kind, ended


def lane(index, kills, seed, results):
    rng = random.Random(seed * 1000 + index)
    data = tempfile.mkdtemp(prefix=f"tumbleroost-kill-{index}-")
    seed_coins(data)
    state = snapshot(data)
    for kill in range(kills):
        kind, ended = one_run(data, rng)
        after = snapshot(data)
        where = f"lane {index} kill {kill} ({kind})"
        with LOCK:
            results["behind"] += len(behind(after[0], after[1]))
            results["kills"] += 1 if ended is None else 0
            results["ended"] += 1 if ended is not None else 0
            if ended not in (None, 0):
                results["problems"].append(f"{where}: the game ended on its own with {ended}")
            results["problems"].extend(compare(state, after, where))
            results["bought"] += max(owned(after[0]) - owned(state[0]), 0)
        state = after
    subprocess.run([PROGRAM, "--headless", "--frames", "30", "--data-dir", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    prefs, boards, _, _ = snapshot(data)
    with LOCK:
        results["problems"].extend(f"lane {index} after a clean start: lb_{key[6:]} is behind {key}"
                                   for key in behind(prefs, boards))
        results["folders"].append(data)


LOCK = threading.Lock()
PROGRAM = ""


def main():
    global PROGRAM
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--lanes", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--program", default=os.path.join(ROOT, "build/default/tumbleroost"))
    options = parser.parse_args()
    PROGRAM = options.program
    results = {"kills": 0, "ended": 0, "bought": 0, "behind": 0, "problems": [], "folders": []}
    per_lane = [options.kills // options.lanes + (1 if i < options.kills % options.lanes else 0)
                for i in range(options.lanes)]
    started = time.time()
    threads = [threading.Thread(target=lane, args=(i, n, options.seed, results))
               for i, n in enumerate(per_lane)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print(f"{results['kills']} kills, {results['ended']} runs that ended before their kill, "
          f"{results['bought']} items bought, {results['behind']} leaderboards behind right "
          f"after a kill, {len(results['problems'])} failed checks, "
          f"{time.time() - started:.0f} s")
    for problem in results["problems"][:50]:
        print(problem)
    print("data folders:", " ".join(results["folders"]))
    return 1 if results["problems"] else 0


if __name__ == "__main__":
    sys.exit(main())
