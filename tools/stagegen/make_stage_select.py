#!/usr/bin/env python3
"""Writes the stage-select screens: "StageSelect" (the hearts counter, a card
per group of ten and the stages of the groups from 21 on) and the group
screens "StageSelect_1-10" and "StageSelect_11-20" (their ten stages as big
buttons). Reads the scene-name list so each stage button is named after its
stage's scene. Usage: tools/stagegen/make_stage_select.py [content-dir]"""
import os
import sys

content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")

PAPER = "#F6EEDC"
BROWN = "#4A3B2C"
ORANGE = "#FF8A3D"
WHITE = "#FFFFFF"
PINK = "#FF6F91"
SLOT = "#FFFFFF59"  # an empty heart slot on an orange button
SCROLL = "Canvas/StageList"
CONTENT = SCROLL + "/Viewport/Content"

# The groups that have a screen of their own; the later ones show their
# stages on "StageSelect" itself (the game's scene list has no screen for them).
GROUP_SCENES = {1: "StageSelect_1-10", 11: "StageSelect_11-20"}
GROUPS = [1, 11, 21, 31, 41]
LIST_GROUPS = [g for g in GROUPS if g not in GROUP_SCENES]


def scene_names():
    path = os.path.join(content, "StageSetting", "SceneNameMapping.yaml")
    with open(path) as f:
        return [line.strip()[2:].strip() for line in f if line.strip().startswith("- ")]


NAMES = scene_names()


class Out:
    """Scene text, one line at a time at the current depth."""

    def __init__(self):
        self.lines = []

    def add(self, depth, text):
        self.lines.append("  " * depth + text)

    def text(self):
        return "\n".join(self.lines) + "\n"


def rect(pos, size, anchor=(0.5, 0.5), pivot=None, anchor_max=None):
    lo = anchor
    hi = anchor_max or anchor
    pv = pivot or (0.5, 0.5)
    return ("{type: RectTransform, anchorMin: [%g, %g], anchorMax: [%g, %g], pivot: [%g, %g], "
            "anchoredPosition: [%g, %g], sizeDelta: [%g, %g]}"
            % (lo + hi + pv + tuple(round(v, 1) for v in tuple(pos) + tuple(size))))


FILL = "{type: RectTransform, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}"


def image(color, shape="Rectangle", extra=""):
    return "{type: UIImage, shape: %s, color: \"%s\", raycastTarget: false%s}" % (shape, color, extra)


def text(value, size, color=WHITE, align="MiddleCenter", outline=None, outline_color=BROWN):
    extra = ", outlineWidth: %g, outlineColor: \"%s\"" % (outline, outline_color) if outline else ""
    return "{type: Text, text: \"%s\", fontSize: %d, alignment: %s, color: \"%s\", raycastTarget: false%s}" % (
        value, size, align, color, extra)


def node(out, depth, name, components, active=True, rotation=None, children=None):
    out.add(depth, "- name: %s" % name)
    if not active:
        out.add(depth + 1, "active: false")
    if rotation is not None:
        out.add(depth + 1, "rotation: %g" % rotation)
    out.add(depth + 1, "components:")
    for c in components:
        out.add(depth + 2, "- " + c)
    if children:
        out.add(depth + 1, "children:")
        children(depth + 2)


def lock_icon(out, depth, pos, height, anchor=(0.5, 0.5), active=True, name="LOCK"):
    """A padlock: a ring for the shackle, half hidden by the body, and a keyhole."""
    w = height * 0.8

    def parts(d):
        node(out, d, "Shackle", [rect((0, height * 0.22), (w * 0.66, height * 0.62)),
                                 image("#00000000", "Capsule",
                                       ", borderWidth: %g, borderColor: \"%s\"" % (round(max(2, height / 9), 1), BROWN))])
        node(out, d, "Body", [rect((0, -height * 0.2), (w, height * 0.6)),
                              image(BROWN, "RoundedRectangle", ", cornerRadius: %g" % round(height / 8, 1))])
        node(out, d, "Keyhole", [rect((0, -height * 0.2), (height * 0.16, height * 0.16)), image(PAPER, "Ellipse")])

    node(out, depth, name, [rect(pos, (w, height), anchor)], active=active, children=parts)


