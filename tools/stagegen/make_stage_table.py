#!/usr/bin/env python3
"""Writes the stage table, the scene-name list and a starter scene for every
stage that has no scene yet. Stages keep their authored scenes; run again
after adding stages. Usage: tools/stagegen/make_stage_table.py [content-dir]"""
import os
import sys

content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
stages = [n for n in range(1, 51) if n != 40]
names = ["stage_%d" % n for n in stages] + ["stage_ending"]

# Hearts needed before each group of ten is offered (3 hearts a stage at most).
GATES = [0, 20, 45, 75, 105]


def row(i, name):
    group = min(i // 10, len(GATES) - 1)
    return ("  - {id: %d, sceneName: %s, stageClearType: 1, deathTime: 10, usedPower: 1, "
            "MaxHP: 4000, rockDamageRatio: 1, needHertNum: %d}" % (i + 1, name, GATES[group]))


def starter_scene(name):
    return """# A starter stage: two rocks fall when play starts; shield the ground and
# survive until the time limit. Replace with the real stage.
objects:
  - template: MainCamera
  - template: GameManager
  - template: LineEffect
  - template: HeartReciver
  - template: HUD
  - template: BtnHINT
  - template: BtnRetry
  - template: LineCreator
  - template: Movie
  - name: StageStart
    components:
      - type: GameStart
        gameStartEvent:
          - {target: HUD/Canvas/PowerGauge, type: UIPowerCtrl, method: Gamestart}
          - {target: HUD/Canvas/Timer, type: UITimer, method: GameStart}
  - name: RockLeft
    tag: Rock
    layer: Rock
    position: [-1.5, 6]
    components:
      - type: Rigidbody2D
        mass: 3
      - type: BoxCollider2D
        size: [1.2, 1.2]
      - type: SpriteRenderer
        shape: RoundedBox
        cornerRadius: 0.2
        size: [1.2, 1.2]
        color: "#8A7F74"
      - type: GameStart
  - name: RockRight
    tag: Rock
    layer: Rock
    position: [1.5, 8]
    rotation: 20
    components:
      - type: Rigidbody2D
        mass: 3
      - type: BoxCollider2D
        size: [1, 1]
      - type: SpriteRenderer
        shape: RoundedBox
        cornerRadius: 0.2
        size: [1, 1]
        color: "#9C8F82"
      - type: GameStart
  - name: Ground
    layer: CollisionObject
    position: [0, -8]
    components:
      - type: SpriteRenderer
        shape: RoundedBox
        cornerRadius: 0.3
        size: [10, 1.2]
        color: "#8FBF6A"
      - type: BoxCollider2D
        size: [10, 1.2]
"""


setting = os.path.join(content, "StageSetting")
os.makedirs(setting, exist_ok=True)
with open(os.path.join(setting, "SceneNameMapping.yaml"), "w") as f:
    f.write("# Stage number i is the scene at entry i, in play order.\nsceneNames:\n")
    for name in names:
        f.write("  - %s\n" % name)
with open(os.path.join(setting, "StageSettings.yaml"), "w") as f:
    f.write("# One row per stage, aligned with SceneNameMapping.\n"
            "# stageClearType: 1 survive the time limit, 2 gather seeds, 3 fail after the limit.\n"
            "param:\n")
    for i, name in enumerate(names):
        f.write(row(i, name) + "\n")
for name in names:
    path = os.path.join(content, "scenes", name + ".yaml")
    if not os.path.exists(path):
        with open(path, "w") as f:
            f.write(starter_scene(name))
