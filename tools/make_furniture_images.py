#!/usr/bin/env python3
"""Draws the restaurant's furniture into OUT/images (tables with their
glows, chairs, plates and dressings, the exclamation marks, the register,
the food bag, the decorations and the aquarium fish) and makes the product
counter's font into OUT/fonts with the font tool.

Every piece is drawn about the point the game anchors it at, so the numbers
below are those the game places children and overlays by: a table's anchor
lies 39 px above its picture's bottom edge, its glow hangs at (1, 38) (the
four-person table's at (1, 23)) with its chairs inside, plates are placed
from the table plus the chair's offset, the register and the decorations
stand on their bottom centre. The chairs' offsets in properties/default.xml
set them beside these tables.

usage: make_furniture_images.py OUT
"""

import math
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p  # noqa: E402
from content.sketch import Sketch, save, stack_frames  # noqa: E402

FONT_TOOL = Path(__file__).resolve().parent / "make_bitmap_font.py"
SANS_BOLD = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
PRODUCT_COUNTER_FONT = ("product_counter", SANS_BOLD, 14)

OUTLINE = 1.5
GLOW = p.MUSTARD_LIGHT
RUG = (236, 200, 170)
RUG_BORDER = (214, 160, 128)

TABLE_FOOT = 39
TABLE_WIDTH = 200
TABLE_HALF_TOP = 50
CHAIR = (40, 72)
PLATE = (24, 14)
DRESSING_2 = (50, 36)
DRESSING_4 = (50, 50)
FLOWERS = (26, 30)
# (type, glow position, top of the table's face): the face reaches back
# far enough for a row of chairs a side per two seats.
TABLES = (
    ("TWO_PERSON_TABLE", (1, 38), -104),
    ("FOUR_PERSON_TABLE", (1, 23), -128),
    ("SIX_PERSON_TABLE", (1, 38), -148),
)
TABLE_FACE_TOPS = {name: face_top for name, _, face_top in TABLES}
# The chairs hang from the glow, so they stand at its position plus their offsets.
TABLE_GLOWS = {name: glow for name, glow, _ in TABLES}
TABLE_FACE_BOTTOM = -50
TABLE_LEG_BOTTOM = -6

MARK = (24, 34)
EXCLAMATION = 24
MARK_FRAMES = 4
OVEN_MARK = (56, 120)
STOVE_MARK = (36, 60)

REGISTER = (84, 120)
FOODBAG = (30, 36)
PLANT = (50, 92)
PICTURE = (72, 56)
AQUARIUM = (144, 98)
FISH = (20, 12)
# The fish swim with their top-left corner in x -64 to 31 and y -80 to -64
# of the aquarium's anchor.
FISH_BOX = (-64, -80, 31 + FISH[0], -64 + FISH[1])
FISH_COLOURS = (("fish1", p.MUSTARD, p.MUSTARD_DEEP), ("fish2", p.TOMATO, p.TOMATO_DEEP),
                ("fish3", p.SKY, (90, 160, 196)))


class Anchored:
    """A sketch drawn in coordinates about its anchor point."""

    def __init__(self, width, height, anchor_x, anchor_y):
        self.sketch = Sketch(width, height)
        self.ax = anchor_x
        self.ay = anchor_y

    def box(self, box):
        x0, y0, x1, y1 = box
        return (x0 + self.ax, y0 + self.ay, x1 + self.ax, y1 + self.ay)

    def points(self, points):
        return [(x + self.ax, y + self.ay) for x, y in points]

    def rounded(self, box, radius, fill=None, outline=p.INK, width=OUTLINE):
        self.sketch.rounded(self.box(box), radius, fill=fill, outline=outline, width=width)

    def ellipse(self, box, fill=None, outline=p.INK, width=OUTLINE):
        self.sketch.ellipse(self.box(box), fill=fill, outline=outline, width=width)

    def line(self, points, colour, width):
        self.sketch.line(self.points(points), colour, width)

    def polygon(self, points, fill):
        self.sketch.polygon(self.points(points), fill)

    def picture(self):
        return self.sketch.picture()


def table_height(face_top):
    return TABLE_FOOT - (face_top - 6)


