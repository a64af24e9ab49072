#!/usr/bin/env python3
"""Draws the restaurant's appliances into OUT/images: the oven with its
baking, ready and burned strips, glow, smoke and timer; the two soup stoves
and their messy looks; the blender and its two blending strips; the coffee
machine, the sandwich counter and the two jars with their working looks;
every product's button (four frames: normal, over, pressed, disabled), its
tray icon and the icon's glow; the soups' messy buttons and the treat
button.

Every appliance stands on its bottom centre, where the game anchors it,
along the kitchen's back wall; the product buttons, placed from there by
the appliance descriptions, keep above the worker's head when the worker
stands in front. Each product is drawn once, by one function, for its
button and its icon.

usage: make_appliance_images.py OUT
"""

import math
import sys
from pathlib import Path

from PIL import ImageOps

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p, widgets  # noqa: E402
from content.sketch import Sketch, save, stack_frames  # noqa: E402

OUTLINE = 1.5
GLOW = p.MUSTARD_LIGHT
GLASS = p.SKY_LIGHT + (200,)
ORANGE = (238, 132, 50)
ORANGE_DEEP = (190, 94, 30)
PINK = (244, 150, 164)
PINK_DEEP = (214, 96, 118)
SOOT = (64, 56, 52)
STEEL = p.STONE
STEEL_DEEP = p.STONE_DEEP

# Product drawings are laid out on a square of this many units.
PRODUCT_UNITS = 32
BUTTON = 36
ICON = 40
ICON_GLOW = 52
PRODUCT_ON_BUTTON = 26
PRODUCT_ON_ICON = 34

# Appliance pictures: (width, height), anchored on the bottom centre.
OVEN = (100, 132)
# The timer stands on the oven's panel, between its knobs, at (-26, -115)
# (oven_timer_offset_x, _y in properties/default.xml).
OVEN_TIMER = (52, 14)
STOVE = (104, 124)
SMALLSTOVE = (76, 124)
# The soup pots stand under the steam strips, whose top-left corners the
# stove places at (-35, -154) and (1, -154).
POT_CENTRES = (-18, 18)
POT_RIM = -116
COOKTOP = -94
# The steam rises from the pots' rims, this far below the strip's top.
STEAM_START = 36
STEAM = (34, 60)
STEAM_FRAMES = 4
BLENDER = (56, 124)
BLENDER_FRAMES = 4
COFFEEMACHINE = (100, 120)
JAR = (48, 120)
COUNTER = (136, 104)
# The food bags stand on the counter's top, 44 pixels above its anchor.
COUNTER_TOP = -44
SMOKE_PUFF = 30
OVEN_FRAMES = {"OVEN_WORKING": 2, "OVEN_READY": 2, "OVEN_BURNED": 4}
TREAT_BUTTON = (64, 36)
# The treat count stands centred on this point of the button.
TREAT_COUNT_CENTRE = (47, 16)


class Placed:
    """Draws on a sketch in coordinates about an origin, scaled; outlines
    keep their width in picture pixels."""

    def __init__(self, sketch, origin_x, origin_y, scale=1.0):
        self.sketch = sketch
        self.ox = origin_x
        self.oy = origin_y
        self.scale = scale

    def point(self, x, y):
        return (self.ox + x * self.scale, self.oy + y * self.scale)

    def box(self, box):
        x0, y0 = self.point(box[0], box[1])
        x1, y1 = self.point(box[2], box[3])
        return (x0, y0, x1, y1)

    def rounded(self, box, radius, fill=None, outline=p.INK, width=OUTLINE):
        self.sketch.rounded(self.box(box), radius * self.scale, fill=fill, outline=outline,
                            width=width if outline else 0)

    def ellipse(self, box, fill=None, outline=p.INK, width=OUTLINE):
        self.sketch.ellipse(self.box(box), fill=fill, outline=outline,
                            width=width if outline else 0)

    def polygon(self, points, fill, outline=p.INK, width=OUTLINE):
        placed = [self.point(x, y) for x, y in points]
        self.sketch.polygon(placed, fill)
        if outline:
            self.sketch.line(placed + placed[:2], outline, width)

    def line(self, points, colour, width):
        self.sketch.line([self.point(x, y) for x, y in points], colour, width)


def anchored(size):
    """A sketch of size and a drawing placed on its bottom centre."""
    width, height = size
    sketch = Sketch(width, height)
    return sketch, Placed(sketch, width / 2, height)


def mix(a, b, share):
    return tuple(round(x + (y - x) * share) for x, y in zip(a, b))


