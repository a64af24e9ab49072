"""Each restaurant's own look: the pattern and colours of its walls and
floors, its trim, what hangs on its back wall between the appliances, and
the counter bar and queue floor its customers order at. The painters here
fill a box with a pattern; draw.py decides where the boxes lie.
"""

from dataclasses import dataclass

from content import palette as p
from content import scenery
from content.sketch import OVERSAMPLING, Sketch

OUTLINE = 2


@dataclass(frozen=True)
class Pattern:
    """A painter's name and its colours, first the ground."""
    kind: str
    colours: tuple
    size: int = 28


@dataclass(frozen=True)
class Look:
    wall: Pattern
    kitchen_floor: Pattern
    hall_floor: Pattern
    trim: tuple
    # What hangs on the back wall, in turn, wherever it has room; an
    # awning of these two colours covers the wall instead when given.
    fittings: tuple = ("window",)
    awning: tuple = ()
    # Pennants or lamps along the top of the wall.
    garland: str = ""
    bar: tuple = (p.WOOD, p.MUSTARD_DEEP)
    queue_floor: Pattern = Pattern("checker", (p.STONE, p.STONE_DEEP))
    mats: tuple = (p.TOMATO_LIGHT, p.TOMATO_DEEP)
    runner: tuple = (p.TOMATO, p.TOMATO_LIGHT, p.TOMATO_DEEP)


# The wall and floor painters: each fills box of the sketch.

def checker(sketch, box, pattern):
    x0, y0, x1, y1 = box
    size = pattern.size
    for row, y in enumerate(range(y0, y1, size)):
        for column, x in enumerate(range(x0, x1, size)):
            sketch.rect((x, y, min(x + size, x1), min(y + size, y1)),
                        pattern.colours[(row + column) % 2])


def stripes(sketch, box, pattern):
    x0, y0, x1, y1 = box
    sketch.rect(box, pattern.colours[0])
    for x in range(x0, x1, 2 * pattern.size):
        sketch.rect((x, y0, min(x + pattern.size, x1), y1), pattern.colours[1])


def bands(sketch, box, pattern):
    """Stripes lying down, as a ship's planking or a beach hut's boards."""
    x0, y0, x1, y1 = box
    sketch.rect(box, pattern.colours[0])
    for y in range(y0, y1, 2 * pattern.size):
        sketch.rect((x0, y, x1, min(y + pattern.size, y1)), pattern.colours[1])