def table_body(art, face_top, outline_only=False):
    """The rug, the legs, the apron and the face of a table in its own
    coordinates; with outline_only, a glowing ring around table and legs."""
    half = TABLE_HALF_TOP
    if outline_only:
        art.rounded((-half - 5, face_top - 5, half + 5, TABLE_LEG_BOTTOM + 5), 12,
                    outline=GLOW + (150,), width=6)
        art.rounded((-half - 3, face_top - 3, half + 3, TABLE_LEG_BOTTOM + 3), 10,
                    outline=p.WHITE, width=2)
        return
    art.ellipse((-98, TABLE_FACE_BOTTOM - 14, 98, TABLE_FOOT - 1), fill=RUG, outline=RUG_BORDER,
                width=2)
    art.ellipse((-half + 4, TABLE_LEG_BOTTOM - 8, half - 4, TABLE_LEG_BOTTOM + 6), fill=p.SHADOW,
                outline=None)
    for leg_x in (-half + 8, half - 14):
        art.rounded((leg_x, TABLE_FACE_BOTTOM, leg_x + 6, TABLE_LEG_BOTTOM), 2, fill=p.WOOD_DEEP)
    art.rounded((-half, TABLE_FACE_BOTTOM - 10, half, TABLE_FACE_BOTTOM + 2), 4, fill=p.WOOD_DEEP)
    art.rounded((-half, face_top, half, TABLE_FACE_BOTTOM - 4), 8, fill=p.WOOD)
    art.rounded((-half + 6, face_top + 5, half - 6, TABLE_FACE_BOTTOM - 10), 5, fill=None,
                outline=(196, 134, 86), width=1)