def arc_points(cx, cy, rx, ry, start, end, steps=24):
    """Points along an ellipse from start to end degrees (0 right, 90 down)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def steam_lines(art, xs, top, height, alpha=160):
    for x in xs:
        points = [(x + 1.5 * math.sin(t / 6 * 2 * math.pi), top + height - t * height / 6)
                  for t in range(7)]
        art.line(points, p.INK_SOFT + (alpha,), 1.2)


# The products, each drawn on the 32-unit square of a Placed drawing.

def soup_bowl(art, soup, soup_deep, garnish):
    art.polygon(arc_points(16, 17, 13, 11, 0, 180), p.CREAM)
    art.line(arc_points(16, 17, 11.5, 9, 20, 160, 12), p.TOMATO_LIGHT, 2)
    art.ellipse((3, 13, 29, 21), fill=soup, outline=p.INK)
    art.ellipse((7, 15, 25, 20), fill=None, outline=soup_deep, width=1)
    garnish(art)
    art.rounded((11, 27, 21, 30), 1.5, fill=p.CREAM)
    steam_lines(art, (11, 16, 21), 2, 9)


def tomato_soup(art):
    def basil(a):
        a.polygon([(14, 16), (19, 14.5), (21, 16.5), (16, 18)], p.BASIL, outline=p.BASIL_DEEP,
                  width=1)
    soup_bowl(art, p.TOMATO, p.TOMATO_DEEP, basil)


def pumpkin_soup(art):
    def seeds(a):
        a.line([(9, 17), (13, 16), (17, 17.5), (21, 16.5)], p.CREAM, 1.4)
        for x, y in ((12, 18.5), (18, 15), (22, 18)):
            a.ellipse((x - 1.2, y - 0.8, x + 1.2, y + 0.8), fill=p.BASIL_DEEP, outline=None)
    soup_bowl(art, ORANGE, ORANGE_DEEP, seeds)


def sandwich(art):
    art.rounded((4, 21, 28, 27), 3, fill=p.BUTTER_SHADE, outline=p.WOOD_DEEP)
    art.polygon([(3, 19), (8, 17), (13, 19.5), (18, 17), (23, 19.5), (29, 18), (28, 22), (4, 22)],
                p.BASIL_LIGHT, outline=p.BASIL_DEEP, width=1)
    art.rounded((5, 16, 27, 20), 1.5, fill=p.TOMATO, outline=p.TOMATO_DEEP, width=1)
    art.polygon([(7, 16), (26, 15), (22, 19)], p.MUSTARD_LIGHT, outline=None)
    art.rounded((4, 6, 28, 16.5), 5, fill=p.BUTTER, outline=p.WOOD_DEEP)
    for x in (11, 16, 21):
        art.ellipse((x - 0.8, 9.5, x + 0.8, 11), fill=p.WOOD, outline=None)


def salad(art):
    for cx, cy, colour in ((9, 13, p.BASIL), (16, 10, p.BASIL_LIGHT), (23, 13, p.BASIL),
                           (13, 14, p.BASIL_LIGHT), (20, 14, p.BASIL_LIGHT)):
        art.ellipse((cx - 5, cy - 4, cx + 5, cy + 4), fill=colour, outline=p.BASIL_DEEP, width=1)
    for cx, cy in ((12, 11), (21, 10.5)):
        art.ellipse((cx - 2.6, cy - 2.6, cx + 2.6, cy + 2.6), fill=p.TOMATO, outline=p.INK,
                    width=1)
    art.polygon(arc_points(16, 15, 14, 13, 0, 180), p.WHITE)
    art.line(arc_points(16, 15, 12, 10, 25, 155, 12), p.BASIL, 2)
    art.rounded((11, 27, 21, 30), 1.5, fill=p.WHITE)


def cup(art, body, drink, foam):
    art.ellipse((22, 14, 29, 22), fill=None, outline=p.INK, width=3)
    art.ellipse((22, 14, 29, 22), fill=None, outline=body, width=1.2)
    art.rounded((3, 26, 29, 30), 2, fill=p.WHITE)
    art.polygon([(7, 12), (25, 12), (23, 25), (20, 27), (12, 27), (9, 25)], body)
    art.ellipse((7, 9.5, 25, 14.5), fill=foam or drink, outline=p.INK)


def cappuccino(art):
    cup(art, p.TOMATO, p.WOOD, p.CREAM)
    for x, y in ((13, 11.5), (16, 12.5), (19, 11.3)):
        art.ellipse((x - 0.9, y - 0.7, x + 0.9, y + 0.7), fill=p.WOOD, outline=None)
    steam_lines(art, (13, 19), 0, 8)


def latte(art):
    art.polygon([(9, 5), (23, 5), (21.5, 29), (10.5, 29)], GLASS, outline=None)
    art.polygon([(10.2, 20), (21.8, 20), (21.5, 29), (10.5, 29)], p.WOOD, outline=None)
    art.polygon([(9.6, 12), (22.4, 12), (21.8, 20), (10.2, 20)], (212, 170, 128), outline=None)
    art.polygon([(9.2, 7), (22.8, 7), (22.4, 12), (9.6, 12)], p.CREAM, outline=None)
    art.polygon([(9, 5), (23, 5), (21.5, 29), (10.5, 29)], None)
    art.line([(18, 9), (26, 1)], p.INK, 3)
    art.line([(18, 9), (26, 1)], p.MUSTARD, 1.4)


def tea(art):
    art.line([(18, 11), (25, 17)], p.INK_SOFT, 1)
    cup(art, p.BASIL, p.WOOD_DEEP, None)
    art.rounded((23, 16, 29, 22), 1, fill=p.MUSTARD)
    steam_lines(art, (12, 17), 0, 8)


def cookie(art, cx, cy, r):
    art.ellipse((cx - r, cy - r, cx + r, cy + r), fill=p.MUSTARD, outline=p.WOOD_DEEP)
    for dx, dy in ((-0.4, -0.35), (0.3, -0.1), (-0.1, 0.4), (0.45, 0.4)):
        art.ellipse((cx + dx * r - 1.3, cy + dy * r - 1.3, cx + dx * r + 1.3, cy + dy * r + 1.3),
                    fill=p.WOOD_DEEP, outline=None)


def cookies(art):
    cookie(art, 12, 19, 9)
    cookie(art, 21, 13, 9)


def pie(art, cx=16, cy=18, scale=1.0):
    """A lattice pie in its dish, its cherry filling showing between the strips."""
    def box(x0, y0, x1, y1):
        return (cx + x0 * scale, cy + y0 * scale, cx + x1 * scale, cy + y1 * scale)
    art.ellipse(box(-15, -3, 15, 10), fill=p.WHITE)
    art.ellipse(box(-13, -8, 13, 5), fill=p.TOMATO_DEEP)
    for dx in (-7, 0, 7):
        art.line([(cx + (dx - 3) * scale, cy - 6 * scale), (cx + (dx + 3) * scale, cy + 3 * scale)],
                 p.MUSTARD, 2.2 * scale)
    art.line([(cx - 11 * scale, cy - 2 * scale), (cx + 11 * scale, cy - 2 * scale)], p.MUSTARD,
             2.2 * scale)
    art.ellipse(box(-13, -8, 13, 5), fill=None, outline=p.MUSTARD_DEEP, width=2.4 * scale)
    art.ellipse(box(-13, -8, 13, 5), fill=None, width=1)


def smoothie(art, drink, drink_deep, straw):
    art.polygon([(8, 8), (24, 8), (21, 29), (11, 29)], GLASS, outline=None)
    art.polygon([(8.6, 12), (23.4, 12), (21, 29), (11, 29)], drink, outline=None)
    art.line([(10, 17), (22, 17)], drink_deep, 1)
    art.polygon([(8, 8), (24, 8), (21, 29), (11, 29)], None)
    art.line([(17, 20), (25, 2)], p.INK, 3)
    art.line([(17, 20), (25, 2)], straw, 1.4)


def banana(art):
    smoothie(art, p.MUSTARD_LIGHT, p.MUSTARD_DEEP, p.TOMATO)
    # A banana resting across the rim, its tips dark.
    art.polygon(arc_points(12, 1, 10, 9, 25, 155, 12) + arc_points(12, 3, 9, 4, 155, 25, 12),
                p.MUSTARD)
    for x, y in ((3.5, 5.5), (20.5, 5.5)):
        art.ellipse((x - 1, y - 1, x + 1, y + 1), fill=p.WOOD_DEEP, outline=None)


def strawberry(art):
    smoothie(art, PINK, PINK_DEEP, p.BASIL)
    art.polygon([(3, 4), (11, 4), (10, 9), (7, 12), (4, 9)], p.TOMATO)
    for x, y in ((5.5, 6), (8.5, 6), (7, 9)):
        art.ellipse((x - 0.6, y - 0.6, x + 0.6, y + 0.6), fill=p.BUTTER, outline=None)
    art.polygon([(4, 3), (7, 1.5), (10, 3), (7, 4.5)], p.BASIL, outline=p.BASIL_DEEP, width=1)


PRODUCTS = {
    "SANDWICH": sandwich, "SALAD": salad, "CAPPU": cappuccino, "LATE": latte, "TEA": tea,
    "COOKIES": cookies, "PIE": pie, "BANANA": banana, "STRAWBERRY": strawberry,
    "TOMATO": tomato_soup, "PUMPKIN": pumpkin_soup,
}
SOUP_MESS = {"TOMATO": (p.TOMATO_DEEP, p.TOMATO), "PUMPKIN": (ORANGE_DEEP, ORANGE)}


def product_picture(draw, frame_size, drawing_size, top=0):
    sketch = Sketch(frame_size, frame_size)
    offset = (frame_size - drawing_size) / 2
    draw(Placed(sketch, offset, top + offset, drawing_size / PRODUCT_UNITS))
    return sketch.picture()


def greyed(picture):
    """The picture in the disabled widgets' stone, its shapes still readable."""
    grey = ImageOps.colorize(picture.convert("L"), black=p.INK_SOFT, white=p.STONE)
    grey.putalpha(picture.getchannel("A"))
    return grey


