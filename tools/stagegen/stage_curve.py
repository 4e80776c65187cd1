#!/usr/bin/env python3
"""Prints the difficulty curve of the whole game as one table: for every stage
of the scene-name list, its row of the stage table (clear kind, time limit,
power rate, line durability, rock factor, hearts needed), the hearts its
solutions earn with the power they leave, and how many of the nine runs with
every point shifted by -0.3, 0 and +0.3 in x and y still clear. Each group of
ten ends with its gate: the hearts the next group needs against the hearts the
solutions have earned by then.

Every run is the game itself, headless and without drawing:
    pomki --headless --no-render --scene STAGE --input SOLUTION --dump FILE
A run cleared when it ended on "Result"; its hearts are the store's
"CurrentGotSeeds". The power left is read from a run stopped two frames after
the solution's last stroke.

Usage: tools/stagegen/stage_curve.py [BUILD_DIR] [-j JOBS]"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
SHIFTS = [(dx, dy) for dx in (-0.3, 0.0, 0.3) for dy in (-0.3, 0.0, 0.3)]
KINDS = {1: "survive", 2: "goal", 3: "in time"}
STROKE_EVENTS = ("down", "move", "up")
# The clear's fade and the load of "Result" after the stage ends.
END_SECONDS = 5


def scene_names():
    with open(os.path.join(CONTENT, "StageSetting", "SceneNameMapping.yaml")) as f:
        return [line.strip()[2:].strip() for line in f if line.strip().startswith("- ")]


def stage_rows():
    """The table's rows by scene name: each row is one flow map on one line."""
    rows = {}
    with open(os.path.join(CONTENT, "StageSetting", "StageSettings.yaml")) as f:
        for line in f:
            m = re.match(r"\s*-\s*\{(.*)\}\s*$", line)
            if not m:
                continue
            row = {}
            for field in m.group(1).split(","):
                key, _, value = field.partition(":")
                row[key.strip()] = value.strip()
            rows[row.get("sceneName", "")] = row
    return rows


def number(text):
    value = float(text)
    return int(value) if value.is_integer() else value


def shifted(script, dx, dy):
    out = []
    for line in script.splitlines():
        parts = line.split()
        if len(parts) >= 4 and parts[0].isdigit() and parts[1] in STROKE_EVENTS:
            parts[2] = "%.3f" % (float(parts[2]) + dx)
            parts[3] = "%.3f" % (float(parts[3]) + dy)
            line = " ".join(parts)
        out.append(line)
    return "\n".join(out) + "\n"


def last_stroke_frame(script):
    frames = [int(p[0]) for p in (line.split() for line in script.splitlines())
              if len(p) >= 2 and p[0].isdigit() and p[1] in STROKE_EVENTS]
    return max(frames) if frames else 0


class Runner:
    def __init__(self, pomki, work):
        self.pomki = pomki
        self.work = work

    def run(self, scene, script, frames):
        """Plays `script` on `scene` for `frames` frames; returns the dump."""
        folder = tempfile.mkdtemp(prefix="%s-" % scene, dir=self.work)
        input_file = os.path.join(folder, "input.txt")
        dump_file = os.path.join(folder, "dump.json")
        with open(input_file, "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        subprocess.run([self.pomki, "--headless", "--no-render", "--scene", scene,
                        "--frames", str(frames), "--input", input_file,
                        "--data-dir", os.path.join(folder, "data"), "--dump", dump_file],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=False)
        try:
            with open(dump_file) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None


def dump_scene(dump):
    return dump.get("scene") if dump else None


def dump_store(dump, key):
    store = dump.get("store", {}) if dump else {}
    if isinstance(store, dict):
        return store.get(key)
    for entry in store:
        if entry.get("key") == key:
            return entry.get("value")
    return None


def dump_power(dump):
    """The power gauge's value in a stage's dump."""
    for obj in (dump or {}).get("objects", []):
        for component in obj.get("components", []):
            if component.get("type") == "UIPowerCtrl":
                return component.get("fields", component).get("value")
    return None


def play_solution(runner, pool, scene, path, frames):
    """Submits the nine shifted runs and the power run of one solution."""
    with open(path) as f:
        script = f.read()
    shifts = [pool.submit(runner.run, scene, shifted(script, dx, dy), frames) for dx, dy in SHIFTS]
    power = pool.submit(runner.run, scene, script, last_stroke_frame(script) + 2)
    return shifts, power


