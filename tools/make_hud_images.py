#!/usr/bin/env python3
"""Draws the pictures of the working day's HUD (the day clock, the
reputation meter, the bottom border and its pause and menu buttons) into
OUT/images and makes the border's score and target fonts into OUT/fonts
with the font tool.

usage: make_hud_images.py OUT
"""

import math
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p, widgets  # noqa: E402
from content.sketch import Sketch, save, stack_frames  # noqa: E402

FONT_TOOL = Path(__file__).resolve().parent / "make_bitmap_font.py"
SANS_BOLD = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# The clock's face is placed by the middle of its left edge; its plate
# hangs 6 right of and 19 above that point, so a face 50 high holds the
# plate 6 in from every side.
CLOCK_FACE = 50
CLOCK_PLATE_INSET = 6
CLOCK_PLATE = CLOCK_FACE - 2 * CLOCK_PLATE_INSET
# The hand turns a whole round in a shift, 15 degrees a frame, clockwise
# from twelve, about its frame's middle; the clock places each frame by its
# point (3, 5), which CLOCK_HAND_X and CLOCK_HAND_Y put so that the middle
# falls on the dial's centre.
HAND_FRAME = 30
HAND_FRAMES = 24
HAND_LENGTH = 12
HAND_TAIL = 3

# Four stages of the gauge, one angry customer more each: a face that
# sours and three pips that fill.
METER = (96, 32)
METER_STAGES = 4
METER_PIPS = 3
MOODS = (p.BASIL, p.MUSTARD, p.TOMATO_LIGHT, p.TOMATO_DEEP)

# The border along the screen's bottom; the score is written right-aligned
# to x 616 from 7 pixels below its top, the target in white to x 761 from 13
# below, each on its own slot.
BORDER = (800, 37)
SCORE_SLOT = (474, 4, 626, 34)
TARGET_SLOT = (634, 9, 772, 33)
GAME_BUTTON = (32, 32)

# The score's digits carry their colours (mustard in an ink ring); the
# target's font is a mask, drawn white.
SCORE_FONT = ("border_score", SANS_BOLD, 20)
SCORE_OUTLINE = 1
TARGET_FONT = ("border_target", SANS_BOLD, 14)


def hexadecimal(colour):
    return "".join(f"{channel:02X}" for channel in colour)


def disc(sketch, cx, cy, r, fill=None, outline=None, width=0):
    sketch.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fill, outline=outline, width=width)


def clock_face(out):
    """A mustard rim with a tick each hour of eight around a daylight dial
    with a little sun low on it."""
    sketch = Sketch(CLOCK_FACE, CLOCK_FACE)
    centre = CLOCK_FACE / 2
    disc(sketch, centre, centre, centre - 0.5, fill=p.MUSTARD)
    disc(sketch, centre, centre, CLOCK_PLATE / 2, fill=p.SKY_LIGHT)
    disc(sketch, centre, centre + 8, 4.5, fill=p.BUTTER, outline=p.MUSTARD_DEEP, width=1)
    for step in range(8):
        angle = step * math.pi / 4
        inner, outer = centre - 5.5, centre - 2.5
        sketch.line([(centre + inner * math.sin(angle), centre - inner * math.cos(angle)),
                     (centre + outer * math.sin(angle), centre - outer * math.cos(angle))],
                    p.INK if step % 2 == 0 else p.MUSTARD_DEEP, 2 if step % 2 == 0 else 1.5)
    disc(sketch, centre, centre, CLOCK_PLATE / 2, outline=p.INK_SOFT, width=1)
    disc(sketch, centre, centre, centre - 0.5, outline=p.INK, width=widgets.OUTLINE)
    save(sketch.picture(), out, "clock_main.png")


def clock_plate(out):
    """The evening dial that covers the day's as the shift runs out: dusk
    blue with the moon where the sun was and a few stars."""
    sketch = Sketch(CLOCK_PLATE, CLOCK_PLATE)
    centre = CLOCK_PLATE / 2
    disc(sketch, centre, centre, centre, fill=p.DENIM)
    disc(sketch, centre, centre + 8, 4.5, fill=p.CREAM)
    disc(sketch, centre + 2, centre + 6.5, 4, fill=p.DENIM)
    for x, y in ((9, 11), (28, 9), (11, 25), (29, 24)):
        disc(sketch, x, y, 1, fill=p.BUTTER)
    disc(sketch, centre, centre, centre - 0.5, outline=p.INK_SOFT, width=1)
    save(sketch.picture(), out, "clock_plate.png")


def clock_hand(out):
    """An ink hand ringed in cream, so it reads on the day's dial and the
    evening's alike, with a mustard cap over its pivot."""
    frames = []
    centre = HAND_FRAME / 2
    for frame in range(HAND_FRAMES):
        angle = math.radians(15 * frame)
        dx, dy = math.sin(angle), -math.cos(angle)
        tip = (centre + HAND_LENGTH * dx, centre + HAND_LENGTH * dy)
        tail = (centre - HAND_TAIL * dx, centre - HAND_TAIL * dy)
        sketch = Sketch(HAND_FRAME, HAND_FRAME)
        sketch.line([tail, tip], p.CREAM, 4.5)
        sketch.line([tail, tip], p.INK, 2.5)
        disc(sketch, *tip, 1.6, fill=p.TOMATO)
        disc(sketch, centre, centre, 3, fill=p.MUSTARD, outline=p.INK, width=1.2)
        frames.append(sketch.picture())
    save(stack_frames(frames), out, "clock_hand.png")


