"""The scenario map: a checked tablecloth with a mat under each photo
slot, each scenario's photo in colour (open) and in sepia (locked) with its
name on a caption band, all of one size with transparent round corners,
the glow that rings an open photo under the pointer, the lock, the page
buttons and the two page marks."""

import math
import random

from PIL import Image, ImageChops, ImageFilter

from content import palette as p, widgets
from content.sketch import Sketch, save
from map_content import photo_places, scenarios

SCREEN = (800, 600)
PHOTO = (300, 200)
CORNER = 18
CAPTION = 34
CHECK = 40
MAT_MARGIN = 10
GLOW_BAND = 14
LOCK = (64, 76)
PAGE_BUTTON = 44
PAGE_MARK = (44, 16)
SEPIA = ((112, 66, 20), (255, 240, 214))   # darkest and lightest tone


def _mix(a, b, share):
    return tuple(round(x + (y - x) * share) for x, y in zip(a, b))


def background(out):
    sketch = Sketch(*SCREEN, background=p.CREAM)
    check = _mix(p.TOMATO_LIGHT, p.CREAM, 0.55)
    for x in range(0, SCREEN[0], CHECK * 2):
        sketch.rect((x, 0, x + CHECK, SCREEN[1]), check + (110,))
    for y in range(0, SCREEN[1], CHECK * 2):
        sketch.rect((0, y, SCREEN[0], y + CHECK), check + (110,))
    for x, y in photo_places():
        box = (x - MAT_MARGIN, y - MAT_MARGIN, x + PHOTO[0] + MAT_MARGIN, y + PHOTO[1] + MAT_MARGIN)
        sketch.rounded((box[0] + 4, box[1] + 5, box[2] + 4, box[3] + 5), CORNER + 6, fill=p.SHADOW)
        sketch.rounded(box, CORNER + 6, fill=p.WOOD, outline=p.INK, width=2)
        sketch.rounded((box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4), CORNER + 3,
                       fill=p.WOOD_DEEP)
    save(sketch.picture().convert("RGB"), out / "images", "scenario_map_background.png")


# Each scene: sky and ground colours and a drawing of its restaurant's place.
def _sky(sketch, top, bottom, horizon):
    for band in range(20):
        share = band / 19
        sketch.rect((0, band * horizon / 20, PHOTO[0], (band + 1) * horizon / 20 + 1),
                    _mix(top, bottom, share))


def markethall(sketch):
    _sky(sketch, p.SKY, p.SKY_LIGHT, 110)
    sketch.rect((0, 110, PHOTO[0], PHOTO[1]), p.STONE)
    sketch.rect((30, 40, 270, 120), p.CREAM_SHADE)
    sketch.polygon([(20, 44), (150, 8), (280, 44)], p.TOMATO_DEEP)
    for i, colour in enumerate((p.TOMATO, p.BASIL, p.MUSTARD, p.DENIM)):
        x = 40 + i * 58
        sketch.rect((x, 80, x + 50, 130), p.WOOD)
        for s in range(5):
            sketch.rect((x + s * 10, 70, x + s * 10 + 10, 84), colour if s % 2 == 0 else p.WHITE)
        for f in range(4):
            sketch.ellipse((x + 4 + f * 11, 118, x + 12 + f * 11, 126), fill=(p.TOMATO, p.MUSTARD, p.BASIL_LIGHT, p.TOMATO_LIGHT)[f])


def harbour(sketch):
    _sky(sketch, p.SKY, p.SKY_LIGHT, 100)
    sketch.rect((0, 100, PHOTO[0], PHOTO[1]), p.DENIM)
    for y in range(108, 170, 14):
        sketch.line([(x, y + 3 * math.sin(x / 12)) for x in range(0, PHOTO[0] + 6, 6)],
                    _mix(p.DENIM, p.WHITE, 0.35), 2)
    sketch.rect((0, 140, 120, PHOTO[1]), p.WOOD)
    sketch.rect((20, 80, 100, 140), p.CREAM)
    sketch.polygon([(14, 82), (60, 56), (106, 82)], p.TOMATO)
    sketch.polygon([(170, 130), (260, 130), (248, 150), (182, 150)], p.TOMATO_DEEP)
    sketch.rect((212, 60, 216, 130), p.WOOD_DEEP)
    sketch.polygon([(218, 64), (218, 124), (256, 124)], p.WHITE)


def campus(sketch):
    _sky(sketch, p.SKY, p.SKY_LIGHT, 120)
    sketch.rect((0, 130, PHOTO[0], PHOTO[1]), p.BASIL)
    sketch.rect((50, 50, 250, 140), p.CREAM_SHADE)
    sketch.polygon([(40, 54), (150, 18), (260, 54)], p.STONE_DEEP)
    for i in range(6):
        x = 62 + i * 34
        sketch.rect((x, 62, x + 12, 140), p.WHITE)
    sketch.rect((130, 110, 170, 140), p.WOOD_DEEP)
    for x in (20, 280):
        sketch.rect((x - 3, 110, x + 3, 140), p.WOOD_DEEP)
        sketch.ellipse((x - 18, 76, x + 18, 116), fill=p.BASIL_DEEP)