def spill(art, deep, soup):
    """Soup boiled over the bowl: a puddle and drips, burnt at the edges."""
    art.ellipse((0, 23, 32, 31), fill=soup, outline=deep, width=1.2)
    for x0, x1, bottom in ((5, 10, 27), (14, 19, 29), (23, 28, 26)):
        art.polygon([(x0, 15), (x1, 15), (x1 - 1, bottom), ((x0 + x1) / 2, bottom + 2),
                     (x0 + 1, bottom)], soup, outline=None)
    art.line([(3, 15), (29, 15)], SOOT, 2.4)


def product_button(draw, mess=None):
    """Four frames of a paper button carrying the product; the disabled one
    greys the product, but not the mess, which is what the player must see."""
    frames = []
    for state in range(4):
        frame = widgets.raised_plate(BUTTON, BUTTON, widgets.PAPER, state, BUTTON / 4)
        drop = widgets.LIP - 1 if state == widgets.PRESSED else 0
        face = BUTTON - widgets.LIP
        product = product_picture(draw, BUTTON, PRODUCT_ON_BUTTON, drop - widgets.LIP / 2)
        if state == widgets.DISABLED_STATE:
            product = greyed(product)
        frame.alpha_composite(product)
        if mess:
            stain = Sketch(BUTTON, BUTTON)
            offset = (BUTTON - PRODUCT_ON_BUTTON) / 2
            spill(Placed(stain, offset, drop + (face - PRODUCT_ON_BUTTON) / 2,
                         PRODUCT_ON_BUTTON / PRODUCT_UNITS), *mess)
            frame.alpha_composite(stain.picture())
        frames.append(frame)
    return stack_frames(frames)