def hearts_row(out, depth, won, size, step, y, right):
    """Three hearts in a row at the bottom of a button, the last `right` from its
    right edge: the empty slots, or the hearts won (hidden until the stage shows them)."""
    name, icon, color = ("Hearts", "Heart", PINK) if won else ("Slots", "Slot", SLOT)

    def icons(d):
        for i in range(3):
            node(out, d, "%s%d" % (icon, i + 1),
                 [rect((-right - size / 2 - (2 - i) * step, 0), (size, size), (1, 0.5)), image(color, "Heart")],
                 active=not won)

    node(out, depth, name, [rect((0, y), (0, size), (0, 0), (0.5, 0), (1, 0))], children=icons)


def play_mark(out, depth, size):
    """The play look of an open stage without a screenshot, over its blank picture (hidden
    until OpenStageCards shows it): a round orange badge with a white triangle."""
    def triangle(d):
        node(out, d, "Arrow", [rect((size * 0.06, 0), (size * 0.5, size * 0.5)),
                               image(WHITE, "Star", ", starPoints: 3, starInnerRatio: 0.5")], rotation=-90)

    node(out, depth, "Play", [rect((0, 0), (size, size)),
                              image(ORANGE, "Ellipse", ", borderWidth: %g, borderColor: \"%s\"" % (max(1.5, size / 20), WHITE))],
         active=False, children=triangle)


def stage_button(out, depth, index, x, top, big):
    """A stage button under Content, named after its scene: children 0 and 1 the
    heart slots and the won hearts, 2 the screenshot, then the number and the lock."""
    name = NAMES[index - 1]
    at = CONTENT + "/" + name
    w, h = (156, 212) if big else (60, 84)
    out.add(depth, "- name: %s" % name)
    out.add(depth + 1, "components:")
    out.add(depth + 2, "- " + rect((x, -top), (w, h), (0, 1), (0.5, 1)))
    out.add(depth + 2, "- {type: UIImage, shape: RoundedRectangle, cornerRadius: %d, color: \"%s\"}"
            % (16 if big else 10, ORANGE))
    out.add(depth + 2, "- type: Button")
    out.add(depth + 3, "interactable: false")
    out.add(depth + 3, "onClick:")
    out.add(depth + 4, "- {target: Navigation, type: UIStageSelectScrollButtons, method: LoadSceneEach, "
            "arg: \"%d\"}" % index)
    hearts_locked = not big and index % 10 == 1
    lock = "" if hearts_locked else "LOCK: %s/LOCK, " % at
    out.add(depth + 2, "- {type: StageSelect_StageBTN, stageIndex: %d, Stage_BTN: %s, %s"
            "Gained_Heart1: %s/Hearts/Heart1, Gained_Heart2: %s/Hearts/Heart2, "
            "Gained_Heart3: %s/Hearts/Heart3}" % (index, at, lock, at, at, at))
    if hearts_locked:
        # The first stage of a later group is always open by the rule above; its lock
        # shows the group's hearts gate instead (StageSelectOnOFF stops its taps).
        out.add(depth + 2, "- {type: StageSelect_BTN, stageIndex: %d, LOCK: %s/LOCK}" % (index, at))
    out.add(depth + 1, "children:")
    d = depth + 2
    if big:
        hearts_row(out, d, False, 24, 28, 14, 12)
        hearts_row(out, d, True, 24, 28, 14, 12)
        node(out, d, "Shot", [rect((0, -8), (140, 150), (0.5, 1), (0.5, 1)),
                              "{type: UIImage, shape: RoundedRectangle, cornerRadius: 10, color: \"%s\", "
                              "preserveAspect: true, raycastTarget: false}" % WHITE],
             children=lambda dd: play_mark(out, dd, 64))
        node(out, d, "Number", [rect((12, 6), (56, 44), (0, 0), (0, 0)),
                                text(str(index), 30, WHITE, "MiddleLeft", 2)])
        lock_icon(out, d, (0, -83), 48, (0.5, 1))
    else:
        hearts_row(out, d, False, 13, 15, 5, 8.5)
        hearts_row(out, d, True, 13, 15, 5, 8.5)
        node(out, d, "Shot", [rect((0, -4), (52, 40), (0.5, 1), (0.5, 1)),
                              "{type: UIImage, shape: RoundedRectangle, cornerRadius: 6, color: \"%s\", "
                              "preserveAspect: true, raycastTarget: false}" % WHITE],
             children=lambda dd: play_mark(out, dd, 26))
        node(out, d, "Number", [rect((0, -44), (60, 20), (0.5, 1), (0.5, 1)), text(str(index), 17, WHITE, outline=1.5)])
        lock_icon(out, d, (0, -24), 24, (0.5, 1))


