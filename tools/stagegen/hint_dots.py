#!/usr/bin/env python3
"""Lays a stage's hint dots along its solution's strokes.

    tools/stagegen/hint_dots.py STAGE [--spacing 0.37]

Reads content/solutions/STAGE.txt and rewrites the dots (the children of the
object tagged DotLine) in content/scenes/STAGE.yaml: one dot at each end of
every stroke and between them no farther apart than the spacing, keeping the
first dot's look. The stage suite's TracingTheHintClears draws along these
dots, so a hint laid this way clears as the solution does. The hint object
itself must sit at the origin (the dots are written in world units).
"""
import argparse
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def strokes_of(solution):
    strokes, current = [], None
    for line in solution.read_text().splitlines():
        words = line.split()
        if len(words) < 4 or words[0].startswith("#"):
            continue
        event, x, y = words[1], float(words[2]), float(words[3])
        if event == "down":
            current = [(x, y)]
        elif event in ("move", "up") and current is not None:
            if (x, y) != current[-1]:
                current.append((x, y))
            if event == "up":
                strokes.append(current)
                current = None
    return strokes


def dots_along(points, spacing):
    dots = [points[0]]
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        length = math.hypot(bx - ax, by - ay)
        carried = math.hypot(ax - dots[-1][0], ay - dots[-1][1])
        t = spacing - carried
        while t < length:
            if t > 0:
                dots.append((ax + (bx - ax) * t / length, ay + (by - ay) * t / length))
            t += spacing
    end = points[-1]
    if math.hypot(end[0] - dots[-1][0], end[1] - dots[-1][1]) > spacing * 0.3:
        dots.append(end)
    else:
        dots[-1] = end
    return dots


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stage")
    parser.add_argument("--spacing", type=float, default=0.37)
    args = parser.parse_args()
    scene = ROOT / "content" / "scenes" / f"{args.stage}.yaml"
    strokes = strokes_of(ROOT / "content" / "solutions" / f"{args.stage}.txt")
    if not strokes:
        sys.exit(f"{args.stage}: its solution draws no stroke")
    lines = scene.read_text().splitlines(keepends=True)
    tag = next((i for i, l in enumerate(lines) if l.strip() == "tag: DotLine"), None)
    if tag is None:
        sys.exit(f"{scene}: no object tagged DotLine")
    start = next(i for i in range(tag, len(lines)) if lines[i].strip() == "children:") + 1
    end = start
    while end < len(lines) and re.match(r"\s*- \{name: \w+, position: \[", lines[end]):
        end += 1
    if end == start:
        sys.exit(f"{scene}:{start + 1}: the hint has no dots written one per line")
    first = lines[start]
    indent = first[: len(first) - len(first.lstrip())]
    look = re.search(r"components: .*\}\s*$", first).group(0).rstrip()
    dots = [d for stroke in strokes for d in dots_along(stroke, args.spacing)]
    written = [
        f"{indent}- {{name: Dot{n}, position: [{x:.2f}, {y:.2f}], {look}\n"
        for n, (x, y) in enumerate(dots, 1)
    ]
    scene.write_text("".join(lines[:start] + written + lines[end:]))
    print(f"{scene.relative_to(ROOT)}: {len(dots)} dots along {len(strokes)} strokes")


if __name__ == "__main__":
    main()