def icon_glow():
    sketch = Sketch(ICON_GLOW, ICON_GLOW)
    centre = ICON_GLOW / 2
    for radius, alpha in ((26, 40), (23, 70), (20, 110)):
        sketch.ellipse((centre - radius, centre - radius, centre + radius, centre + radius),
                       fill=GLOW + (alpha,))
    sketch.ellipse((centre - 19, centre - 19, centre + 19, centre + 19), outline=p.WHITE,
                   width=2)
    return sketch.picture()


def products(out):
    glow = icon_glow()
    for name, draw in PRODUCTS.items():
        save(product_button(draw), out, name.lower() + ".png")
        save(product_picture(draw, ICON, PRODUCT_ON_ICON), out, f"icon_{name.lower()}.png")
        save(glow, out, f"icon_{name.lower()}_glow.png")
    for name, mess in SOUP_MESS.items():
        save(product_button(PRODUCTS[name], mess), out, f"{name.lower()}_mess.png")


def glow_ring(size, box, radius):
    sketch, art = anchored(size)
    x0, y0, x1, y1 = box
    art.rounded((x0 - 2, y0 - 2, x1 + 2, y1 + 1), radius + 2, outline=GLOW + (150,), width=6)
    art.rounded((x0, y0, x1, y1 - 1), radius, outline=p.WHITE, width=2)
    return sketch.picture()


# The oven: a tomato enamel cabinet, its timer on the cream panel on top
# and a glass door onto the baking tray.
OVEN_BODY = (-44, -124, 44, -6)
OVEN_WINDOW = (-30, -76, 30, -24)


def oven(window, soot=0.0):
    """window(art) paints the door's glass; soot darkens the enamel."""
    sketch, art = anchored(OVEN)
    for x in (-38, 30):
        art.rounded((x, -8, x + 8, 0), 2, fill=p.INK_SOFT)
    body = mix(p.TOMATO, SOOT, soot)
    art.rounded(OVEN_BODY, 8, fill=body)
    art.rounded((-40, -120, 40, -96), 5, fill=mix(p.CREAM, SOOT, soot))
    for x in (-32, 32):
        art.ellipse((x - 4, -112, x + 4, -104), fill=p.STONE, width=1)
        art.line([(x, -111), (x, -108)], p.INK, 1)
    art.rounded((-38, -90, 38, -12), 6, fill=mix(p.TOMATO_DEEP, SOOT, soot))
    art.rounded((-28, -88, 28, -83), 2.5, fill=p.STONE, width=1)
    art.rounded(OVEN_WINDOW, 5, fill=p.INK_SOFT)
    window(art)
    art.rounded(OVEN_WINDOW, 5, fill=None)
    art.rounded((-26, -72, -18, -60), 2, fill=p.WHITE + (90,), outline=None)
    return sketch.picture()