def scroll_view(out, depth, top, bottom, content_height, buttons):
    """A vertical scroll view between `top` and `bottom` (from the canvas edges);
    its content, "Content", holds the stage buttons."""

    def viewport(d):
        def content_node(dd):
            node(out, dd, "Content", [rect((0, 0), (0, content_height), (0, 1), (0.5, 1), (1, 1))],
                 children=buttons)

        node(out, d, "Viewport", [FILL, "{type: RectMask2D}"], children=content_node)

    out.add(depth, "- name: StageList")
    out.add(depth + 1, "components:")
    out.add(depth + 2, "- {type: RectTransform, anchorMin: [0, 0], anchorMax: [1, 1], pivot: [0.5, 0.5], "
            "anchoredPosition: [0, %g], sizeDelta: [-24, %g]}" % ((bottom - top) / 2, -(top + bottom)))
    # Catches drags between the buttons.
    out.add(depth + 2, "- {type: UIImage, shape: RoundedRectangle, cornerRadius: 14, color: \"#FFFFFF66\"}")
    out.add(depth + 2, "- type: ScrollRect")
    out.add(depth + 3, "content: %s" % CONTENT)
    out.add(depth + 3, "viewport: %s/Viewport" % SCROLL)
    out.add(depth + 3, "horizontal: false")
    out.add(depth + 1, "children:")
    viewport(depth + 2)


def header(out, depth, title):
    node(out, depth, "Title", [rect((0, -14), (0, 44), (0, 1), (0.5, 1), (1, 1)),
                               text(title, 28, BROWN, outline=2, outline_color=WHITE)])

    def counter(d):
        node(out, d, "Icon", [rect((18, 0), (22, 22), (0, 0.5)), image(PINK, "Heart")])
        node(out, d, "Count", [rect((14, 0), (-40, 0), (0, 0), (0.5, 0.5), (1, 1)),
                               text("0/0", 20, BROWN), "{type: DisplayCounter}"])

    node(out, depth, "HeartCounter", [rect((0, -62), (140, 34), (0.5, 1), (0.5, 1)),
                                      "{type: UIImage, shape: Capsule, color: \"%s\", borderWidth: 3, "
                                      "borderColor: \"%s\", raycastTarget: false}" % (WHITE, BROWN)],
         children=counter)


def back_button(out, depth, scene):
    def label(d):
        node(out, d, "Label", [FILL, text("もどる", 24)])

    out.add(depth, "- name: BackButton")
    out.add(depth + 1, "components:")
    out.add(depth + 2, "- " + rect((0, 40), (200, 48), (0.5, 0)))
    out.add(depth + 2, "- {type: UIImage, shape: RoundedRectangle, cornerRadius: 20, color: \"%s\"}" % ORANGE)
    out.add(depth + 2, "- type: Button")
    out.add(depth + 3, "onClick:")
    out.add(depth + 4, "- {target: Navigation, type: UILoadScene, method: LoadScene, arg: %s}" % scene)
    out.add(depth + 1, "children:")
    label(depth + 2)