def verdict(shifts, power):
    """(hearts at the exact points or None, power left, cleared runs, hearts of the cleared)."""
    dumps = [f.result() for f in shifts]
    exact = dumps[SHIFTS.index((0.0, 0.0))]
    cleared = [d for d in dumps if dump_scene(d) == "Result"]
    hearts = [int(dump_store(d, "CurrentGotSeeds") or 0) for d in cleared]
    exact_hearts = int(dump_store(exact, "CurrentGotSeeds") or 0) if dump_scene(exact) == "Result" else None
    return exact_hearts, dump_power(power.result()), len(cleared), hearts


def hearts_text(result):
    exact, power, cleared, hearts = result
    if exact is None:
        return "does not clear", "%d/9" % cleared
    left = " (power %d)" % round(power) if isinstance(power, (int, float)) else ""
    spread = ""
    if hearts and min(hearts) != max(hearts):
        spread = " %d-%d" % (min(hearts), max(hearts))
    return "%d hearts%s" % (exact, left), "%d/9%s" % (cleared, spread)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("-j", "--jobs", type=int, default=4)
    args = parser.parse_args()
    pomki = os.path.join(args.build, "src", "pomki")
    if not os.access(pomki, os.X_OK):
        sys.exit("no game at %s: build it first" % pomki)

    names = scene_names()
    rows = stage_rows()
    solutions = os.path.join(CONTENT, "solutions")
    with tempfile.TemporaryDirectory(prefix="pomki-curve-") as work, \
            concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runner = Runner(pomki, work)
        pending = []
        for name in names:
            row = rows.get(name, {})
            frames = max(1200, int((float(row.get("deathTime", 10)) + END_SECONDS) * 60))
            runs = {}
            for kind, suffix in (("main", ".txt"), ("three", ".3hearts.txt")):
                path = os.path.join(solutions, name + suffix)
                if os.path.exists(path):
                    runs[kind] = play_solution(runner, pool, name, path, frames)
            pending.append((name, row, runs))

        header = ("  #  %-13s %-8s %5s %5s %7s %4s %4s  %-20s %-7s  %-20s %-7s" %
                  ("stage", "kind", "time", "power", "MaxHP", "rock", "need",
                   "solution", "±0.3", "3-heart solution", "±0.3"))
        print(header)
        print("-" * len(header))
        earned_main = earned_best = unsolved = 0
        for index, (name, row, runs) in enumerate(pending):
            kind = KINDS.get(int(row.get("stageClearType", 0) or 0), "?")
            main_text, main_shift = ("no solution", "")
            three_text, three_shift = ("-", "")
            best = 0
            if "main" not in runs:
                unsolved += 1
            if "main" in runs:
                result = verdict(*runs["main"])
                main_text, main_shift = hearts_text(result)
                earned_main += result[0] or 0
                best = result[0] or 0
            if "three" in runs:
                result = verdict(*runs["three"])
                three_text, three_shift = hearts_text(result)
                best = max(best, result[0] or 0)
            earned_best += best
            print("%3d  %-13s %-8s %4ss %5s %7s %4s %4s  %-20s %-7s  %-20s %-7s" % (
                index + 1, name, kind, number(row.get("deathTime", "0")),
                number(row.get("usedPower", "0")), number(row.get("MaxHP", "0")),
                number(row.get("rockDamageRatio", "0")), row.get("needHertNum", "?"),
                main_text, main_shift, three_text, three_shift))
            if (index + 1) % 10 == 0 and index + 1 < len(pending):
                need = int(pending[index + 1][1].get("needHertNum", 0))
                if earned_best >= need:
                    reach = ""
                elif unsolved:
                    reach = "  (short, %d stages before it without a solution)" % unsolved
                else:
                    reach = "  << NOT REACHABLE"
                print("     gate to %d-%d: needs %d; the solutions have earned %d, "
                      "the best of each stage %d%s" % (
                          index + 2, index + 11, need, earned_main, earned_best, reach))
        runs = sum(len(shifts) + 1 for _, _, r in pending for shifts, _ in r.values())
        print("\n%d runs; hearts earned by the solutions %d, by the best of each stage %d" %
              (runs, earned_main, earned_best))


if __name__ == "__main__":
    main()