def tray(art, items):
    art.line([(-26, -34), (26, -34)], p.STONE_DEEP, 2)
    for x in (-17, 0, 17):
        items(art, x)


def dough(art, x):
    art.ellipse((x - 6, -42, x + 6, -35), fill=p.CREAM, outline=p.WOOD_DEEP, width=1)


def baked(art, x):
    art.ellipse((x - 7, -43, x + 7, -35), fill=p.MUSTARD, outline=p.WOOD_DEEP, width=1)
    art.ellipse((x - 2, -41, x, -39), fill=p.WOOD_DEEP, outline=None)


def burnt(art, x):
    art.ellipse((x - 7, -42, x + 7, -35), fill=SOOT, outline=p.INK, width=1)


def oven_strips(out):
    def idle(art):
        art.line([(-26, -34), (26, -34)], p.STONE_DEEP, 2)
    save(oven(idle), out, "oven.png")

    def heat(level):
        def window(art):
            art.rounded(OVEN_WINDOW, 5, fill=mix(p.MUSTARD_DEEP, p.TOMATO_LIGHT, level),
                        outline=None)
            art.rounded((-28, -70, 28, -50), 4, fill=p.MUSTARD_LIGHT + (110 + round(60 * level),),
                        outline=None)
            tray(art, dough)
        return window
    save(stack_frames([oven(heat(level)) for level in (0.0, 1.0)]), out, "oven_working.png")

    def ready(bright):
        def window(art):
            art.rounded(OVEN_WINDOW, 5, fill=p.MUSTARD_LIGHT if bright else p.MUSTARD,
                        outline=None)
            tray(art, baked)
            if bright:
                for x, y in ((-18, -60), (14, -66)):
                    art.polygon([(x, y - 5), (x + 1.5, y - 1.5), (x + 5, y), (x + 1.5, y + 1.5),
                                 (x, y + 5), (x - 1.5, y + 1.5), (x - 5, y), (x - 1.5, y - 1.5)],
                                p.WHITE, outline=None)
        return window
    save(stack_frames([oven(ready(bright)) for bright in (False, True)]), out, "oven_ready.png")

    def burned(frame):
        def window(art):
            art.rounded(OVEN_WINDOW, 5, fill=SOOT, outline=None)
            tray(art, burnt)
            for index in range(3):
                x = -20 + index * 20 + (frame % 2) * 3
                flicker = 4 + ((frame + index) % OVEN_FRAMES["OVEN_BURNED"]) * 2
                art.polygon([(x - 4, -36), (x, -36 - flicker * 1.8), (x + 4, -36)],
                            p.TOMATO_LIGHT, outline=None)
            wisp = -92 - frame * 3
            art.line([(-10, -90), (-13, wisp + 4), (-8, wisp - 2)], SOOT + (160,), 3)
            art.line([(12, -90), (15, wisp + 2), (10, wisp - 4)], SOOT + (140,), 3)
        return window
    save(stack_frames([oven(burned(frame), soot=0.35) for frame in
                       range(OVEN_FRAMES["OVEN_BURNED"])]), out, "oven_burned.png")
    save(glow_ring(OVEN, OVEN_BODY, 8), out, "oven_glow.png")


def oven_timer(out):
    width, height = OVEN_TIMER
    back = Sketch(width, height)
    back.rounded((0, 0, width, height), height / 2, fill=p.CREAM)
    back.rounded((3, 3, width - 3, height - 3), (height - 6) / 2, fill=p.INK_SOFT)
    back.rounded((0, 0, width, height), height / 2, outline=p.INK, width=OUTLINE)
    save(back.picture(), out, "oven_timer_back.png")
    front = Sketch(width, height)
    front.rounded((3, 3, width - 3, height - 3), (height - 6) / 2, fill=p.BASIL_LIGHT)
    front.rounded((5, 4, width - 5, 6), 1, fill=p.WHITE + (120,))
    save(front.picture(), out, "oven_timer_front.png")


def smoke(out):
    sketch = Sketch(SMOKE_PUFF, SMOKE_PUFF)
    for cx, cy, r in ((11, 17, 8), (19, 16, 9), (15, 10, 8)):
        sketch.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(110, 100, 96),
                       outline=p.INK + (120,), width=1)
    for cx, cy, r in ((11, 17, 6), (19, 16, 7), (15, 10, 6)):
        sketch.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(110, 100, 96))
    sketch.ellipse((10, 6, 15, 10), fill=(150, 140, 134))
    save(sketch.picture(), out, "smoke_puff.png")

    width, height = STEAM
    frames = []
    for frame in range(STEAM_FRAMES):
        sketch = Sketch(width, height)
        for index, x in enumerate((11, 23)):
            phase = frame / STEAM_FRAMES + index * 0.5
            points = []
            for step in range(11):
                t = step / 10
                points.append((x + 3.5 * math.sin((t * 1.5 + phase) * 2 * math.pi),
                               STEAM_START - t * (STEAM_START - 4)))
            for start in range(10):
                alpha = round(190 * math.sin(math.pi * (start + 0.5) / 10))
                sketch.line(points[start:start + 2], p.WHITE + (alpha,), 3)
        frames.append(sketch.picture())
    save(stack_frames(frames), out, "smoke_trails.png")


