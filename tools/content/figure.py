"""Parts of the restaurant's people, shared by the staff and the customers:
ink-outlined limbs, hands and shoes, and heads with their faces."""

from content import palette as p

OUTLINE = 1.5
SKIN = (246, 206, 170)
SKIN_TAN = (226, 174, 132)
SKIN_BROWN = (176, 120, 84)
SKIN_PALE = (252, 222, 196)
# An angry face flushes towards tomato by this much.
FLUSH = 0.35


def limb(sketch, start, end, colour, width, outline=OUTLINE):
    """A limb drawn as an ink stroke with its colour inside."""
    sketch.line([start, end], p.INK, width + 2 * outline)
    sketch.line([start, end], colour, width)


def hand(sketch, point, radius=3, skin=SKIN):
    x, y = point
    sketch.ellipse((x - radius, y - radius, x + radius, y + radius), fill=skin,
                   outline=p.INK, width=1)


def shoe(sketch, point, facing=0, colour=p.INK):
    """A shoe under a foot point; facing -1 or 1 points its toe that way."""
    x, y = point
    toe = 3 * facing
    sketch.ellipse((x - 5 + min(0, toe), y - 4, x + 5 + max(0, toe), y + 1), fill=colour)


def head(sketch, centre, radius, skin=SKIN, width=OUTLINE):
    cx, cy = centre
    sketch.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill=skin,
                   outline=p.INK, width=width)


def eyes(sketch, centre, facing, spread=4, size=1.3, drop=0):
    """Dots for eyes: two towards the viewer (facing 0), one in profile."""
    cx, cy = centre
    xs = (cx + (spread + 1) * facing,) if facing else (cx - spread, cx + spread)
    for x in xs:
        sketch.ellipse((x - size, cy - 1 + drop, x + size, cy + 2 + drop), fill=p.INK)
    return xs


def flushed(skin):
    return tuple(round(c + (t - c) * FLUSH) for c, t in zip(skin, p.TOMATO_LIGHT))


def mouth(sketch, centre, facing, mood):
    """A mouth below the eyes: a smile, a flat line or a frown; in profile
    only its half towards the facing side."""
    cx, cy = centre
    left, right = (cx, cx + 4 * facing) if facing else (cx - 4, cx + 4)
    middle = (left + right) / 2
    bend = {"happy": 2.2, "neutral": 0.0, "angry": -1.8}[mood]
    if facing:
        # The corner near the cheek bends, the front stays put.
        points = [(left, cy - bend * 0.8), (right, cy)]
    else:
        points = [(left, cy - bend * 0.5), (middle, cy + bend * 0.5), (right, cy - bend * 0.5)]
    sketch.line(points, p.INK, 1.2)


def brows(sketch, centre, facing, eye_xs):
    """Angry brows: slanted down towards the nose."""
    cx, cy = centre
    for x in eye_xs:
        inner = facing if facing else (1 if x < cx else -1)
        sketch.line([(x - 2.5 * inner, cy - 5), (x + 2.5 * inner, cy - 3)], p.INK, 1.3)
