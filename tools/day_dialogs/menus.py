"""The game menu and the help pages: a small picture for each help page,
drawn in the front end's flat look, and the sound of stopping a game."""

import math

from content import figure, palette as p, scenery
from content.sketch import Sketch, save
from content.synth import fade_edges, mix_into, normalise, note_frequency as hz, silence, tone, write

# Every help picture is a square of this size on a paper plate.
PICTURE = 96
PLATE_RADIUS = 18

STOP_SECONDS = 0.9
PIANO = dict(modulation=0.9, ratio=1.0)
WOOD = dict(modulation=1.2, ratio=1.4)


def plate():
    """The round-cornered paper plate every help picture stands on."""
    sketch = Sketch(PICTURE, PICTURE)
    sketch.rounded((2, 2, PICTURE, PICTURE), PLATE_RADIUS, fill=p.SHADOW)
    sketch.rounded((0, 0, PICTURE - 2, PICTURE - 2), PLATE_RADIUS, fill=p.BUTTER,
                   outline=p.INK, width=2)
    return sketch


def customer(sketch):
    """A smiling customer in a denim shirt."""
    cx = PICTURE / 2 - 1
    sketch.rounded((cx - 22, 52, cx + 22, 90), 12, fill=p.DENIM, outline=p.INK, width=2)
    figure.head(sketch, (cx, 36), 17)
    figure.eyes(sketch, (cx, 37), 0, spread=6, size=1.8)
    figure.mouth(sketch, (cx, 45), 0, "happy")
    sketch.ellipse((cx - 18, 14, cx + 18, 30), fill=p.WOOD_DEEP, outline=p.INK, width=2)


def order(sketch):
    """A speech bubble holding a cup: what a customer asks for."""
    sketch.rounded((10, 12, 84, 66), 14, fill=p.WHITE, outline=p.INK, width=2)
    sketch.polygon([(28, 64), (44, 64), (24, 82)], p.INK)
    sketch.polygon([(30, 62), (41, 62), (27, 76)], p.WHITE)
    scenery.cup(sketch, 44, 58, 30)


def oven(sketch):
    """An oven with a glowing window and its dials."""
    sketch.rounded((14, 14, 80, 84), 8, fill=p.STONE, outline=p.INK, width=2)
    sketch.rect((18, 18, 76, 30), p.STONE_DEEP)
    for x in (28, 47, 66):
        sketch.ellipse((x - 4, 20, x + 4, 28), fill=p.CREAM, outline=p.INK, width=1.5)
    sketch.rounded((22, 38, 72, 76), 6, fill=p.MUSTARD, outline=p.INK, width=2)
    sketch.rounded((28, 44, 66, 56), 4, fill=p.MUSTARD_LIGHT)
    sketch.rect((30, 80, 38, 86), p.INK)
    sketch.rect((56, 80, 64, 86), p.INK)


def tray(sketch):
    """A tray carrying two dishes, as the waiter holds it."""
    sketch.ellipse((10, 58, 84, 78), fill=p.WOOD, outline=p.INK, width=2)
    sketch.ellipse((16, 58, 78, 72), fill=p.WOOD_DEEP)
    sketch.ellipse((20, 40, 50, 66), fill=p.WHITE, outline=p.INK, width=2)
    sketch.ellipse((26, 44, 44, 58), fill=p.TOMATO)
    scenery.cup(sketch, 62, 64, 24)


def register(sketch):
    """The cash register with a coin on its way in."""
    sketch.rounded((14, 46, 80, 84), 6, fill=p.TOMATO, outline=p.INK, width=2)
    sketch.rounded((24, 22, 70, 48), 4, fill=p.TOMATO_DEEP, outline=p.INK, width=2)
    sketch.rect((30, 28, 64, 40), p.SKY_LIGHT)
    for row in range(2):
        for column in range(4):
            x, y = 24 + column * 13, 54 + row * 12
            sketch.rect((x, y, x + 8, y + 7), p.CREAM)
    sketch.ellipse((60, 6, 82, 28), fill=p.MUSTARD, outline=p.INK, width=2)
    sketch.ellipse((66, 12, 76, 22), outline=p.MUSTARD_DEEP, width=2)


def heart(sketch):
    """A treat's heart."""
    cx, cy, r = PICTURE / 2 - 1, 40, 17
    sketch.ellipse((cx - 2 * r, cy - r, cx, cy + r), fill=p.TOMATO, outline=p.INK, width=2)
    sketch.ellipse((cx, cy - r, cx + 2 * r, cy + r), fill=p.TOMATO, outline=p.INK, width=2)
    sketch.polygon([(cx - 2 * r + 1, cy + 4), (cx + 2 * r - 1, cy + 4), (cx, cy + 2.6 * r)],
                   p.TOMATO)
    sketch.line([(cx - 2 * r + 1, cy + 4), (cx, cy + 2.6 * r), (cx + 2 * r - 1, cy + 4)], p.INK, 2)
    sketch.ellipse((cx - r - 6, cy - 8, cx - r + 2, cy), fill=p.TOMATO_LIGHT)


def clock(sketch):
    """The day clock at a quarter to closing."""
    cx, cy, r = PICTURE / 2 - 1, PICTURE / 2 - 1, 34
    sketch.ellipse((cx - r, cy - r, cx + r, cy + r), fill=p.CREAM, outline=p.INK, width=3)
    for hour in range(12):
        angle = hour / 12 * 2 * math.pi
        inner = r - (8 if hour % 3 == 0 else 5)
        sketch.line([(cx + inner * math.sin(angle), cy - inner * math.cos(angle)),
                     (cx + (r - 3) * math.sin(angle), cy - (r - 3) * math.cos(angle))], p.INK, 2)
    sketch.line([(cx, cy), (cx - 18, cy)], p.INK, 4)
    sketch.line([(cx, cy), (cx, cy - 26)], p.TOMATO_DEEP, 3)
    sketch.ellipse((cx - 4, cy - 4, cx + 4, cy + 4), fill=p.INK)


def pause(sketch):
    """The pause sign."""
    cx, cy, r = PICTURE / 2 - 1, PICTURE / 2 - 1, 32
    sketch.ellipse((cx - r, cy - r, cx + r, cy + r), fill=p.BASIL, outline=p.INK, width=2)
    for dx in (-12, 4):
        sketch.rounded((cx + dx, cy - 16, cx + dx + 9, cy + 16), 2, fill=p.CREAM,
                       outline=p.INK, width=1.5)


PICTURES = {
    "help_customer.png": customer,
    "help_order.png": order,
    "help_oven.png": oven,
    "help_tray.png": tray,
    "help_register.png": register,
    "help_treat.png": heart,
    "help_clock.png": clock,
    "help_pause.png": pause,
}


def stop_game():
    """The game put away: a falling piano phrase onto a soft knock."""
    sound = silence(STOP_SECONDS)
    for index, note in enumerate(("E5", "C5", "G4")):
        mix_into(sound, tone(hz(note), 0.4, attack=0.004, decay=0.35, **PIANO), index * 0.14, 0.5)
    mix_into(sound, tone(hz("C3"), 0.25, attack=0.001, decay=0.2, **WOOD), 0.44, 0.6)
    return fade_edges(normalise(sound, 0.7))


def make(out):
    for name, draw in PICTURES.items():
        sketch = plate()
        draw(sketch)
        save(sketch.picture(), out / "images", name)
    write(stop_game(), out / "sounds", "stop_game")