# The soup stoves: basil enamel with an oven door below, the pots on top.

def stove(size, pots, mess):
    sketch, art = anchored(size)
    half = size[0] / 2 - 2
    art.rounded((-half, COOKTOP - 6, half, -2), 6, fill=p.BASIL)
    art.rounded((-half - 1, COOKTOP - 6, half + 1, COOKTOP + 2), 3, fill=p.STONE)
    art.rounded((-half + 8, -40, half - 8, -8), 4, fill=p.BASIL_DEEP)
    art.rounded((-half + 14, -36, half - 14, -33), 1.5, fill=p.STONE, width=1)
    for x in range(round(-half + 12), round(half - 6), 14):
        art.ellipse((x - 3, -50, x + 3, -44), fill=p.CREAM, width=1)
    for cx, soup in pots:
        art.rounded((cx - 16, POT_RIM, cx + 16, COOKTOP - 4), 4, fill=p.STONE_DEEP)
        art.rounded((cx - 18, POT_RIM - 3, cx + 18, POT_RIM + 3), 2, fill=p.STONE)
        art.ellipse((cx - 15, POT_RIM - 2, cx + 15, POT_RIM + 2), fill=soup, outline=None)
        for side in (-1, 1):
            art.rounded((cx + side * 18 - 3, POT_RIM + 4, cx + side * 18 + 3, POT_RIM + 8), 1.5,
                        fill=p.INK_SOFT, width=1)
        if mess:
            deep = SOUP_MESS["TOMATO"][0] if soup == p.TOMATO else ORANGE_DEEP
            art.ellipse((cx - 17, COOKTOP - 6, cx + 17, COOKTOP + 4), fill=soup, outline=deep,
                        width=1)
            for x0, bottom in ((cx - 13, COOKTOP - 4), (cx - 2, COOKTOP), (cx + 8, COOKTOP - 6)):
                art.polygon([(x0, POT_RIM), (x0 + 6, POT_RIM), (x0 + 5, bottom),
                             (x0 + 3, bottom + 2), (x0 + 1, bottom)], soup, outline=None)
            art.line([(cx - 16, POT_RIM + 2), (cx + 16, POT_RIM + 2)], SOOT, 2.5)
            for x0, length in ((cx - 12, 18), (cx + 6, 28)):
                art.polygon([(x0, COOKTOP + 2), (x0 + 5, COOKTOP + 2), (x0 + 4, COOKTOP + length),
                             (x0 + 2.5, COOKTOP + length + 2), (x0 + 1, COOKTOP + length)],
                            soup, outline=deep, width=1)
    if len(pots) == 1:
        # The small stove keeps its salt and its ladle beside the one pot.
        art.rounded((8, COOKTOP - 18, 18, COOKTOP - 4), 3, fill=p.WHITE)
        art.ellipse((10, COOKTOP - 22, 16, COOKTOP - 16), fill=p.STONE, width=1)
        art.line([(28, COOKTOP - 28), (26, COOKTOP - 8)], p.INK, 3)
        art.line([(28, COOKTOP - 28), (26, COOKTOP - 8)], p.WOOD, 1.5)
        art.ellipse((21, COOKTOP - 10, 31, COOKTOP - 3), fill=p.STONE)
    return sketch.picture()


def stoves(out):
    both = ((POT_CENTRES[0], p.TOMATO), (POT_CENTRES[1], ORANGE))
    tomato_only = ((POT_CENTRES[0], p.TOMATO),)
    for name, size, pots in (("stove", STOVE, both), ("smallstove", SMALLSTOVE, tomato_only)):
        save(stove(size, pots, False), out, name + ".png")
        save(stove(size, pots, True), out, name + "_messy.png")


# The blender: a glass jug on a tomato base, a swirl while it blends.
BLENDER_BODY = (-24, -122, 24, -2)


