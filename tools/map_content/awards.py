"""The pictures of the career's awards, one per city: the skill the city
raises, the level it reaches out of the skill's top level and the city's
name on a ribbon; and the high-score banners, one per scenario and one per
city, each carrying its restaurant's name, since a list entry has no label
for it."""

import math

from PIL import ImageFont

from content import palette as p
from content.sketch import LOGO_FONT, Sketch, save
from map_content import cities, scenarios, skill_levels

AWARD = (220, 112)
ICON_CENTRE = (60, 50)
PIP = 9
BANNER = (460, 96)
BANNER_NAME = 150        # width of the name's column on the banner's left
BANNER_ROWS = (20, 48, 76)
MEDALS = ((p.MUSTARD, p.MUSTARD_DEEP), (p.STONE, p.STONE_DEEP), (p.WOOD, p.WOOD_DEEP))
NAME_SIZE = 18
NAME_MARGIN = 12


def tray(sketch, cx, cy):
    sketch.rounded((cx - 38, cy + 8, cx + 38, cy + 20), 6, fill=p.WOOD, outline=p.INK, width=2)
    for dx, colour in ((-22, p.TOMATO), (0, p.WHITE), (22, p.DENIM)):
        sketch.rounded((cx + dx - 9, cy - 14, cx + dx + 9, cy + 8), 4, fill=colour,
                       outline=p.INK, width=2)
        sketch.rect((cx + dx - 6, cy - 11, cx + dx + 6, cy - 7), p.WOOD_DEEP)


def treat(sketch, cx, cy):
    points = []
    for step in range(40):
        t = step / 40 * 2 * math.pi
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        points.append((cx + x * 2, cy + y * 2))
    sketch.polygon([(x + 1.5, y + 2) for x, y in points], p.INK)
    sketch.polygon(points, p.TOMATO)
    sketch.ellipse((cx - 18, cy - 14, cx - 8, cy - 6), fill=p.TOMATO_LIGHT)


def prices(sketch, cx, cy):
    for index, dy in enumerate((14, 4, -6)):
        sketch.ellipse((cx - 26 + index * 6, cy + dy - 8, cx + 18 + index * 6, cy + dy + 8),
                       fill=p.MUSTARD, outline=p.INK, width=2)
    sketch.ellipse((cx - 4, cy - 30, cx + 36, cy + 10), fill=p.MUSTARD_LIGHT, outline=p.INK,
                   width=2)
    sketch.text((cx + 16, cy - 10), "$", 22, p.MUSTARD_DEEP, p.MUSTARD_DEEP, 0)


def cleaner(sketch, cx, cy):
    sketch.line([(cx + 22, cy - 32), (cx - 4, cy + 6)], p.INK, 7)
    sketch.line([(cx + 22, cy - 32), (cx - 4, cy + 6)], p.WOOD, 4)
    sketch.polygon([(cx - 16, cy + 2), (cx + 4, cy + 12), (cx - 10, cy + 32), (cx - 34, cy + 20)],
                   p.INK)
    sketch.polygon([(cx - 14, cy + 5), (cx + 1, cy + 13), (cx - 10, cy + 28), (cx - 30, cy + 19)],
                   p.MUSTARD_LIGHT)
    for dx in (-18, -8, 2):
        sketch.ellipse((cx + dx + 18, cy - 20, cx + dx + 26, cy - 12), fill=p.SKY_LIGHT,
                       outline=p.INK, width=1)


SKILL_ICONS = {"TRAY": tray, "TREAT": treat, "PRICES": prices, "CLEANER": cleaner}


def award(out, name, display, skill, level, top):
    w, h = AWARD
    sketch = Sketch(w, h)
    sketch.rounded((3, 3, w, h), 16, fill=p.SHADOW)
    sketch.rounded((0, 0, w - 3, h - 3), 16, fill=p.BUTTER, outline=p.INK, width=2)
    sketch.ellipse((ICON_CENTRE[0] - 44, ICON_CENTRE[1] - 40, ICON_CENTRE[0] + 44,
                    ICON_CENTRE[1] + 40), fill=p.CREAM, outline=p.MUSTARD_DEEP, width=3)
    SKILL_ICONS[skill](sketch, *ICON_CENTRE)
    # The level reached, out of the skill's top level.
    for index in range(top):
        cx = 150 + (index - (top - 1) / 2) * 2.6 * PIP
        sketch.ellipse((cx - PIP, 36 - PIP, cx + PIP, 36 + PIP),
                       fill=p.BASIL if index < level else p.CREAM, outline=p.INK, width=2)
    sketch.rounded((104, 62, w - 12, 90), 8, fill=p.TOMATO, outline=p.INK, width=2)
    sketch.text((104 + (w - 116) / 2, 76), display, _fitting(display, w - 124, 15), p.CREAM,
                p.CREAM, 0)
    save(sketch.picture(), out / "images", f"award_skill_{name.lower()}.png")


def _fitting(text, width, size):
    while size > 8 and ImageFont.truetype(LOGO_FONT, size).getlength(text) > width:
        size -= 1
    return size


def _lines(text, width, size):
    """The name on one line, or on two split at the space nearest its middle."""
    font = ImageFont.truetype(LOGO_FONT, size)
    if font.getlength(text) <= width or " " not in text:
        return [text]
    spaces = [i for i, c in enumerate(text) if c == " "]
    split = min(spaces, key=lambda i: abs(i - len(text) / 2))
    return [text[:split], text[split + 1:]]


def banner(out, stem, display, colour):
    w, h = BANNER
    sketch = Sketch(w, h)
    sketch.rounded((0, 0, w, h - 2), 12, fill=p.CREAM, outline=p.INK, width=2)
    sketch.rounded((0, 0, BANNER_NAME, h - 2), 12, fill=colour, outline=p.INK, width=2)
    sketch.rect((BANNER_NAME - 14, 2, BANNER_NAME - 1, h - 4), colour)
    sketch.rect((BANNER_NAME - 1, 1, BANNER_NAME + 1, h - 3), p.INK)
    lines = _lines(display, BANNER_NAME - 2 * NAME_MARGIN, NAME_SIZE)
    size = min(_fitting(line, BANNER_NAME - 2 * NAME_MARGIN, NAME_SIZE) for line in lines)
    for index, line in enumerate(lines):
        y = h / 2 - 1 + (index - (len(lines) - 1) / 2) * (size + 4)
        sketch.text((BANNER_NAME / 2, y), line, size, p.CREAM, p.INK, 1)
    for row, (face, edge) in zip(BANNER_ROWS, MEDALS):
        sketch.ellipse((BANNER_NAME + 7, row - 6, BANNER_NAME + 19, row + 6), fill=face,
                       outline=edge, width=2)
        sketch.rect((BANNER_NAME + 26, row + 10, w - 10, row + 11), p.CREAM_SHADE)
    save(sketch.picture(), out / "images", f"highscore_panel_{stem}.png")


def make(out):
    tops = skill_levels()
    reached = {}
    for name, display, skill in cities():
        reached[skill] = reached.get(skill, 0) + 1
        award(out, name, display, skill, reached[skill], tops[skill])
        banner(out, f"career_{name.lower()}", display, p.TOMATO)
    for name, display, _ in scenarios():
        banner(out, f"scenario_{name.lower()}", display, p.BASIL_DEEP)