def screen(comment, title, back, body, after=None):
    out = Out()
    for line in comment:
        out.add(0, "# " + line if line else "#")
    out.add(0, "# Written by tools/stagegen/make_stage_select.py.")
    out.add(0, "objects:")
    out.add(1, "- template: MainCamera")
    out.add(1, "- template: SoundManager")
    out.add(1, "- name: Navigation")
    out.add(2, "components:")
    out.add(3, "- type: UILoadScene")
    out.add(3, "- type: EscapeManager")
    out.add(3, "- type: UIStageSelectScrollButtons")
    out.add(1, "- name: Canvas")
    out.add(2, "components:")
    out.add(3, "- type: RectTransform")
    out.add(3, "- type: Canvas")
    out.add(3, "- type: CanvasScaler")
    out.add(4, "referenceResolution: [360, 640]")
    out.add(2, "children:")
    header(out, 3, title)
    body(out, 3)
    back_button(out, 3, back)
    # After the buttons: these act once they have taken their own look.
    out.add(1, "- name: Screenshots")
    out.add(2, "components: [{type: DisplayStageSelectSS}]")
    if after:
        after(out, 1)
    # Last: an open stage's card shows its play look once locks and screenshots are known.
    out.add(1, "- name: OpenCards")
    out.add(2, "components: [{type: OpenStageCards}]")
    return out.text()


# StageSelect: the cards of the five groups, then the stages of the groups
# without a screen of their own, two rows of five per group, one group to a
# view of the list.
CARD_TOP, CARD_STEP, CARD_H = 106, 50, 44
BLOCK = 184  # one group: two rows of buttons, as high as the list's view
CAPTION_H = 28  # the name of the group the list shows, between the cards and the list
LIST_TOP = CARD_TOP + len(GROUPS) * CARD_STEP + CAPTION_H
LIST_BOTTOM = 640 - LIST_TOP - BLOCK


def group_card(out, depth, first, index):
    label = "%d-%d" % (first, first + 9)
    at = "Canvas/Groups/Group_" + label
    if first in GROUP_SCENES:
        press = "{target: Navigation, type: UILoadScene, method: LoadScene, arg: %s}" % GROUP_SCENES[first]
    else:
        # Shows the group's stages in the list below.
        blocks = len(LIST_GROUPS) - 1
        place = 1 - LIST_GROUPS.index(first) / blocks if blocks else 1
        press = "{target: %s, type: ScrollRect, method: SetVerticalNormalizedPosition, arg: %g}" % (SCROLL, place)
    out.add(depth, "- name: Group_%s" % label)
    out.add(depth + 1, "components:")
    out.add(depth + 2, "- " + rect((0, -index * CARD_STEP), (328, CARD_H), (0.5, 1), (0.5, 1)))
    out.add(depth + 2, "- {type: UIImage, shape: RoundedRectangle, cornerRadius: 18, color: \"%s\"}" % ORANGE)
    out.add(depth + 2, "- type: Button")
    out.add(depth + 3, "interactable: false")
    out.add(depth + 3, "onClick:")
    out.add(depth + 4, "- " + press)
    out.add(depth + 2, "- {type: StageSelect_BTN, stageIndex: %d, Need_Heart: %s/Need/Value, Stage_BTN: %s, "
            "LOCK: %s/LOCK, UNLOCK: %s/UNLOCK, Gained_Heart: %s/Gained}" % (first, at, at, at, at, at))
    out.add(depth + 1, "children:")
    d = depth + 2
    node(out, d, "Label", [rect((14, 0), (76, 40), (0, 0.5), (0, 0.5)), text(label, 22, WHITE, "MiddleLeft")])
    node(out, d, "GainedIcon", [rect((98, 0), (20, 20), (0, 0.5)), image(PINK, "Heart",
                                                                         ", borderWidth: 1.5, borderColor: \"%s\"" % WHITE)])
    node(out, d, "Gained", [rect((112, 0), (60, 40), (0, 0.5), (0, 0.5)), text("0/30", 18, WHITE, "MiddleLeft")])

    def need(dd):
        node(out, dd, "Caption", [rect((10, 0), (50, 28), (0, 0.5), (0, 0.5)), text("ひつよう", 12, BROWN, "MiddleLeft")])
        node(out, dd, "Icon", [rect((68, 0), (15, 15), (0, 0.5)), image(PINK, "Heart")])
        node(out, dd, "Value", [rect((78, 0), (30, 28), (0, 0.5), (0, 0.5)), text("0", 16, BROWN, "MiddleLeft")])

    node(out, d, "Need", [rect((176, 0), (108, 30), (0, 0.5), (0, 0.5)),
                          image(WHITE, "Capsule")], children=need)
    lock_icon(out, d, (-22, 0), 26, (1, 0.5))
    node(out, d, "UNLOCK", [rect((-22, 0), (20, 20), (1, 0.5)),
                            image(WHITE, "Star", ", starPoints: 3, starInnerRatio: 0.5")],
         active=False, rotation=-90 if first in GROUP_SCENES else 180)


