"""The career map: the sky, four hills (back, big city, small cities,
towns) and the village's ground in front, the eight city buttons growing
from a few cottages to a skyline, their glows, the finished, continue and
mastered marks, and the city popup's strip pieces."""

import math
import random

from PIL import Image, ImageChops, ImageFilter

from content import palette as p, widgets
from content.sketch import Sketch, save, stack_frames
from map_content import cities, property_integer

SCREEN = (800, 600)
HORIZON = 340
# Each hill's picture reaches from its top at its highest place down past
# the screen's bottom edge; the wave of its top edge stays within CREST.
HILLS = (  # (resource stem, property suffix, colour, far colour share)
    ("back", "BACK", (128, 176, 150), 0.45),
    ("bigcity", "BIG", (104, 170, 118), 0.3),
    ("smallcity", "SMALL", p.BASIL_LIGHT, 0.15),
    ("town", "TOWN", p.BASIL, 0.0),
)
CREST = 36
OVERLAY_TOP = 450
OVERLAY_HEIGHT = SCREEN[1] - OVERLAY_TOP

# City buttons by size, the village's smallest; frames normal, over,
# pressed and disabled (greyed), one below the other.
CITY_SIZES = {"VILLAGE": (96, 72), "TOWN": (104, 80), "SMALLCITY": (118, 92),
              "BIGCITY": (150, 116)}
PRESS_DROP = 2
GLOW_MARGIN = 12
GLOW_COLOUR = p.MUSTARD_LIGHT

MARK = 28
MASTERED = 22
STRIP_END = 14
STRIP_MIDDLE = 8
HEADER_HEIGHT = 30
EARNINGS_HEIGHT = 46


def _mix(a, b, share):
    return tuple(round(x + (y - x) * share) for x, y in zip(a, b))


def background(out):
    """Sky fading to a pale horizon, a sun, clouds and far blue mountains."""
    sketch = Sketch(*SCREEN)
    bands = 60
    for band in range(bands):
        share = band / (bands - 1)
        sketch.rect((0, band * SCREEN[1] / bands, SCREEN[0], (band + 1) * SCREEN[1] / bands + 1),
                    _mix(p.SKY, p.SKY_LIGHT, min(1.0, share * 1.6)))
    sketch.ellipse((600, 40, 680, 120), fill=p.BUTTER)
    sketch.ellipse((612, 52, 668, 108), fill=p.MUSTARD_LIGHT)
    for x, y, size in ((90, 90, 1.0), (300, 60, 0.8), (470, 130, 0.7), (720, 190, 0.6)):
        cloud(sketch, x, y, size)
    far = _mix(p.DENIM, p.SKY_LIGHT, 0.55)
    points = [(0, SCREEN[1])]
    for x in range(0, SCREEN[0] + 20, 20):
        points.append((x, HORIZON - 60 - 40 * math.sin(x / 90) - 25 * math.sin(x / 37 + 1)))
    points.append((SCREEN[0], SCREEN[1]))
    sketch.polygon(points, far)
    save(sketch.picture().convert("RGB"), out / "images", "map_background.png")


def cloud(sketch, x, y, size):
    for dx, dy, r in ((0, 0, 26), (28, -10, 30), (58, 0, 24), (30, 8, 26)):
        sketch.ellipse((x + dx * size - r * size, y + dy * size - r * size,
                        x + dx * size + r * size, y + dy * size + r * size), fill=p.WHITE)


