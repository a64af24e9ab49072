#!/usr/bin/env python3
"""Draws the restaurant's staff into OUT/images: the worker in a cream
jacket and basil apron, the cleaner in mustard overalls. Each animation is a
strip of 64 x 136 frames stacked from the top, the figure centred with its
feet 47 px (the cleaner's 45) above the frame's bottom edge and its shadow
below them.

usage: make_staff_images.py OUT
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p  # noqa: E402
from content.figure import OUTLINE, eyes, hand, head as draw_head, limb, shoe  # noqa: E402
from content.sketch import Sketch, save, stack_frames  # noqa: E402

FRAME_WIDTH = 64
FRAME_HEIGHT = 136
HAIR = p.INK_SOFT
TROUSERS = p.INK_SOFT

WORKER = dict(prefix="WORKER", feet=47, jacket=p.CREAM, apron=p.BASIL, overalls=False)
CLEANER = dict(prefix="CLEANERGUY", feet=45, jacket=p.MUSTARD, apron=p.MUSTARD_DEEP,
               overalls=True)

# (suffix, frames, facing, pose); facing: front, back, left, right.
WORKER_STRIPS = (
    ("_NEUTRAL", 1, "front", "stand"),
    ("_FRONT", 6, "front", "walk"), ("_BACK", 6, "back", "walk"),
    ("_TRAY_FRONT", 6, "front", "tray"), ("_TRAY_BACK", 6, "back", "tray"),
    ("_LEFT", 8, "left", "walk"), ("_RIGHT", 8, "right", "walk"),
    ("_TRAY_LEFT", 8, "left", "tray"), ("_TRAY_RIGHT", 8, "right", "tray"),
    ("_PREPARING", 4, "back", "prepare"), ("_CHOP", 4, "back", "chop"),
    ("_MOP", 4, "front", "mop"), ("_CLEAN", 4, "front", "clean"),
    ("_BLEND", 4, "back", "blend"),
)
CLEANER_STRIPS = (
    ("_NEUTRAL", 1, "front", "stand"),
    ("_FRONT", 6, "front", "walk"), ("_BACK", 6, "back", "walk"),
    ("_LEFT", 8, "left", "walk"), ("_RIGHT", 8, "right", "walk"),
    ("_CLEAN", 4, "front", "clean"),
)


def figure(look, facing, pose, phase):
    """One frame; phase runs from 0 to 1 over the animation."""
    sketch = Sketch(FRAME_WIDTH, FRAME_HEIGHT)
    cx = FRAME_WIDTH / 2
    feet = FRAME_HEIGHT - look["feet"]
    swing = math.sin(2 * math.pi * phase) if pose in ("walk", "tray") else 0.0
    bob = abs(swing) * 1.5
    hip = feet - 26 - bob
    shoulder = hip - 26
    head = shoulder - 11
    side = facing in ("left", "right")
    direction = -1 if facing == "left" else 1

    # The shadow lies below the feet.
    sketch.ellipse((cx - 15, feet + 2, cx + 15, feet + 10), fill=p.SHADOW)

    # Legs: apart front and back, striding in profile.
    for leg in (-1, 1):
        if side:
            foot_x = cx + leg * swing * 9 * direction
            top_x = cx
        else:
            foot_x = cx + leg * 6
            top_x = cx + leg * 4
        foot_y = feet - (max(0.0, leg * swing) * 3 if not side else 0)
        limb(sketch, (top_x, hip), (foot_x, foot_y - 2), TROUSERS, 7)
        shoe(sketch, (foot_x, foot_y))

    # Body: jacket or overalls, with the apron or the bib in front.
    sketch.rounded((cx - 13, shoulder, cx + 13, hip + 4), 7, fill=look["jacket"],
                   outline=p.INK, width=OUTLINE)
    if facing != "back":
        apron_x = cx + (4 * direction if side else 0)
        top = shoulder + (2 if look["overalls"] else 9)
        sketch.rounded((apron_x - 8, top, apron_x + 8, hip + 8), 3, fill=look["apron"],
                       outline=p.INK, width=1)

    # Arms by pose.
    hand_y = shoulder + 22
    arms = []
    if pose == "tray":
        arms = [((cx - 11, shoulder + 4), (cx - 12, shoulder - 6)),
                ((cx + 11, shoulder + 4), (cx + 12, shoulder - 6))]
    elif pose in ("prepare", "chop", "blend", "clean", "mop"):
        reach = math.sin(2 * math.pi * phase)
        lift = {"chop": 8 * abs(reach), "prepare": 3 * reach, "blend": 2 * reach,
                "clean": 0, "mop": 0}[pose]
        circle = 5 * reach if pose in ("clean", "mop") else 0
        arms = [((cx - 11, shoulder + 4), (cx - 9 + circle, hand_y - 4 - lift)),
                ((cx + 11, shoulder + 4), (cx + 9 + circle, hand_y - 4 + lift))]
    else:
        for arm in (-1, 1):
            arm_swing = -arm * swing * 6 if not side else arm * swing * 7
            arms.append(((cx + arm * 11, shoulder + 4),
                         (cx + arm * 12 + (arm_swing if side else 0), hand_y + arm_swing * 0.3)))
    for start, end in arms:
        limb(sketch, start, end, look["jacket"], 5)
        hand(sketch, end)
    if pose == "tray":
        sketch.rounded((cx - 18, shoulder - 10, cx + 18, shoulder - 6), 2, fill=p.WOOD,
                       outline=p.INK, width=1)
    if pose == "mop":
        mop_x = arms[1][1][0]
        limb(sketch, (mop_x, hand_y - 10), (mop_x + 4, feet), p.WOOD, 2)
        sketch.ellipse((mop_x - 4, feet - 4, mop_x + 12, feet + 2), fill=p.SKY,
                       outline=p.INK, width=1)
    if pose == "clean":
        rag = arms[0][1]
        sketch.rounded((rag[0] - 5, rag[1] - 1, rag[0] + 5, rag[1] + 5), 2, fill=p.SKY,
                       outline=p.INK, width=1)

    # Head: a face towards the viewer, hair from behind, a profile aside.
    draw_head(sketch, (cx, head), 10)
    if facing == "back":
        sketch.ellipse((cx - 10, head - 10, cx + 10, head + 8), fill=HAIR, outline=p.INK,
                       width=OUTLINE)
    else:
        sketch.pieslice((cx - 10, head - 11, cx + 10, head + 6), 180, 360, HAIR)
        eyes(sketch, (cx, head), direction if side else 0)
    if look["overalls"]:
        sketch.rounded((cx - 11, head - 13, cx + 11, head - 6), 3, fill=p.MUSTARD_DEEP,
                       outline=p.INK, width=1)
    return sketch.picture()


def strips(look, table, out):
    for suffix, frames, facing, pose in table:
        pictures = [figure(look, facing, pose, frame / frames) for frame in range(frames)]
        save(stack_frames(pictures), out, (look["prefix"] + suffix).lower() + ".png")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    strips(WORKER, WORKER_STRIPS, images)
    strips(CLEANER, CLEANER_STRIPS, images)


if __name__ == "__main__":
    main()
