#!/usr/bin/env python3
"""Draws the customers' speech bubbles into OUT/images: the nine pieces of
the bubble's frame and its pointer, the think bubble with its question mark
in four frames, the blank that stands in for an icon while it fades in, and
the money a customer asks to pay with.

The frame is drawn once as a whole bubble with its pointer and cut apart,
so the pieces join without seams. The bubble tiles its edges by the piece
lengths, lays the icons over the pieces 7 px in from each corner piece's
outer edge, and lets the pointer cover the lowest POINTER_OVERLAP rows of
the bottom edge (POINTY_THING_OVERLAP_Y in properties/default.xml), which
is why the pointer piece begins with the bottom edge's last rows, opened.

usage: make_bubble_images.py OUT
"""

import math
import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p  # noqa: E402
from content.sketch import Sketch, save  # noqa: E402

OUTLINE = 2
CORNER = 12
RADIUS = 9
TILE = 4
POINTER = (20, 14)
POINTER_OVERLAP = 3
# The whole bubble the pieces are cut from: a few tiles each way, enough
# for the pointer to sit on the straight bottom edge.
MODEL_RUN = (8 * TILE, 2 * TILE)

ICON = 40
THINK = (48, 58)
QUESTION_FRAMES = 4

PIECES = ("speechbubble_topleft", "speechbubble_top", "speechbubble_topright",
          "speechbubble_left", "speechbubble_middle", "speechbubble_right",
          "speechbubble_bottomleft", "speechbubble_bottom", "speechbubble_bottomright")


def bubble_pieces():
    """The nine frame pieces in reading order and the pointer."""
    run_x, run_y = MODEL_RUN
    width = 2 * CORNER + run_x
    body = 2 * CORNER + run_y
    pointer_w, pointer_h = POINTER
    tip = pointer_h - POINTER_OVERLAP
    sketch = Sketch(width, body + tip)
    sketch.rounded((0, 0, width, body), RADIUS, fill=p.CREAM)
    sketch.rounded((0, 0, width, body), RADIUS, outline=p.INK, width=OUTLINE)
    # A symmetric pointer, so that it serves the centred bubble of a table
    # as well as a customer's bubble with the pointer on the left.
    left = CORNER
    right = CORNER + pointer_w
    inner_left, inner_right = left + 3, right - 3
    tip_point = ((left + right) / 2, body + tip - 1)
    sketch.polygon([(inner_left, body - OUTLINE - 0.5), (inner_right, body - OUTLINE - 0.5),
                    tip_point], p.CREAM)
    sketch.line([(inner_left, body - OUTLINE / 2), tip_point, (inner_right, body - OUTLINE / 2)],
                p.INK, OUTLINE)
    picture = sketch.picture()

    columns = (0, CORNER, CORNER + TILE, width - CORNER, width)
    rows = (0, CORNER, CORNER + TILE, body - CORNER, body)
    pieces = []
    for row in (0, 1, 3):
        for column in (0, 1, 3):
            x0 = columns[column]
            x1 = columns[column + 1] if column != 1 else x0 + TILE
            y0 = rows[row]
            y1 = rows[row + 1] if row != 1 else y0 + TILE
            if row == 3 and column == 1:
                # The bottom edge from a stretch the pointer does not reach.
                x0, x1 = width - CORNER - TILE, width - CORNER
            pieces.append(picture.crop((x0, y0, x1, y1)))
    pointer = picture.crop((left, body - POINTER_OVERLAP, right, body - POINTER_OVERLAP + pointer_h))
    return pieces, pointer


def cloud(sketch, puffs, colour):
    """Overlapping round puffs with one outline around them all."""
    for x, y, r in puffs:
        sketch.ellipse((x - r - OUTLINE, y - r - OUTLINE, x + r + OUTLINE, y + r + OUTLINE),
                       fill=p.INK)
    for x, y, r in puffs:
        sketch.ellipse((x - r, y - r, x + r, y + r), fill=colour)


def question_mark(frame):
    """The think bubble: a cloud over two trailing puffs toward the lower
    left, its question mark rocking and bobbing through the frames."""
    width, height = THINK
    sketch = Sketch(width, height)
    cloud(sketch, [(7, 53, 2.2)], p.CREAM)
    cloud(sketch, [(13, 45.5, 3.4)], p.CREAM)
    puffs = [(15, 22, 11), (26, 15, 12), (36, 22, 10), (28, 30, 11), (17, 31, 9)]
    cloud(sketch, puffs, p.CREAM)
    picture = sketch.picture()

    angle = 12 * math.sin(frame / QUESTION_FRAMES * 2 * math.pi)
    lift = 1.5 * math.cos(frame / QUESTION_FRAMES * 2 * math.pi)
    mark = Sketch(24, 30)
    mark.text((12, 15), "?", 24, p.TOMATO, p.INK, 1.5)
    rocked = mark.picture().rotate(angle, resample=Image.BICUBIC, center=(12, 24))
    picture.alpha_composite(rocked, (26 - 12, round(22 - 15 - lift)))
    return picture


def blank():
    """A soft empty place where an icon is about to fade in."""
    sketch = Sketch(ICON, ICON)
    sketch.ellipse((5, 5, ICON - 5, ICON - 5), fill=p.CREAM_SHADE + (150,))
    steps = 12
    for step in range(steps):
        start = step * 360 / steps
        sketch.draw.arc(Sketch._box((5, 5, ICON - 5, ICON - 5)), start, start + 18,
                        fill=p.INK_SOFT + (110,), width=round(1.5 * 4))
    return sketch.picture()


def pay_money():
    """A banknote with a coin in front of it."""
    sketch = Sketch(ICON, ICON)
    note = [(4, 13), (31, 6), (36, 24), (9, 31)]
    sketch.polygon(note, p.BASIL)
    sketch.line(note + [note[0]], p.INK, 1.5)
    inner = [(8, 15), (29, 9.5), (32.5, 22.5), (11, 28)]
    sketch.line(inner + [inner[0]], p.BASIL_LIGHT, 1.2)
    sketch.ellipse((15, 13, 25, 23), fill=p.BASIL_LIGHT, outline=p.BASIL_DEEP, width=1)
    sketch.ellipse((19, 18, 37, 36), fill=p.MUSTARD, outline=p.INK, width=1.5)
    sketch.ellipse((22, 21, 34, 33), outline=p.MUSTARD_DEEP, width=1)
    sketch.text((28, 27.5), "$", 10, p.MUSTARD_DEEP, p.MUSTARD_DEEP, 0)
    return sketch.picture()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    pieces, pointer = bubble_pieces()
    for name, piece in zip(PIECES, pieces):
        save(piece, images, name + ".png")
    save(pointer, images, "speechbubble_pointy.png")
    for frame in range(QUESTION_FRAMES):
        save(question_mark(frame), images, f"icon_questionmark_{frame}.png")
    save(blank(), images, "icon_blank.png")
    save(pay_money(), images, "icon_paymoney.png")


if __name__ == "__main__":
    main()