def blender(drink=None, frame=0):
    sketch, art = anchored(BLENDER)
    shake = (frame % 2) * 1.2 - 0.6 if drink else 0
    art.rounded((-24, -36, 24, -2), 6, fill=p.TOMATO)
    art.rounded((-18, -26, 18, -14), 3, fill=p.TOMATO_DEEP, width=1)
    art.ellipse((-4, -24, 4, -16), fill=p.CREAM if drink else p.STONE, width=1)
    jug = [(-20 + shake, -112), (20 + shake, -112), (14 + shake, -38), (-14 + shake, -38)]
    art.polygon(jug, GLASS, outline=None)
    if drink:
        colour, deep = drink
        level = -84 + (frame % 2) * 2
        art.polygon([(-17.8 + shake, level), (17.8 + shake, level), (14 + shake, -38),
                     (-14 + shake, -38)], colour, outline=None)
        turn = frame / BLENDER_FRAMES * 2 * math.pi
        for index in range(3):
            angle = turn + index * 2 * math.pi / 3
            x = 9 * math.cos(angle) + shake
            art.line([(x * 0.2, -44), (x, -60), (x * 0.6, level + 6)], deep, 2)
        art.line([(-18 + shake, level), (18 + shake, level)], deep, 1.5)
    art.line([(0, -40), (-6, -44), (0, -46), (6, -44), (0, -40)], p.STONE_DEEP, 1.5)
    art.polygon(jug, None)
    art.line([(20 + shake, -100), (27 + shake, -96), (25 + shake, -60), (16 + shake, -56)],
             p.INK, 4)
    art.line([(20 + shake, -100), (27 + shake, -96), (25 + shake, -60), (16 + shake, -56)],
             p.STONE, 2)
    art.rounded((-22 + shake, -120, 22 + shake, -110), 3, fill=p.INK_SOFT)
    art.rounded((-6 + shake, -124, 6 + shake, -119), 2, fill=p.INK_SOFT, width=1)
    art.rounded((-14 + shake, -104, -10 + shake, -62), 2, fill=p.WHITE + (110,), outline=None)
    return sketch.picture()


def blenders(out):
    save(blender(), out, "blender.png")
    for name, drink in (("blender1_working", (p.BUTTER, p.MUSTARD_DEEP)),
                        ("blender2_working", (PINK, PINK_DEEP))):
        save(stack_frames([blender(drink, frame) for frame in range(BLENDER_FRAMES)]), out,
             name + ".png")
    save(glow_ring(BLENDER, BLENDER_BODY, 8), out, "blender_glow.png")


# The coffee machine: steel with a mustard dome; working, it pours a cup.

def coffee_machine(working):
    sketch, art = anchored(COFFEEMACHINE)
    art.rounded((-48, -12, 48, -2), 3, fill=STEEL_DEEP)
    art.rounded((-44, -80, 44, -10), 8, fill=STEEL)
    art.rounded((-48, -94, 48, -76), 6, fill=p.MUSTARD)
    art.ellipse((-22, -104, 22, -86), fill=p.MUSTARD_LIGHT)
    art.rounded((-48, -94, 48, -76), 6, fill=None)
    art.rounded((-4, -110, 4, -102), 2, fill=p.INK_SOFT, width=1)
    for x in (-18, 18):
        art.rounded((x - 10, -72, x + 10, -62), 3, fill=p.INK_SOFT)
        art.rounded((x - 3, -62, x + 3, -56), 1, fill=p.INK_SOFT, width=1)
    art.ellipse((-4, -54, 4, -46), fill=p.TOMATO, width=1)
    art.line([(36, -70), (40, -44)], p.INK, 4)
    art.line([(36, -70), (40, -44)], p.STONE_DEEP, 2)
    art.rounded((-40, -18, 40, -12), 2, fill=p.STONE_DEEP, width=1)
    if working:
        art.line([(18, -56), (18, -30)], p.WOOD_DEEP, 2.5)
        art.rounded((10, -32, 26, -18), 3, fill=p.WHITE)
        art.ellipse((11, -34, 25, -30), fill=p.WOOD, width=1)
        for x, top in ((38, -52), (42, -62)):
            art.ellipse((x - 4, top - 4, x + 4, top + 4), fill=p.WHITE + (200,), width=1)
    return sketch.picture()


# The jars stand on small wooden stools, cookies in a tomato-lidded jar and
# pie under a basil-knobbed dome; working, the lid is lifted.

def jar(contents, lid, open_lid):
    sketch, art = anchored(JAR)
    art.rounded((-20, -40, 20, -2), 3, fill=p.WOOD)
    art.rounded((-16, -34, 16, -8), 2, fill=None, outline=p.WOOD_DEEP, width=1)
    art.rounded((-22, -44, 22, -38), 2, fill=p.WOOD_DEEP)
    art.rounded((-19, -92, 19, -44), 9, fill=GLASS, outline=None)
    contents(art)
    art.rounded((-19, -92, 19, -44), 9, fill=None)
    art.rounded((-14, -88, -10, -52), 2, fill=p.WHITE + (120,), outline=None)
    lift = -10 if open_lid else 0
    tilt = 5 if open_lid else 0
    art.polygon([(-21, -92 + lift + tilt), (21, -92 + lift - tilt), (21, -99 + lift - tilt),
                 (-21, -99 + lift + tilt)], lid)
    art.rounded((-5, -106 + lift, 5, -98 + lift), 3, fill=lid)
    return sketch.picture()