def station(sketch):
    _sky(sketch, p.SKY, p.SKY_LIGHT, 90)
    sketch.rect((0, 90, PHOTO[0], PHOTO[1]), p.STONE)
    sketch.rect((0, 40, PHOTO[0], 60), p.DENIM_DEEP)
    for x in range(10, PHOTO[0], 60):
        sketch.rect((x, 60, x + 6, 120), p.DENIM_DEEP)
    sketch.rounded((30, 86, 270, 140), 14, fill=p.TOMATO)
    for x in range(46, 250, 40):
        sketch.rounded((x, 96, x + 28, 114), 4, fill=p.SKY_LIGHT)
    sketch.rect((0, 140, PHOTO[0], 148), p.INK_SOFT)
    sketch.ellipse((142, 10, 170, 38), fill=p.WHITE, outline=p.INK, width=2)
    sketch.line([(156, 24), (156, 15)], p.INK, 2)
    sketch.line([(156, 24), (163, 24)], p.INK, 2)


def beach(sketch):
    _sky(sketch, p.SKY, p.SKY_LIGHT, 80)
    sketch.ellipse((226, 14, 266, 54), fill=p.MUSTARD_LIGHT)
    sketch.rect((0, 80, PHOTO[0], 120), p.DENIM)
    sketch.rect((0, 116, PHOTO[0], PHOTO[1]), p.BUTTER)
    sketch.line([(x, 118 + 3 * math.sin(x / 14)) for x in range(0, PHOTO[0] + 6, 6)], p.WHITE, 3)
    sketch.rect((98, 70, 102, 150), p.WOOD_DEEP)
    sketch.pieslice((50, 48, 150, 108), 180, 360, p.TOMATO)
    sketch.pieslice((75, 48, 125, 108), 180, 360, p.WHITE)
    sketch.rect((170, 100, 270, 150), p.WOOD)
    sketch.polygon([(160, 104), (220, 70), (280, 104)], p.BASIL)


def museum(sketch):
    _sky(sketch, p.SKY, p.SKY_LIGHT, 120)
    sketch.rect((0, 140, PHOTO[0], PHOTO[1]), p.STONE_DEEP)
    sketch.polygon([(30, 56), (150, 12), (270, 56)], p.CREAM_SHADE)
    sketch.rect((40, 56, 260, 64), p.STONE)
    for i in range(5):
        x = 56 + i * 44
        sketch.rect((x, 64, x + 16, 132), p.WHITE)
    sketch.rect((30, 132, 270, 142), p.STONE)
    sketch.rect((140, 96, 160, 132), p.DENIM_DEEP)


def stadium(sketch):
    _sky(sketch, _mix(p.DENIM, p.SKY, 0.5), p.SKY_LIGHT, 70)
    sketch.ellipse((10, 50, 290, 190), fill=p.STONE)
    sketch.ellipse((30, 66, 270, 176), fill=p.TOMATO_DEEP)
    generator = random.Random(7)
    for _ in range(160):
        angle = generator.uniform(0, math.tau)
        r = generator.uniform(0.82, 0.98)
        x = 150 + 120 * r * math.cos(angle)
        y = 121 + 55 * r * math.sin(angle)
        sketch.ellipse((x - 2, y - 2, x + 2, y + 2),
                       fill=generator.choice((p.MUSTARD, p.WHITE, p.DENIM, p.BASIL_LIGHT)))
    sketch.ellipse((62, 86, 238, 156), fill=p.BASIL)
    sketch.line([(150, 86), (150, 156)], p.WHITE, 2)
    sketch.ellipse((136, 112, 164, 130), outline=p.WHITE, width=2)
    for x in (30, 270):
        sketch.rect((x - 2, 10, x + 2, 70), p.INK_SOFT)
        sketch.rect((x - 10, 6, x + 10, 16), p.BUTTER)


def airport(sketch):
    _sky(sketch, p.SKY, p.SKY_LIGHT, 140)
    sketch.rect((0, 140, PHOTO[0], PHOTO[1]), p.STONE_DEEP)
    sketch.rect((0, 150, PHOTO[0], 156), p.WHITE)
    sketch.rect((226, 60, 246, 140), p.STONE)
    sketch.rounded((212, 44, 260, 66), 8, fill=p.DENIM_DEEP)
    sketch.rect((10, 110, 180, 140), p.CREAM_SHADE)
    sketch.rect((16, 116, 174, 128), p.SKY_LIGHT)
    # A plane climbing away to the right.
    sketch.polygon([(60, 80), (170, 50), (178, 58), (70, 90)], p.WHITE)
    sketch.polygon([(110, 66), (140, 40), (150, 44), (130, 74)], p.WHITE)
    sketch.polygon([(62, 82), (56, 64), (66, 64), (74, 80)], p.TOMATO)