def hill(out, stem, suffix, colour, far, seed):
    """One hill: a rolling crest, fields and hedges below it, trees on it."""
    height = SCREEN[1] - property_integer(f"CAREER_HILL_FINAL_Y_{suffix}") + CREST
    colour = _mix(colour, p.SKY_LIGHT, far)
    generator = random.Random(seed)
    phase = generator.uniform(0, math.tau)
    sketch = Sketch(SCREEN[0], height)

    def crest(x):
        return CREST / 2 + CREST / 2 * 0.8 * math.sin(x / 130 + phase) * math.sin(x / 47 + phase / 2)
    points = [(0, height)] + [(x, crest(x)) for x in range(0, SCREEN[0] + 10, 10)] + \
        [(SCREEN[0], height)]
    sketch.polygon(points, colour)
    # Ploughed strips and hedges further down the slope.
    light = _mix(colour, p.BUTTER, 0.25)
    for row in range(3):
        top = 70 + row * 55
        if top + 20 > height:
            break
        for x0 in range(generator.randrange(-60, 0), SCREEN[0], 170):
            width = generator.randrange(90, 150)
            sketch.rounded((x0, top, x0 + width, top + 22), 8, fill=light)
    for x in range(generator.randrange(10, 60), SCREEN[0], generator.randrange(70, 110)):
        base = crest(x) + generator.uniform(14, 30)
        r = generator.uniform(7, 11)
        sketch.rect((x - 1.5, base - 2, x + 1.5, base + 6), p.WOOD_DEEP)
        sketch.ellipse((x - r, base - 2 * r, x + r, base), fill=_mix(colour, p.BASIL_DEEP, 0.6))
    sketch.line([(x, crest(x)) for x in range(0, SCREEN[0] + 10, 10)],
                _mix(colour, p.WHITE, 0.3), 2)
    save(sketch.picture(), out / "images", f"map_hill_{stem}.png")


def overlay(out):
    """The village's ground in front of every hill: a knoll on the left
    where the village stands, sloping to a meadow with a path."""
    sketch = Sketch(SCREEN[0], OVERLAY_HEIGHT)

    def edge(x):
        return 40 + 55 * (1 - math.exp(-((x - 150) / 260) ** 2)) + 6 * math.sin(x / 40)
    points = [(0, OVERLAY_HEIGHT)] + [(x, edge(x)) for x in range(0, SCREEN[0] + 10, 10)] + \
        [(SCREEN[0], OVERLAY_HEIGHT)]
    sketch.polygon(points, p.BASIL_DEEP)
    sketch.line([(x, edge(x)) for x in range(0, SCREEN[0] + 10, 10)], p.BASIL, 3)
    path = [(150 + t * 4, 118 + t * t * 0.02) for t in range(0, 170, 5)]
    sketch.line(path, p.BUTTER_SHADE, 14)
    for x, y in ((40, 90), (270, 112), (520, 125), (700, 112)):
        sketch.ellipse((x - 12, y - 10, x + 12, y + 8), fill=p.BASIL)
        for dx in (-6, 0, 6):
            sketch.ellipse((x + dx - 2, y - 6, x + dx + 2, y - 2), fill=p.TOMATO_LIGHT)
    save(sketch.picture(), out / "images", "map_overlay.png")