def stage_select_body(out, depth):
    def cards(d):
        for i, first in enumerate(GROUPS):
            group_card(out, d, first, i)

    node(out, depth, "Groups", [rect((0, -CARD_TOP), (0, len(GROUPS) * CARD_STEP), (0, 1), (0.5, 1), (1, 1))],
         children=cards)

    def buttons(d):
        for b, first in enumerate(LIST_GROUPS):
            for k in range(10):
                row, col = divmod(k, 5)
                stage_button(out, d, first + k, 36 + col * 66, b * BLOCK + 4 + row * 92, False)

    # Says which group of ten the list below shows as it scrolls.
    node(out, depth, "ListCaption", [rect((0, -(LIST_TOP - CAPTION_H)), (-24, CAPTION_H), (0, 1), (0.5, 1), (1, 1)),
                                     text(caption(LIST_GROUPS[0]), 18, BROWN),
                                     "{type: StageListCaption, scrollRect: %s, firstStages: [%s]}"
                                     % (SCROLL, ", ".join(str(g) for g in LIST_GROUPS))])
    scroll_view(out, depth, LIST_TOP, LIST_BOTTOM, len(LIST_GROUPS) * BLOCK, buttons)


def caption(first):
    return "ステージ %d-%d" % (first, first + 9)


def stage_select_after(out, depth):
    # The stages of the later groups open only with more hearts than they need.
    out.add(depth, "- name: HeartsLock")
    out.add(depth + 1, "components: [{type: StageSelectOnOFF}]")


def group_body(first):
    def body(out, depth):
        def buttons(d):
            for k in range(10):
                row, col = divmod(k, 2)
                stage_button(out, d, first + k, 84 + col * 168, 6 + row * 222, True)

        scroll_view(out, depth, 112, 76, 6 + 5 * 222 - 10 + 6, buttons)

    return body


def write(name, text_):
    with open(os.path.join(content, "scenes", name + ".yaml"), "w") as f:
        f.write(text_)


write("StageSelect", screen(
    ["The stage select: the hearts held and needed, a card for each group of",
     "ten (the hearts it needs and has won; groups 1-10 and 11-20 open their",
     "own screen, the later ones show their stages in the list below, which",
     "asks for more hearts than the stage needs). Back goes home."],
    "ステージをえらぶ", "Home", stage_select_body, stage_select_after))
for first, scene in GROUP_SCENES.items():
    write(scene, screen(
        ["The stages %d to %d: each opens once the stage before is cleared and" % (first, first + 9),
         "shows its best hearts and, once cleared, its screenshot. Back goes to",
         "\"StageSelect\" (the back key too, through the scene it came from)."],
        "ステージ %d-%d" % (first, first + 9), "StageSelect", group_body(first)))