def mood_face(sketch, cx, cy, stage):
    """A round face whose mouth turns down and brows knit, stage by stage."""
    disc(sketch, cx, cy, 10.5, fill=MOODS[stage], outline=p.INK, width=1.5)
    for side in (-1, 1):
        disc(sketch, cx + side * 3.6, cy - 2.5, 1.4, fill=p.INK)
    curve = (4, 1.5, -1.5, -3.5)[stage]
    sketch.line([(cx - 4.5, cy + 4), (cx, cy + 4 + curve), (cx + 4.5, cy + 4)], p.INK, 1.5)
    if stage == METER_STAGES - 1:
        for side in (-1, 1):
            sketch.line([(cx + side * 6, cy - 7), (cx + side * 1.8, cy - 5)], p.INK, 1.5)


def meter_stage(stage):
    width, height = METER
    sketch = Sketch(width, height)
    sketch.rounded((0, 0, width, height), height / 2, fill=p.CREAM)
    mood_face(sketch, 17, height / 2, stage)
    for pip in range(METER_PIPS):
        x0 = 34 + pip * 19
        filled = pip < stage
        sketch.rounded((x0, 9, x0 + 15, height - 9), 3,
                       fill=p.TOMATO if filled else p.CREAM_SHADE,
                       outline=p.INK if filled else p.STONE_DEEP, width=1.5)
    sketch.rounded((0, 0, width, height), height / 2, outline=p.INK, width=widgets.OUTLINE)
    return sketch.picture()


def reputation_meter(out):
    save(stack_frames([meter_stage(stage) for stage in range(METER_STAGES)]), out,
         "repmeter.png")


def reputation_glow(out):
    """A butter ring over the gauge's edge with a faint wash inside, pulsed
    over the gauge while it blinks."""
    width, height = METER
    sketch = Sketch(width, height)
    sketch.rounded((0, 0, width, height), height / 2, fill=p.BUTTER + (70,))
    sketch.rounded((0.5, 0.5, width - 0.5, height - 0.5), height / 2 - 0.5,
                   outline=p.MUSTARD_LIGHT, width=3)
    save(sketch.picture(), out, "repmeter_glow.png")


def coin_mark(sketch, cx, cy):
    disc(sketch, cx, cy, 8, fill=p.MUSTARD, outline=p.MUSTARD_DEEP, width=1.5)
    disc(sketch, cx, cy, 4.5, outline=p.MUSTARD_DEEP, width=1)


def target_mark(sketch, cx, cy):
    for r, fill in ((8, p.CREAM), (5.5, p.TOMATO), (3, p.CREAM), (1.3, p.TOMATO)):
        disc(sketch, cx, cy, r, fill=fill)


def game_border(out):
    """A tomato band with an ink top edge; a dark slot for the day's money
    and a basil one for the target, each marked by a small icon."""
    width, height = BORDER
    sketch = Sketch(width, height)
    sketch.rect((0, 0, width, height), p.TOMATO)
    sketch.rect((0, height - 5, width, height), p.TOMATO_DEEP)
    sketch.rect((0, 0, width, widgets.OUTLINE), p.INK)
    sketch.rect((0, widgets.OUTLINE, width, widgets.OUTLINE + 1.5), p.TOMATO_LIGHT)
    for x in range(8, width, 16):
        disc(sketch, x, height - 2.5, 1, fill=p.TOMATO_LIGHT)
    for box, fill in ((SCORE_SLOT, p.INK), (TARGET_SLOT, p.BASIL_DEEP)):
        x0, y0, x1, y1 = box
        sketch.rounded((x0, y0 + 1.5, x1, y1 + 1.5), 6, fill=p.SHADOW)
        sketch.rounded(box, 6, fill=fill, outline=p.INK, width=1.5)
    coin_mark(sketch, SCORE_SLOT[0] + 13, (SCORE_SLOT[1] + SCORE_SLOT[3]) / 2)
    target_mark(sketch, TARGET_SLOT[0] + 13, (TARGET_SLOT[1] + TARGET_SLOT[3]) / 2)
    save(sketch.picture(), out, "game_border.png")


def draw_pause(sketch, box, ink):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for side in (-1, 1):
        sketch.rounded((cx + side * 4 - 2, cy - 6, cx + side * 4 + 2, cy + 6), 1, fill=ink)


def draw_menu(sketch, box, ink):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for row in (-1, 0, 1):
        sketch.rounded((cx - 7, cy + row * 5 - 1.5, cx + 7, cy + row * 5 + 1.5), 1, fill=ink)


def game_buttons(out):
    save(widgets.icon_button(*GAME_BUTTON, widgets.YELLOW, draw_pause), out,
         "button_game_pause.png")
    save(widgets.icon_button(*GAME_BUTTON, widgets.YELLOW, draw_menu), out,
         "button_game_menu.png")


def border_fonts(out):
    name, truetype, size = SCORE_FONT
    subprocess.run([sys.executable, str(FONT_TOOL), str(truetype), str(size), str(out / name),
                    "--color", hexadecimal(p.MUSTARD), "--outline", str(SCORE_OUTLINE),
                    "--outline-color", hexadecimal(p.INK), "--ascii"], check=True)
    name, truetype, size = TARGET_FONT
    subprocess.run([sys.executable, str(FONT_TOOL), str(truetype), str(size), str(out / name),
                    "--ascii"], check=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    clock_face(images)
    clock_plate(images)
    clock_hand(images)
    reputation_meter(images)
    reputation_glow(images)
    game_border(images)
    game_buttons(images)
    border_fonts(Path(sys.argv[1]) / "fonts")


if __name__ == "__main__":
    main()