def city_picture(name, width, height):
    """The city's buildings on a patch of ground: more and taller ones the
    bigger the city, each city laid out by its own seed."""
    generator = random.Random(name)
    sketch = Sketch(width, height)
    base = height - 8
    sketch.ellipse((4, base - 8, width - 4, height), fill=_mix(p.BASIL_DEEP, p.INK, 0.2))
    walls = (p.CREAM, p.BUTTER, p.CREAM_SHADE, p.STONE, p.WHITE)
    roofs = (p.TOMATO, p.TOMATO_DEEP, p.WOOD, p.DENIM_DEEP)
    kind = name.split("_")[0]
    if kind == "VILLAGE":
        plan = [(12, 22, 20, False), (38, 20, 24, False), (64, 18, 20, False)]
        church = (49, 46)
    elif kind == "TOWN":
        plan = [(8, 20, 24, False), (30, 18, 30, False), (50, 22, 26, False), (76, 18, 22, False)]
        church = (58, 58)
    elif kind == "SMALLCITY":
        plan = [(8, 18, 28, False), (28, 20, 44, True), (50, 22, 52, True), (74, 18, 36, False),
                (94, 16, 26, False)]
        church = None
    else:
        plan = [(8, 18, 34, True), (26, 20, 62, True), (48, 18, 86, True), (68, 22, 100, True),
                (92, 18, 70, True), (112, 20, 48, True), (130, 14, 30, False)]
        church = None
    for x0, w, h, flat in sorted(plan, key=lambda b: -b[2]):
        scale = width / {"VILLAGE": 96, "TOWN": 104, "SMALLCITY": 118, "BIGCITY": 150}[kind]
        _house(sketch, x0 * scale, base, w * scale, min(h, height - 20) * scale if kind != "BIGCITY" else h,
               generator.choice(walls), generator.choice(roofs), flat)
    if church:
        cx, tall = church
        sketch.rect((cx - 5, base - tall, cx + 5, base - 14), p.STONE)
        sketch.polygon([(cx - 7, base - tall + 1), (cx, base - tall - 14), (cx + 7, base - tall + 1)],
                       p.DENIM_DEEP)
        sketch.rect((cx - 2, base - tall + 4, cx + 2, base - tall + 10), p.INK)
    return sketch.picture()