def planks(sketch, box, pattern):
    ground, seam = pattern.colours[:2]
    x0, y0, x1, y1 = box
    length = pattern.size * 8
    sketch.rect(box, ground)
    for row, y in enumerate(range(y0, y1, pattern.size)):
        sketch.rect((x0, y, x1, y + 2), seam)
        for x in range(x0 + (row % 3) * length // 3, x1, length):
            sketch.rect((x, y, x + 2, y + pattern.size), seam)


def bricks(sketch, box, pattern):
    ground, mortar = pattern.colours[:2]
    x0, y0, x1, y1 = box
    height = pattern.size // 2
    sketch.rect(box, mortar)
    for row, y in enumerate(range(y0, y1, height)):
        offset = (row % 2) * pattern.size // 2
        for x in range(x0 - offset, x1, pattern.size):
            sketch.rect((max(x + 2, x0), y + 2, min(x + pattern.size, x1), min(y + height, y1)),
                        ground)


def dots(sketch, box, pattern):
    """Polka dots in a lattice, every other row shifted by half a step."""
    ground, dot = pattern.colours[:2]
    x0, y0, x1, y1 = box
    step = pattern.size
    radius = step / 6
    sketch.rect(box, ground)
    for row, y in enumerate(range(y0 + step // 2, y1, step)):
        for x in range(x0 + (row % 2) * step // 2, x1, step):
            sketch.ellipse((x - radius, y - radius, x + radius, y + radius), fill=dot)


def harlequin(sketch, box, pattern):
    """Diamonds of the second colour on the first, tip to tip, so that the
    ground between them shows as diamonds too."""
    ground, diamond = pattern.colours[:2]
    x0, y0, x1, y1 = box
    half = pattern.size / 2
    sketch.rect(box, ground)
    for y in range(y0, y1 + pattern.size, pattern.size):
        for x in range(x0, x1 + pattern.size, pattern.size):
            sketch.polygon([(x, y - half), (x + half, y), (x, y + half), (x - half, y)], diamond)


def cabochons(sketch, box, pattern):
    """Large tiles with a small dark square set where four of them meet."""
    ground, grout, inset = pattern.colours[:3]
    x0, y0, x1, y1 = box
    size = pattern.size
    sketch.rect(box, ground)
    for y in range(y0, y1, size):
        sketch.rect((x0, y, x1, y + 1), grout)
    for x in range(x0, x1, size):
        sketch.rect((x, y0, x + 1, y1), grout)
    corner = size / 6
    for y in range(y0 + size, y1, size):
        for x in range(x0 + size, x1, size):
            sketch.polygon([(x, y - corner), (x + corner, y), (x, y + corner), (x - corner, y)],
                           inset)


def basketweave(sketch, box, pattern):
    """Parquet: squares of three staves, turned a quarter from square to
    square."""
    ground, seam = pattern.colours[:2]
    x0, y0, x1, y1 = box
    size = pattern.size
    staff = size / 3
    sketch.rect(box, ground)
    for row, y in enumerate(range(y0, y1, size)):
        for column, x in enumerate(range(x0, x1, size)):
            for step in range(3):
                if (row + column) % 2:
                    sketch.rect((x, y + step * staff, x + size, y + step * staff + 1), seam)
                else:
                    sketch.rect((x + step * staff, y, x + step * staff + 1, y + size), seam)
            sketch.rect((x, y, x + size, y + 1), seam)
            sketch.rect((x, y, x + 1, y + size), seam)


def sand(sketch, box, pattern):
    """Sand: a ground strewn with grains and shells at fixed places."""
    ground, grain, shell = pattern.colours[:3]
    x0, y0, x1, y1 = box
    sketch.rect(box, ground)
    step = pattern.size
    for row, y in enumerate(range(y0, y1, step)):
        for column, x in enumerate(range(x0, x1, step)):
            # A fixed scatter: the grain's place within its cell follows
            # the cell's row and column.
            gx = x + (column * 17 + row * 29) % step
            gy = y + (column * 11 + row * 7) % step
            sketch.ellipse((gx, gy, gx + 3, gy + 2), fill=grain)
            if (row * 5 + column * 3) % 11 == 0:
                sketch.ellipse((gx + 6, gy + 4, gx + 14, gy + 10), fill=shell,
                               outline=p.INK_SOFT, width=1)


def wainscot(sketch, box, pattern):
    """A plain upper wall over panelled wood, with a rail between."""
    ground, panel, rail = pattern.colours[:3]
    x0, y0, x1, y1 = box
    split = y0 + (y1 - y0) * 5 // 9
    sketch.rect(box, ground)
    sketch.rect((x0, split, x1, y1), panel)
    for x in range(x0 + 8, x1 - 8, pattern.size):
        sketch.rounded((x, split + 8, x + pattern.size - 12, y1 - 6), 3, outline=rail, width=1.5)
    sketch.rect((x0, split - 3, x1, split + 3), rail)


PAINTERS = {"checker": checker, "stripes": stripes, "bands": bands, "planks": planks,
            "bricks": bricks, "dots": dots, "harlequin": harlequin, "cabochons": cabochons,
            "basketweave": basketweave, "sand": sand, "wainscot": wainscot}


def paint(sketch, box, pattern):
    """Fills box with the pattern, nothing drawn past its sides."""
    x0, y0, x1, y1 = (round(v) for v in box)
    if x1 <= x0 or y1 <= y0:
        return
    patch = Sketch(x1 - x0, y1 - y0)
    PAINTERS[pattern.kind](patch, (0, 0, x1 - x0, y1 - y0), pattern)
    sketch.image.alpha_composite(patch.image, (x0 * OVERSAMPLING, y0 * OVERSAMPLING))


# What hangs on the back wall: each fitting's width and a painter that
# draws it centred on x, the wall's top at 0.
WINDOW_TOP = 30
WINDOW_BOTTOM = 84


def arched_window(sketch, x):
    scenery.window(sketch, (x - 22, WINDOW_TOP, x + 22, WINDOW_BOTTOM))


def square_window(sketch, x):
    """A wide window of four panes with a sill."""
    box = (x - 34, WINDOW_TOP, x + 34, WINDOW_BOTTOM)
    x0, y0, x1, y1 = box
    sketch.rect((x0 - 6, y0 - 6, x1 + 6, y1 + 6), p.WHITE)
    sketch.rect(box, p.SKY)
    sketch.ellipse((x0 + 8, y0 + 10, x0 + 34, y0 + 24), fill=p.SKY_LIGHT)
    sketch.ellipse((x0 + 34, y0 + 30, x1 - 4, y0 + 42), fill=p.SKY_LIGHT)
    sketch.rect((x - 2, y0, x + 2, y1), p.WHITE)
    sketch.rect((x0, (y0 + y1) / 2 - 2, x1, (y0 + y1) / 2 + 2), p.WHITE)
    sketch.rounded((x0 - 6, y0 - 6, x1 + 6, y1 + 6), 2, outline=p.INK, width=OUTLINE)
    sketch.rounded((x0 - 10, y1 + 4, x1 + 10, y1 + 12), 3, fill=p.CREAM_SHADE, outline=p.INK,
                   width=OUTLINE)


def porthole(sketch, x):
    """A round brass-rimmed window onto the sea."""
    cy = (WINDOW_TOP + WINDOW_BOTTOM) / 2
    sketch.ellipse((x - 28, cy - 28, x + 28, cy + 28), fill=p.MUSTARD, outline=p.INK,
                   width=OUTLINE)
    sketch.ellipse((x - 20, cy - 20, x + 20, cy + 20), fill=p.SKY, outline=p.MUSTARD_DEEP,
                   width=OUTLINE)
    sketch.pieslice((x - 20, cy - 20, x + 20, cy + 20), 0, 180, p.DENIM)
    sketch.ellipse((x - 20, cy - 20, x + 20, cy + 20), outline=p.MUSTARD_DEEP, width=OUTLINE)
    for dx, dy in ((-24, 0), (24, 0), (0, -24), (0, 24)):
        sketch.ellipse((x + dx - 2, cy + dy - 2, x + dx + 2, cy + dy + 2), fill=p.MUSTARD_DEEP)


def shelf(sketch, x):
    """A shelf of jars and a pot."""
    y = 78
    for dx, height, colour in ((-22, 26, p.TOMATO), (-4, 34, p.BASIL), (14, 22, p.MUSTARD)):
        sketch.rounded((x + dx - 8, y - height, x + dx + 8, y), 4, fill=p.SKY_LIGHT,
                       outline=p.INK, width=1.5)
        sketch.rect((x + dx - 6, y - height * 0.6, x + dx + 6, y - 2), colour)
        sketch.rounded((x + dx - 9, y - height - 4, x + dx + 9, y - height + 2), 2, fill=colour,
                       outline=p.INK, width=1.5)
    sketch.rounded((x - 36, y, x + 36, y + 6), 2, fill=p.WOOD, outline=p.INK, width=1.5)
    for dx in (-26, 26):
        sketch.polygon([(x + dx - 3, y + 6), (x + dx + 3, y + 6), (x + dx, y + 16)], p.WOOD_DEEP)


def menu_board(sketch, x):
    """A chalkboard with the day's dishes written on it."""
    box = (x - 30, 26, x + 30, 88)
    sketch.rounded(box, 3, fill=p.WOOD, outline=p.INK, width=OUTLINE)
    sketch.rect((x - 25, 31, x + 25, 83), (60, 74, 64))
    sketch.rect((x - 16, 37, x + 16, 40), p.WHITE)
    for row, width in enumerate((40, 30, 36, 26)):
        y = 48 + row * 9
        sketch.rect((x - 20, y, x - 20 + width, y + 2), p.CREAM_SHADE)
        sketch.ellipse((x + 14, y - 1, x + 19, y + 3), fill=p.MUSTARD_LIGHT)


def plates(sketch, x):
    """Three painted plates hung in a row."""
    for dx, size, rim in ((-24, 15, p.DENIM), (0, 19, p.TOMATO), (24, 15, p.DENIM)):
        cy = 56 - (size - 15)
        sketch.ellipse((x + dx - size, cy - size, x + dx + size, cy + size), fill=p.WHITE,
                       outline=p.INK, width=1.5)
        sketch.ellipse((x + dx - size + 4, cy - size + 4, x + dx + size - 4, cy + size - 4),
                       outline=rim, width=2)
        sketch.ellipse((x + dx - 4, cy - 4, x + dx + 4, cy + 4), fill=rim)


def painting(sketch, x):
    """A framed landscape: hills under a sun."""
    box = (x - 32, 28, x + 32, 80)
    sketch.rect((box[0] - 6, box[1] - 6, box[2] + 6, box[3] + 6), p.MUSTARD_DEEP)
    sketch.rect(box, p.SKY)
    sketch.ellipse((x + 8, 34, x + 24, 50), fill=p.MUSTARD_LIGHT)
    sketch.polygon([(x - 32, 80), (x - 32, 62), (x - 12, 54), (x + 6, 64), (x + 6, 80)], p.BASIL)
    sketch.polygon([(x - 10, 80), (x + 12, 60), (x + 32, 66), (x + 32, 80)], p.BASIL_DEEP)
    sketch.rounded((box[0] - 6, box[1] - 6, box[2] + 6, box[3] + 6), 2, outline=p.INK,
                   width=OUTLINE)
    sketch.rect((box[0], box[1], box[2], box[1] + 1), p.INK)


def life_ring(sketch, x):
    """A life ring on a rope."""
    cy = 58
    sketch.line([(x - 14, 20), (x, cy - 24), (x + 14, 20)], p.WOOD_DEEP, 2)
    sketch.ellipse((x - 24, cy - 24, x + 24, cy + 24), fill=p.WHITE, outline=p.INK,
                   width=OUTLINE)
    for start in (0, 90, 180, 270):
        sketch.pieslice((x - 24, cy - 24, x + 24, cy + 24), start + 20, start + 70, p.TOMATO)
    sketch.ellipse((x - 12, cy - 12, x + 12, cy + 12), fill=p.CREAM_SHADE, outline=p.INK,
                   width=OUTLINE)


def timetable(sketch, x):
    """A board of departures: rows of yellow letters on dark blue."""
    box = (x - 34, 24, x + 34, 78)
    sketch.rounded(box, 3, fill=p.DENIM_DEEP, outline=p.INK, width=OUTLINE)
    for row in range(4):
        y = 32 + row * 11
        sketch.rect((x - 28, y, x + 4, y + 5), p.MUSTARD_LIGHT)
        sketch.rect((x + 10, y, x + 28, y + 5), p.WHITE)
    sketch.rect((x - 2, 78, x + 2, 96), p.STONE_DEEP)


def books(sketch, x):
    """A shelf of books, upright and one lying."""
    y = 80
    dx = -30
    for width, height, colour in ((8, 30, p.TOMATO), (7, 26, p.DENIM), (9, 32, p.BASIL),
                                  (6, 24, p.MUSTARD), (8, 28, p.TOMATO_DEEP)):
        sketch.rounded((x + dx, y - height, x + dx + width, y), 1, fill=colour, outline=p.INK,
                       width=1.2)
        dx += width + 1
    sketch.rounded((x + 14, y - 9, x + 32, y), 1, fill=p.SKY, outline=p.INK, width=1.2)
    sketch.rounded((x - 36, y, x + 36, y + 6), 2, fill=p.WOOD, outline=p.INK, width=1.5)


def surfboard(sketch, x):
    """Two surfboards leant side by side."""
    for dx, colour, stripe in ((-12, p.TOMATO_LIGHT, p.CREAM), (12, p.SKY, p.MUSTARD)):
        sketch.rounded((x + dx - 10, 18, x + dx + 10, 104), 10, fill=colour, outline=p.INK,
                       width=OUTLINE)
        sketch.rect((x + dx - 2, 24, x + dx + 2, 98), stripe)


def scoreboard(sketch, x):
    """A score board: two teams' numbers."""
    box = (x - 34, 26, x + 34, 78)
    sketch.rounded(box, 4, fill=p.INK, outline=p.BASIL_DEEP, width=3)
    for dx, colour in ((-17, p.TOMATO), (17, p.DENIM)):
        sketch.rect((x + dx - 12, 32, x + dx + 12, 38), colour)
        sketch.rounded((x + dx - 10, 44, x + dx + 10, 72), 3, fill=(60, 40, 30),
                       outline=p.MUSTARD_LIGHT, width=1)
        sketch.rect((x + dx - 2, 48, x + dx + 2, 68), p.MUSTARD_LIGHT)


def produce(sketch, x):
    """A crate of tomatoes and greens on a bracket."""
    y = 84
    for dx, colour in ((-20, p.TOMATO), (-6, p.TOMATO_LIGHT), (8, p.TOMATO), (22, p.BASIL)):
        sketch.ellipse((x + dx - 9, y - 30, x + dx + 9, y - 12), fill=colour, outline=p.INK,
                       width=1.2)
    sketch.rounded((x - 34, y - 20, x + 34, y), 2, fill=p.WOOD, outline=p.INK, width=1.5)
    sketch.rect((x - 30, y - 12, x + 30, y - 10), p.WOOD_DEEP)


FITTINGS = {"window": (44, arched_window), "square window": (68, square_window),
            "porthole": (56, porthole), "shelf": (72, shelf), "menu": (60, menu_board),
            "plates": (72, plates), "painting": (64, painting), "life ring": (48, life_ring),
            "timetable": (68, timetable), "books": (72, books), "surfboard": (44, surfboard),
            "scoreboard": (68, scoreboard), "produce": (68, produce)}


# Along the top of the wall: a string of pennants, or lamps on cords.
PENNANT = 26
PENNANT_COLOURS = (p.TOMATO, p.MUSTARD, p.BASIL, p.SKY, p.DENIM)
LAMP_STEP = 120


def pennants(sketch, width):
    sketch.line([(x, 8 + 4 * ((x // PENNANT) % 2)) for x in range(0, width + PENNANT, PENNANT)],
                p.INK, 1.5)
    for index, x in enumerate(range(0, width, PENNANT)):
        top = 8 + 4 * (index % 2)
        sketch.polygon([(x + 2, top), (x + PENNANT - 2, top + 2), (x + PENNANT / 2, top + 20)],
                       PENNANT_COLOURS[index % len(PENNANT_COLOURS)])


def lamps(sketch, width):
    for x in range(LAMP_STEP // 2, width, LAMP_STEP):
        sketch.rect((x - 1, 0, x + 1, 16), p.INK)
        sketch.pieslice((x - 16, 10, x + 16, 34), 180, 360, p.MUSTARD_DEEP)
        sketch.ellipse((x - 5, 17, x + 5, 25), fill=p.MUSTARD_LIGHT)


GARLANDS = {"pennants": pennants, "lamps": lamps}


WOOD_FLOOR = Pattern("planks", (p.WOOD, p.WOOD_DEEP), 22)
LIGHT_WOOD_FLOOR = Pattern("planks", (p.MUSTARD_DEEP, p.WOOD), 22)

LOOKS = {
    # A country kitchen: butter stripes, planks, jars on a shelf.
    "VILLAGE": Look(Pattern("stripes", (p.BUTTER, p.BUTTER_SHADE), 36),
                    Pattern("checker", (p.CREAM, p.CREAM_SHADE)), WOOD_FLOOR, p.BASIL,
                    fittings=("window", "shelf")),
    # The training kitchen: a chalkboard between the windows.
    "TUTORIAL": Look(Pattern("wainscot", (p.CREAM, p.BASIL_LIGHT, p.BASIL_DEEP), 48),
                     Pattern("checker", (p.WHITE, p.CREAM_SHADE), 24), LIGHT_WOOD_FLOOR,
                     p.BASIL_DEEP, fittings=("menu", "window"),
                     runner=(p.BASIL, p.BASIL_LIGHT, p.BASIL_DEEP)),
    # A bistro under a red awning, cream and stone tiles.
    "TOWN_1": Look(Pattern("stripes", (p.CREAM, p.CREAM_SHADE), 36),
                   Pattern("checker", (p.WHITE, p.SKY_LIGHT)),
                   Pattern("checker", (p.CREAM, p.STONE), 40), p.TOMATO_DEEP,
                   awning=(p.TOMATO, p.CREAM), bar=(p.STONE, p.WHITE)),
    # A garden cafe: polka-dot green walls, pennants, green tiles.
    "TOWN_2": Look(Pattern("dots", (p.BASIL_LIGHT, p.BASIL), 30),
                   Pattern("checker", (p.CREAM, p.BUTTER)),
                   Pattern("checker", (p.CREAM, p.BASIL_LIGHT), 40), p.BASIL_DEEP,
                   fittings=("square window", "plates"), garland="pennants",
                   runner=(p.MUSTARD, p.MUSTARD_LIGHT, p.MUSTARD_DEEP)),
    # A diner: blue panels, red and cream tiles, a steel bar.
    "TOWN_3": Look(Pattern("wainscot", (p.SKY_LIGHT, p.DENIM, p.WHITE), 52),
                   Pattern("checker", (p.WHITE, p.STONE), 24),
                   Pattern("checker", (p.CREAM, p.TOMATO_LIGHT), 40), p.DENIM,
                   fittings=("porthole", "menu"), bar=(p.STONE, p.WHITE),
                   mats=(p.SKY, p.DENIM)),
    # A terrace under a mustard awning, harlequin terracotta.
    "SMALLCITY_1": Look(Pattern("stripes", (p.TOMATO_LIGHT, p.CREAM), 36),
                        Pattern("checker", (p.CREAM, p.BUTTER_SHADE)),
                        Pattern("harlequin", (p.CREAM, p.TOMATO_LIGHT), 48), p.TOMATO_DEEP,
                        awning=(p.MUSTARD, p.CREAM),
                        runner=(p.BASIL, p.BASIL_LIGHT, p.BASIL_DEEP)),
    # A tea room: diamond paper, plates on the wall, parquet.
    "SMALLCITY_2": Look(Pattern("harlequin", (p.CREAM, p.MUSTARD_LIGHT), 30),
                        Pattern("checker", (p.WHITE, p.SKY_LIGHT), 24),
                        Pattern("basketweave", (p.WOOD, p.WOOD_DEEP), 42), p.DENIM,
                        fittings=("window", "plates"), mats=(p.SKY_LIGHT, p.DENIM),
                        runner=(p.DENIM, p.SKY, p.DENIM_DEEP)),
    # A brasserie: wood panels, lamps, large tiles with dark insets.
    "SMALLCITY_3": Look(Pattern("wainscot", (p.BUTTER, p.WOOD, p.WOOD_DEEP), 52),
                        Pattern("checker", (p.CREAM, p.STONE)),
                        Pattern("cabochons", (p.CREAM, p.STONE, p.BASIL_DEEP), 46), p.WOOD_DEEP,
                        fittings=("painting", "window"), garland="lamps",
                        bar=(p.WOOD_DEEP, p.MUSTARD)),
    # The big city's grand room: a blue awning, marble and gold.
    "BIGCITY": Look(Pattern("stripes", (p.MUSTARD_LIGHT, p.MUSTARD), 36),
                    Pattern("checker", (p.WHITE, p.CREAM_SHADE)),
                    Pattern("harlequin", (p.WHITE, p.STONE), 56), p.WOOD_DEEP,
                    awning=(p.DENIM, p.CREAM), bar=(p.WOOD_DEEP, p.MUSTARD_LIGHT),
                    runner=(p.DENIM, p.SKY, p.DENIM_DEEP)),
    # The table city's dining hall: brick walls, dark boards.
    "TABLECITY": Look(Pattern("bricks", (p.TOMATO_LIGHT, p.CREAM_SHADE), 40),
                      Pattern("checker", (p.WHITE, p.STONE)),
                      Pattern("planks", (p.WOOD_DEEP, p.INK_SOFT), 26), p.MUSTARD_DEEP,
                      fittings=("square window", "menu"), garland="lamps",
                      runner=(p.MUSTARD, p.MUSTARD_LIGHT, p.MUSTARD_DEEP)),
    # A market hall: a green awning over the stall, stone slabs.
    "MARKETHALL": Look(Pattern("bricks", (p.CREAM_SHADE, p.STONE), 40),
                       Pattern("checker", (p.CREAM, p.STONE)),
                       Pattern("cabochons", (p.STONE, p.STONE_DEEP, p.TOMATO_DEEP), 50),
                       p.BASIL_DEEP, awning=(p.BASIL, p.CREAM),
                       mats=(p.BASIL_LIGHT, p.BASIL_DEEP)),
    # The harbour: boards like a boat's, portholes, life rings, a deck.
    "HARBOUR": Look(Pattern("bands", (p.WHITE, p.SKY_LIGHT), 14),
                    Pattern("checker", (p.WHITE, p.SKY_LIGHT)),
                    Pattern("planks", (p.BUTTER_SHADE, p.WOOD), 18), p.DENIM_DEEP,
                    fittings=("porthole", "life ring"), mats=(p.SKY, p.DENIM_DEEP),
                    runner=(p.DENIM, p.SKY, p.DENIM_DEEP)),
    # A campus cafe: pennants, books, green and cream tiles.
    "CAMPUS": Look(Pattern("stripes", (p.SKY_LIGHT, p.CREAM), 24),
                   Pattern("checker", (p.CREAM, p.BUTTER)),
                   Pattern("checker", (p.BASIL_LIGHT, p.CREAM), 32), p.DENIM,
                   fittings=("books", "square window"), garland="pennants",
                   runner=(p.DENIM, p.SKY, p.DENIM_DEEP)),
    # A station buffet: cream brick, timetables, stone diamonds.
    "STATION": Look(Pattern("bricks", (p.CREAM, p.CREAM_SHADE), 32),
                    Pattern("checker", (p.WHITE, p.STONE), 24),
                    Pattern("harlequin", (p.STONE, p.STONE_DEEP), 44), p.DENIM_DEEP,
                    fittings=("timetable", "square window"), bar=(p.DENIM, p.SKY),
                    mats=(p.MUSTARD_LIGHT, p.MUSTARD_DEEP)),
    # A beach bar: sky-blue boards, surfboards, sand.
    "BEACH": Look(Pattern("bands", (p.SKY, p.SKY_LIGHT), 18),
                  Pattern("checker", (p.CREAM, p.BUTTER)),
                  Pattern("sand", (p.BUTTER, p.MUSTARD_DEEP, p.CREAM), 30), p.MUSTARD_DEEP,
                  fittings=("surfboard", "square window"),
                  queue_floor=Pattern("planks", (p.WOOD, p.WOOD_DEEP), 18),
                  runner=(p.SKY, p.SKY_LIGHT, p.DENIM)),
    # A museum cafe: panelled walls hung with paintings, parquet.
    "MUSEUM": Look(Pattern("wainscot", (p.CREAM_SHADE, p.TOMATO_DEEP, p.MUSTARD), 56),
                   Pattern("checker", (p.WHITE, p.CREAM_SHADE)),
                   Pattern("basketweave", (p.MUSTARD_DEEP, p.WOOD_DEEP), 48), p.WOOD_DEEP,
                   fittings=("painting",), bar=(p.WOOD_DEEP, p.MUSTARD_LIGHT),
                   mats=(p.MUSTARD_LIGHT, p.MUSTARD_DEEP),
                   runner=(p.TOMATO_DEEP, p.TOMATO, p.INK)),
    # A stadium kiosk: turf-striped walls, score boards, pennants.
    "STADIUM": Look(Pattern("stripes", (p.BASIL, p.BASIL_LIGHT), 40),
                    Pattern("checker", (p.WHITE, p.STONE)),
                    Pattern("checker", (p.CREAM, p.TOMATO_LIGHT), 40), p.BASIL_DEEP,
                    fittings=("scoreboard",), garland="pennants", bar=(p.TOMATO, p.WHITE),
                    mats=(p.SKY, p.DENIM)),
    # An airport lounge: wide windows, timetables, pale large tiles.
    "AIRPORT": Look(Pattern("bands", (p.WHITE, p.SKY_LIGHT), 40),
                    Pattern("checker", (p.WHITE, p.SKY_LIGHT), 24),
                    Pattern("cabochons", (p.WHITE, p.STONE, p.SKY), 56), p.DENIM,
                    fittings=("square window", "timetable"), bar=(p.STONE, p.WHITE),
                    mats=(p.SKY, p.DENIM), runner=(p.DENIM, p.SKY, p.DENIM_DEEP)),
}