def tables(out):
    for name, (glow_x, glow_y), face_top in TABLES:
        height = table_height(face_top)
        anchor = (TABLE_WIDTH // 2, height - TABLE_FOOT)
        art = Anchored(TABLE_WIDTH, height, *anchor)
        table_body(art, face_top)
        save(art.picture(), out, name.lower() + ".png")
        # The glow hangs by its bottom centre at (glow_x, glow_y) of the
        # table, so its coordinates are the table's shifted by that much.
        glow_height = glow_y - (face_top - 10)
        glow = Anchored(TABLE_WIDTH, glow_height, TABLE_WIDTH // 2 - glow_x, glow_height - glow_y)
        table_body(glow, face_top, outline_only=True)
        save(glow.picture(), out, name.lower() + "_glow.png")


def chair(facing_right):
    """A side view: the back on the outer side, the seat toward the table."""
    width, height = CHAIR
    sketch = Sketch(width, height)
    back = 4 if facing_right else width - 12
    seat_y = 42
    for leg_x in (6, width - 10):
        sketch.rounded((leg_x, seat_y + 4, leg_x + 4, height - 2), 2, fill=p.WOOD_DEEP,
                       outline=p.INK, width=1)
    sketch.rounded((back, 4, back + 8, seat_y + 6), 4, fill=p.WOOD, outline=p.INK, width=OUTLINE)
    sketch.rounded((back + 2, 10, back + 6, seat_y - 8), 2, fill=p.TOMATO, outline=None)
    sketch.rounded((3, seat_y, width - 3, seat_y + 8), 3, fill=p.WOOD, outline=p.INK,
                   width=OUTLINE)
    sketch.rounded((5, seat_y - 3, width - 5, seat_y + 2), 2, fill=p.TOMATO, outline=p.INK,
                   width=1)
    return sketch.picture()


def plate(full, person_left):
    width, height = PLATE
    sketch = Sketch(width, height)
    sketch.ellipse((1, 1, width - 1, height - 1), fill=p.WHITE, outline=p.INK, width=1)
    sketch.ellipse((5, 3, width - 5, height - 3), fill=p.CREAM_SHADE, outline=None)
    if full:
        sketch.ellipse((6, 3, 14, 9), fill=p.TOMATO, outline=p.TOMATO_DEEP, width=0.8)
        sketch.ellipse((11, 5, 18, 10), fill=p.BASIL, outline=p.BASIL_DEEP, width=0.8)
        sketch.ellipse((8, 7, 13, 11), fill=p.MUSTARD, outline=p.MUSTARD_DEEP, width=0.8)
    else:
        for x, y in ((9, 6), (14, 8), (12, 5)):
            sketch.ellipse((x, y, x + 2, y + 1.6), fill=p.MUSTARD_DEEP)
    # The fork lies on the side of the person eating.
    fork_x = 2.5 if person_left else width - 2.5
    sketch.line([(fork_x, 3), (fork_x, height - 3)], p.STONE_DEEP, 1.2)
    return sketch.picture()


def dressing(size):
    width, height = size
    sketch = Sketch(width, height)
    sketch.rounded((1, 1, width - 1, height - 1), 4, fill=p.CREAM, outline=p.INK, width=1)
    step = 8
    for x in range(5, width - 4, step):
        sketch.rect((x, 3, x + step / 2, height - 3), p.TOMATO_LIGHT + (90,))
    for y in range(5, height - 4, step):
        sketch.rect((3, y, width - 3, y + step / 2), p.TOMATO_LIGHT + (90,))
    sketch.rounded((1, 1, width - 1, height - 1), 4, fill=None, outline=p.TOMATO_DEEP, width=1.2)
    return sketch.picture()


def flowers():
    width, height = FLOWERS
    sketch = Sketch(width, height)
    cx = width / 2
    for tip in ((-7, 6), (0, 3), (7, 7)):
        sketch.line([(cx, height - 12), (cx + tip[0], tip[1] + 4)], p.BASIL_DEEP, 1.3)
    for (dx, dy), colour in (((-7, 6), p.TOMATO), ((0, 3), p.MUSTARD), ((7, 7), p.TOMATO_LIGHT)):
        x, y = cx + dx, dy + 3
        sketch.ellipse((x - 4, y - 4, x + 4, y + 4), fill=colour, outline=p.INK, width=1)
        sketch.ellipse((x - 1.4, y - 1.4, x + 1.4, y + 1.4), fill=p.BUTTER)
    sketch.rounded((cx - 5, height - 14, cx + 5, height - 1), 4, fill=p.SKY, outline=p.INK,
                   width=OUTLINE)
    sketch.rounded((cx - 3, height - 12, cx - 1, height - 4), 1, fill=p.SKY_LIGHT)
    return sketch.picture()


def exclamation_badge(sketch, box):
    x0, y0, x1, y1 = box
    sketch.ellipse(box, fill=p.TOMATO, outline=p.WHITE, width=2)
    cx = (x0 + x1) / 2
    h = y1 - y0
    sketch.rounded((cx - 2, y0 + h * 0.18, cx + 2, y0 + h * 0.6), 2, fill=p.WHITE)
    sketch.ellipse((cx - 2, y0 + h * 0.68, cx + 2, y0 + h * 0.84), fill=p.WHITE)


def marks(out):
    # The table's mark: a tomato balloon over a small point.
    width, height = MARK
    sketch = Sketch(width, height)
    sketch.polygon([(width / 2 - 5, width - 4), (width / 2 + 5, width - 4),
                    (width / 2, height - 1)], p.WHITE)
    exclamation_badge(sketch, (1, 1, width - 1, width - 1))
    save(sketch.picture(), out, "exclamation_mark.png")

    sketch = Sketch(EXCLAMATION, EXCLAMATION)
    exclamation_badge(sketch, (1, 1, EXCLAMATION - 1, EXCLAMATION - 1))
    save(sketch.picture(), out, "exclamation.png")

    # A burning oven puts out dark smoke, a boiling stove pale steam; both
    # rise from the bottom centre in four looping steps.
    save(stack_frames([puffs(OVEN_MARK, frame, (120, 110, 104), 5, 11) for frame in
                       range(MARK_FRAMES)]), out, "exclamation_mark_oven.png")
    save(stack_frames([puffs(STOVE_MARK, frame, (246, 246, 250), 3, 7) for frame in
                       range(MARK_FRAMES)]), out, "exclamation_mark_stove.png")


def puffs(size, frame, colour, count, radius):
    width, height = size
    sketch = Sketch(width, height)
    for index in range(count + 1):
        t = (index + frame / MARK_FRAMES) / count
        if t > 1:
            continue
        y = height - radius - t * (height - 2 * radius)
        x = width / 2 + math.sin((index + frame / MARK_FRAMES) * 1.9) * width * 0.16
        r = radius * (0.6 + 0.5 * t)
        alpha = round(235 * (1 - t * 0.55))
        sketch.ellipse((x - r, y - r, x + r, y + r), fill=colour + (alpha,),
                       outline=p.INK + (alpha // 2,), width=1)
    return sketch.picture()


def register(out):
    width, height = REGISTER
    for name, glow in (("register", False), ("register_glow", True)):
        art = Anchored(width, height, width // 2, height)
        if glow:
            art.rounded((-41, -119, 41, -1), 10, outline=GLOW + (150,), width=6)
            art.rounded((-39, -117, 39, -3), 9, outline=p.WHITE, width=2)
            save(art.picture(), out, name + ".png")
            continue
        art.rounded((-36, -10, 36, -1), 3, fill=p.INK_SOFT)
        art.rounded((-34, -34, 34, -10), 4, fill=p.STONE_DEEP)
        art.rounded((-10, -26, 10, -20), 2, fill=p.MUSTARD, outline=p.INK, width=1)
        art.polygon([(-30, -34), (30, -34), (26, -86), (-26, -86)], p.TOMATO)
        art.line([(-30, -34), (30, -34), (26, -86), (-26, -86), (-30, -34)], p.INK, OUTLINE)
        for row in range(3):
            for column in range(4):
                x = -20 + column * 11
                y = -76 + row * 12
                art.rounded((x - 4, y - 4, x + 4, y + 4), 2, fill=p.CREAM, outline=p.INK,
                            width=1)
        # The coin drawer on top, where the paid coins drop in.
        art.rounded((-36, -108, -2, -86), 5, fill=p.STONE)
        art.ellipse((-32, -106, -6, -96), fill=p.INK, outline=p.INK, width=1)
        art.rounded((-36, -101, -2, -86), 4, fill=p.STONE_DEEP)
        art.ellipse((-14, -97, -8, -91), fill=p.MUSTARD, outline=p.MUSTARD_DEEP, width=1)
        art.rounded((6, -115, 34, -97), 4, fill=p.BASIL_DEEP)
        art.rounded((18, -98, 22, -86), 1, fill=p.STONE_DEEP, width=1)
        art.sketch.text((20 + art.ax, -106 + art.ay), "$", 11, p.BUTTER, p.BASIL_DEEP, 0)
        save(art.picture(), out, name + ".png")


def foodbag(out):
    width, height = FOODBAG
    sketch = Sketch(width, height)
    kraft, kraft_deep = (214, 170, 120), (176, 132, 88)
    sketch.polygon([(4, 8), (width - 4, 8), (width - 2, height - 1), (2, height - 1)], kraft)
    sketch.line([(4, 8), (width - 4, 8), (width - 2, height - 1), (2, height - 1), (4, 8)],
                p.INK, OUTLINE)
    sketch.line([(3, 1), (width - 3, 1), (width - 3, 8), (3, 8), (3, 1)], p.INK, OUTLINE)
    sketch.rect((4, 2, width - 4, 8), kraft_deep)
    for x in range(7, width - 5, 4):
        sketch.line([(x, 2), (x + 2, 5), (x + 4, 2)], p.INK_SOFT, 0.8)
    sketch.ellipse((width / 2 - 7, 15, width / 2 + 7, 29), fill=p.TOMATO, outline=p.INK, width=1)
    sketch.ellipse((width / 2 - 2, 19, width / 2 + 3, 24), fill=p.CREAM)
    save(sketch.picture(), out, "foodbag.png")


def plant(out):
    width, height = PLANT
    art = Anchored(width, height, width // 2, height)
    for angle, length, colour in ((-65, 48, p.BASIL_DEEP), (-115, 48, p.BASIL_DEEP),
                                  (-80, 62, p.BASIL), (-100, 60, p.BASIL), (-90, 70, p.BASIL_LIGHT),
                                  (-40, 36, p.BASIL), (-140, 36, p.BASIL)):
        rad = math.radians(angle)
        tip = (length * math.cos(rad) * 0.55, -22 + length * math.sin(rad))
        mid = (tip[0] * 0.5, (-22 + tip[1]) / 2)
        normal = (math.sin(rad) * 6, -math.cos(rad) * 6)
        leaf = [(0, -22), (mid[0] + normal[0], mid[1] + normal[1]), tip,
                (mid[0] - normal[0], mid[1] - normal[1])]
        art.polygon(leaf, colour)
        art.line(leaf + [leaf[0]], p.INK, 1)
    art.polygon([(-15, -26), (15, -26), (11, -1), (-11, -1)], p.TOMATO_DEEP)
    art.line([(-15, -26), (15, -26), (11, -1), (-11, -1), (-15, -26)], p.INK, OUTLINE)
    art.rounded((-17, -30, 17, -22), 3, fill=p.TOMATO)
    save(art.picture(), out, "plant.png")


def picture(out):
    width, height = PICTURE
    art = Anchored(width, height, width // 2, height)
    art.rounded((-35, -55, 35, -1), 3, fill=p.WOOD, width=OUTLINE)
    art.rounded((-29, -49, 29, -7), 1, fill=p.SKY_LIGHT, outline=p.INK, width=1)
    art.ellipse((12, -45, 22, -35), fill=p.MUSTARD_LIGHT, outline=None)
    art.polygon([(-28, -8), (-12, -34), (2, -8)], p.BASIL_DEEP)
    art.polygon([(-6, -8), (12, -28), (28, -8)], p.BASIL)
    art.rounded((-29, -49, 29, -7), 1, fill=None, outline=p.INK, width=1)
    save(art.picture(), out, "picture.png")


def aquarium(out, name, wood, lid):
    width, height = AQUARIUM
    art = Anchored(width, height, width // 2, height)
    left, top, right, bottom = FISH_BOX
    art.rounded((-68, -40, 68, -1), 4, fill=wood)
    art.rounded((-62, -32, -4, -8), 3, fill=None, outline=p.INK_SOFT, width=1)
    art.rounded((4, -32, 62, -8), 3, fill=None, outline=p.INK_SOFT, width=1)
    # The water, a little wider and deeper than the fish's box.
    art.rounded((left - 6, top - 8, 68, bottom + 10), 3, fill=p.SKY + (215,), outline=p.INK,
                width=OUTLINE)
    art.rounded((left - 3, bottom + 2, 65, bottom + 8), 2, fill=p.BUTTER_SHADE, outline=None)
    for x, tall in ((right + 2, 24), (right + 8, 18), (left - 2, 12)):
        art.line([(x, bottom + 4), (x - 2, bottom + 4 - tall / 2), (x + 1, bottom + 4 - tall)],
                 p.BASIL_DEEP, 2)
    for x, y in ((-20, top + 2), (-14, top + 10), (24, top + 4)):
        art.ellipse((x, y, x + 3, y + 3), fill=None, outline=p.WHITE, width=0.8)
    art.rounded((left - 3, top - 6, left + 8, top + 16), 3, fill=p.WHITE + (90,), outline=None)
    art.rounded((left - 9, top - 14, 70, top - 6), 3, fill=lid)
    save(art.picture(), out, name + ".png")


def fish(name, body, fin, facing_left):
    width, height = FISH
    sketch = Sketch(width, height)
    head, tail = (2, width - 2) if facing_left else (width - 2, 2)
    tail_x = width - 6 if facing_left else 6
    sketch.polygon([(tail_x, height / 2), (tail, 1.5), (tail, height - 1.5)], fin)
    body_box = (3, 2, width - 5, height - 2) if facing_left else (5, 2, width - 3, height - 2)
    sketch.ellipse(body_box, fill=body, outline=p.INK, width=1)
    eye = head + (3 if facing_left else -3)
    sketch.ellipse((eye - 1.4, height / 2 - 2.4, eye + 1.4, height / 2 + 0.4), fill=p.INK)
    stripe = width / 2
    sketch.line([(stripe, 3.5), (stripe, height - 3.5)], fin, 1.2)
    return sketch.picture()


def fishes(out):
    for name, body, fin in FISH_COLOURS:
        save(fish(name, body, fin, True), out, name + ".png")
        save(fish(name, body, fin, False), out, name + "r.png")


def product_counter_font(out):
    name, truetype, size = PRODUCT_COUNTER_FONT
    subprocess.run([sys.executable, str(FONT_TOOL), str(truetype), str(size), str(out / name),
                    "--ascii"], check=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    tables(images)
    save(chair(False), images, "chair_facing_left.png")
    save(chair(True), images, "chair_facing_right.png")
    for full in (True, False):
        state = "full" if full else "empty"
        save(plate(full, True), images, f"plate_{state}_person_to_left.png")
        save(plate(full, False), images, f"plate_{state}_person_to_right.png")
    save(dressing(DRESSING_2), images, "table_dressing_2.png")
    save(dressing(DRESSING_4), images, "table_dressing_4.png")
    save(flowers(), images, "table_dressing_flowers.png")
    marks(images)
    register(images)
    foodbag(images)
    plant(images)
    picture(images)
    aquarium(images, "aquarium", p.WOOD, p.INK_SOFT)
    aquarium(images, "aquarium2", p.STONE_DEEP, p.BASIL_DEEP)
    fishes(images)
    product_counter_font(Path(sys.argv[1]) / "fonts")


if __name__ == "__main__":
    main()