def _house(sketch, x0, base, width, height, wall, roof, flat):
    top = base - height
    sketch.rect((x0 - 1, top - 1, x0 + width + 1, base), p.INK)
    sketch.rect((x0 + 0.5, top + 0.5, x0 + width - 0.5, base), wall)
    if flat:
        sketch.rect((x0 - 2, top - 4, x0 + width + 2, top + 1), roof)
    else:
        sketch.polygon([(x0 - 4, top + 2), (x0 + width / 2, top - width * 0.5),
                        (x0 + width + 4, top + 2)], p.INK)
        sketch.polygon([(x0 - 1.5, top + 0.5), (x0 + width / 2, top - width * 0.5 + 2.5),
                        (x0 + width + 1.5, top + 0.5)], roof)
    columns = max(1, int(width // 8))
    rows = max(1, int((height - 10) // 10))
    gap = width / columns
    for row in range(rows):
        for column in range(columns):
            wx = x0 + column * gap + gap / 2 - 2
            wy = top + 4 + row * 10
            if wy + 5 < base - 6:
                sketch.rect((wx, wy, wx + 4, wy + 5), p.MUSTARD_LIGHT)
    door = min(6, width / 3)
    sketch.rect((x0 + width / 2 - door / 2, base - 8, x0 + width / 2 + door / 2, base), p.WOOD_DEEP)


def _grey(picture):
    """The disabled look: the picture in pale stone greys."""
    alpha = picture.getchannel("A")
    grey = picture.convert("L").point(lambda v: 120 + v * 0.45)
    out = Image.merge("RGBA", (grey, grey, grey, alpha))
    return out


def _brighten(picture, share):
    r, g, b, a = picture.split()
    lift = [channel.point(lambda v: round(v + (255 - v) * share)) for channel in (r, g, b)]
    return Image.merge("RGBA", (*lift, a))


def _outline(picture, colour, width):
    alpha = picture.getchannel("A").point(lambda v: 255 if v > 60 else 0)
    grown = alpha.filter(ImageFilter.MaxFilter(2 * width + 1))
    ring = ImageChops.subtract(grown, alpha)
    layer = Image.new("RGBA", picture.size, colour + (0,))
    layer.putalpha(ring)
    out = picture.copy()
    out.alpha_composite(layer)
    return out


def city_button(out, name):
    kind = name.split("_")[0]
    width, height = CITY_SIZES[kind]
    picture = city_picture(name, width, height - PRESS_DROP)
    normal = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    normal.paste(picture, (0, 0))
    over = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    over.paste(_outline(_brighten(picture, 0.18), p.WHITE, 2), (0, 0))
    pressed = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    pressed.paste(picture, (0, PRESS_DROP))
    pressed = Image.merge("RGBA", [c.point(lambda v: round(v * 0.85)) if i < 3 else c
                                   for i, c in enumerate(pressed.split())])
    disabled = _grey(normal)
    save(stack_frames([normal, over, pressed, disabled]), out / "images",
         f"map_city_{name.lower()}.png")
    glow(out, name, normal)


def glow(out, name, frame):
    """A soft warm halo round the city's outline, clear over the city
    itself so that the city shows through as the halo pulses."""
    width, height = frame.size
    size = (width + 2 * GLOW_MARGIN, height + 2 * GLOW_MARGIN)
    alpha = Image.new("L", size, 0)
    alpha.paste(frame.getchannel("A").point(lambda v: 255 if v > 40 else 0),
                (GLOW_MARGIN, GLOW_MARGIN))
    halo = alpha.filter(ImageFilter.MaxFilter(9)).filter(ImageFilter.GaussianBlur(5))
    halo = ImageChops.subtract(halo, alpha)
    picture = Image.new("RGBA", size, GLOW_COLOUR + (0,))
    picture.putalpha(halo.point(lambda v: min(255, v * 2)))
    save(picture, out / "images", f"map_city_{name.lower()}_glow.png")


def marks(out):
    finished = Sketch(MARK, MARK)
    finished.ellipse((1, 1, MARK - 1, MARK - 1), fill=p.BASIL, outline=p.INK, width=2)
    finished.line([(8, 14.5), (12.5, 19), (20.5, 9.5)], p.WHITE, 3)
    save(finished.picture(), out / "images", "map_icon_finished.png")
    resume = Sketch(MARK, MARK)
    resume.ellipse((1, 1, MARK - 1, MARK - 1), fill=p.MUSTARD, outline=p.INK, width=2)
    resume.polygon([(11, 8), (21, 14), (11, 20)], p.INK)
    save(resume.picture(), out / "images", "map_icon_continue.png")
    star = Sketch(MASTERED, MASTERED)
    c, outer, inner = MASTERED / 2, MASTERED / 2 - 1, MASTERED / 4.6
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((c + r * math.cos(angle), c + 1 + r * math.sin(angle)))
    star.polygon(points, p.INK)
    shrunk = [(c + (x - c) * 0.78, c + 1 + (y - c - 1) * 0.78) for x, y in points]
    star.polygon(shrunk, p.MUSTARD_LIGHT)
    save(star.picture(), out / "images", "map_icon_mastered.png")


def strip(out, stem, height, fill, edge):
    """A strip's left end, one middle piece and right end, cut from one
    rounded band so that the pieces join without a seam."""
    width = 2 * STRIP_END + STRIP_MIDDLE
    band = Sketch(width, height)
    band.rounded((0, 0, width, height), min(STRIP_END, height / 2), fill=edge)
    band.rounded((2, 2, width - 2, height - 2), min(STRIP_END, height / 2) - 2, fill=fill)
    picture = band.picture()
    save(picture.crop((0, 0, STRIP_END, height)), out / "images", f"popup_{stem}_left.png")
    save(picture.crop((STRIP_END, 0, STRIP_END + STRIP_MIDDLE, height)), out / "images",
         f"popup_{stem}_middle.png")
    save(picture.crop((STRIP_END + STRIP_MIDDLE, 0, width, height)), out / "images",
         f"popup_{stem}_right.png")


def make(out):
    background(out)
    for index, (stem, suffix, colour, far) in enumerate(HILLS):
        hill(out, stem, suffix, colour, far, index)
    overlay(out)
    for name, _, _ in cities():
        city_button(out, name)
    marks(out)
    strip(out, "header", HEADER_HEIGHT, p.TOMATO, p.TOMATO_DEEP)
    strip(out, "earnings", EARNINGS_HEIGHT, p.BUTTER, p.BUTTER_SHADE)