def cookie_contents(art):
    for cx, cy in ((-9, -52), (8, -54), (-1, -64), (10, -72), (-10, -74)):
        cookie(art, cx, cy, 7)


def pie_contents(art):
    for y in (-54, -76):
        pie(art, 0, y, 0.95)


# The sandwich counter: a wooden worktop whose top carries the food bags,
# with its board, bread and greens at the back.

def counter(working):
    sketch, art = anchored(COUNTER)
    art.rounded((-62, COUNTER_TOP, 62, -2), 4, fill=p.WOOD)
    for x in (-20, 20):
        art.line([(x, COUNTER_TOP + 10), (x, -6)], p.WOOD_DEEP, 1.5)
    for x in (-42, 0, 42):
        art.rounded((x - 6, COUNTER_TOP + 14, x + 6, COUNTER_TOP + 18), 2, fill=p.STONE, width=1)
    art.rounded((-66, COUNTER_TOP - 8, 66, COUNTER_TOP + 2), 3, fill=p.CREAM)
    art.rounded((-60, COUNTER_TOP - 60, 60, COUNTER_TOP - 8), 4, fill=p.STONE,
                outline=p.STONE_DEEP)
    for x in range(-48, 60, 24):
        art.line([(x, COUNTER_TOP - 58), (x, COUNTER_TOP - 10)], p.STONE_DEEP, 1)
    art.rounded((-40, COUNTER_TOP - 16, 4, COUNTER_TOP - 9), 2, fill=p.WOOD_DEEP)
    art.rounded((-56, COUNTER_TOP - 24, -44, COUNTER_TOP - 8), 3, fill=p.BUTTER)
    art.ellipse((40, COUNTER_TOP - 24, 58, COUNTER_TOP - 9), fill=p.BASIL_LIGHT)
    art.ellipse((12, COUNTER_TOP - 20, 24, COUNTER_TOP - 9), fill=p.TOMATO)
    if working:
        art.rounded((-32, COUNTER_TOP - 24, -10, COUNTER_TOP - 16), 3, fill=p.BUTTER)
        art.line([(-30, COUNTER_TOP - 25), (-12, COUNTER_TOP - 25)], p.BASIL, 2)
        art.polygon([(2, COUNTER_TOP - 44), (8, COUNTER_TOP - 46), (-2, COUNTER_TOP - 22),
                     (-5, COUNTER_TOP - 24)], p.STONE)
        art.rounded((4, COUNTER_TOP - 54, 12, COUNTER_TOP - 44), 2, fill=p.WOOD_DEEP)
    return sketch.picture()


def manual_appliances(out):
    for name, draw in (("coffeemachine", coffee_machine), ("counter", counter)):
        save(draw(False), out, name + ".png")
        save(draw(True), out, name + "_working.png")
    for name, contents, lid in (("cookyjar", cookie_contents, p.TOMATO),
                                ("piesjar", pie_contents, p.BASIL)):
        save(jar(contents, lid, False), out, name + ".png")
        save(jar(contents, lid, True), out, name + "_working.png")


def treat_button(out):
    width, height = TREAT_BUTTON
    cx, cy = TREAT_COUNT_CENTRE
    frames = []
    for state in range(4):
        frame = widgets.raised_plate(width, height, widgets.PAPER, state, height / 3)
        drop = widgets.LIP - 1 if state == widgets.PRESSED else 0
        art = Sketch(width, height)
        heart = [(18 + 10 * math.sin(t) ** 3 * 1.0,
                  cy + drop - (8 * math.cos(t) - 3 * math.cos(2 * t) - math.cos(3 * t)) * 0.9)
                 for t in (i * 2 * math.pi / 48 for i in range(48))]
        disabled = state == widgets.DISABLED_STATE
        art.polygon(heart, p.STONE_DEEP if disabled else p.TOMATO)
        art.line(heart + heart[:2], p.INK, OUTLINE)
        art.ellipse((13, cy + drop - 6, 17, cy + drop - 2), fill=p.CREAM)
        art.ellipse((cx - 11, cy + drop - 11, cx + 11, cy + drop + 11),
                    fill=p.STONE_DEEP if disabled else p.INK_SOFT, outline=p.INK, width=OUTLINE)
        frame.alpha_composite(art.picture())
        frames.append(frame)
    save(stack_frames(frames), out, "treat_button.png")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    oven_strips(images)
    oven_timer(images)
    smoke(images)
    stoves(images)
    blenders(images)
    manual_appliances(images)
    products(images)
    treat_button(images)


if __name__ == "__main__":
    main()