SCENES = {"MARKETHALL": markethall, "HARBOUR": harbour, "CAMPUS": campus, "STATION": station,
          "BEACH": beach, "MUSEUM": museum, "STADIUM": stadium, "AIRPORT": airport}


def _rounded_mask():
    sketch = Sketch(*PHOTO)
    sketch.rounded((0, 0, *PHOTO), CORNER, fill=p.WHITE)
    return sketch.picture().getchannel("A")


def _sepia(picture):
    grey = picture.convert("L")
    dark, light = SEPIA
    channels = [grey.point(lambda v, a=a, b=b: round(a + (b - a) * v / 255))
                for a, b in zip(dark, light)]
    return Image.merge("RGBA", (*channels, picture.getchannel("A")))


def photo(out, name, display, draw):
    sketch = Sketch(*PHOTO, background=p.WHITE)
    draw(sketch)
    sketch.rect((0, PHOTO[1] - CAPTION, PHOTO[0], PHOTO[1]), p.CREAM + (235,))
    sketch.rect((0, PHOTO[1] - CAPTION, PHOTO[0], PHOTO[1] - CAPTION + 2), p.INK)
    sketch.text((PHOTO[0] / 2, PHOTO[1] - CAPTION / 2), display, 18, p.INK, p.CREAM, 0)
    sketch.rounded((0, 0, *PHOTO), CORNER, outline=p.INK, width=3)
    colour = sketch.picture()
    colour.putalpha(ImageChops.multiply(colour.getchannel("A"), _rounded_mask()))
    save(colour, out / "images", f"scenario_{name.lower()}_color.png")
    save(_sepia(colour), out / "images", f"scenario_{name.lower()}.png")


def glow(out, name):
    """A warm band along the photo's inner edge, clear in the middle and
    outside the round corners, so that it lies on the photo alone."""
    mask = _rounded_mask()
    inner = Image.new("L", PHOTO, 0)
    inner.paste(mask.resize((PHOTO[0] - 2 * GLOW_BAND, PHOTO[1] - 2 * GLOW_BAND)),
                (GLOW_BAND, GLOW_BAND))
    band = ImageChops.subtract(mask, inner.filter(ImageFilter.GaussianBlur(GLOW_BAND / 2)))
    band = ImageChops.multiply(band, mask)
    picture = Image.new("RGBA", PHOTO, p.MUSTARD_LIGHT + (0,))
    picture.putalpha(band)
    save(picture, out / "images", f"scenario_{name.lower()}_glow.png")


def lock(out):
    w, h = LOCK
    sketch = Sketch(w, h)
    sketch.rounded((14, 4, w - 14, 44), 18, outline=p.INK, width=9)
    sketch.rounded((16, 6, w - 16, 42), 16, outline=p.STONE, width=5)
    sketch.rounded((4, 32, w - 4, h - 2), 10, fill=p.MUSTARD, outline=p.INK, width=3)
    sketch.rounded((8, 36, w - 8, 42), 3, fill=p.MUSTARD_LIGHT)
    sketch.ellipse((w / 2 - 6, 46, w / 2 + 6, 58), fill=p.INK)
    sketch.rect((w / 2 - 2.5, 54, w / 2 + 2.5, 66), p.INK)
    save(sketch.picture(), out / "images", "scenario_lock.png")


def _arrow(left):
    def draw(sketch, box, ink):
        x0, y0, x1, y1 = box
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 4
        tip, back = (cx - r, cx + r / 2) if left else (cx + r, cx - r / 2)
        sketch.polygon([(tip, cy), (back, cy - r), (back, cy + r)], ink)
    return draw


def page_controls(out):
    for stem, left in (("previous", True), ("next", False)):
        save(widgets.icon_button(PAGE_BUTTON, PAGE_BUTTON, widgets.YELLOW, _arrow(left)),
             out / "images", f"scenario_page_{stem}.png")
    w, h = PAGE_MARK
    for page in (1, 2):
        sketch = Sketch(w, h)
        for index in range(2):
            cx = w / 4 + index * w / 2
            current = index + 1 == page
            sketch.ellipse((cx - 6, h / 2 - 6, cx + 6, h / 2 + 6),
                           fill=p.TOMATO if current else p.CREAM, outline=p.INK, width=2)
        save(sketch.picture(), out / "images", f"scenario_page_mark_{page}.png")


def make(out):
    background(out)
    for name, display, _ in scenarios():
        photo(out, name, display, SCENES[name])
        glow(out, name)
    lock(out)
    page_controls(out)
