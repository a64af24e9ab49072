#!/usr/bin/env python3
"""Draws each restaurant's floor plan into OUT/images, the 800 x 600
picture the game scene draws behind everything: the kitchen's back wall
and tiled floor along the top, where the appliances stand, the low wall
that keeps the customers out of the kitchen, the counter bar and the
floor the counter queues stand on, the dining room, the staff door and the
street door.

The doors, the counter bar and the queues' floor are placed from the
level's walk graph in content/data, so a picture always matches its level:
the staff door by the worker's entry spot, the street door over the
customers' way in and out, a mat under every queue place. The bottom 37
rows lie under the game's border.

usage: make_restaurant_backgrounds.py OUT
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p  # noqa: E402
from content.sketch import Sketch, save  # noqa: E402

LEVELS = Path(__file__).resolve().parents[1] / "content" / "data"
SCREEN = (800, 600)
BORDER_TOP = 563
OUTLINE = 2

# The kitchen: its back wall down to the skirting, on which the appliances
# stand (their bottom centres at y 155), its floor down to the low wall.
WALL_BOTTOM = 118
SKIRTING = 8
KITCHEN_BOTTOM = 240
LOW_WALL = 12
TILE = 28
PLANK = 22
# The staff's way past the low wall, along the left wall.
PASSAGE = (0, 84)
STAFF_DOOR_WIDTH = 20
STAFF_DOOR_HEIGHT = 96
# The counter bar the queues face, and the margins around the queues.
BAR_DEPTH = 14
QUEUE_MARGIN = 34
QUEUE_MAT = (40, 26)
# The street door: the front wall's height and the door's margin around
# the customers' way in and out.
FRONT_WALL = 18
DOOR_MARGIN = 34

QUEUE_TYPES = ("order queue front", "order queue place", "order queue back")
DOOR_TYPES = ("customer start", "customer in", "customer out", "customer exit")


class Look:
    """The colours of one restaurant."""

    def __init__(self, wall, wall_stripe, tiles, planks, plank_seam, queue_floor, trim):
        self.wall = wall
        self.wall_stripe = wall_stripe
        self.tiles = tiles
        self.planks = planks
        self.plank_seam = plank_seam
        self.queue_floor = queue_floor
        self.trim = trim


# (level folder, level, file name, look)
RESTAURANTS = (
    ("career_game_level_descriptions", "VILLAGE", "restaurant_village.png",
     Look(p.BUTTER, p.BUTTER_SHADE, (p.CREAM, p.CREAM_SHADE), p.WOOD, p.WOOD_DEEP,
          p.STONE, p.BASIL)),
)


def walk_nodes(folder, name):
    """(type, x, y) of every node of the level's walk graph."""
    root = ElementTree.parse(LEVELS / folder / (name + ".xml")).getroot()
    level = root.find(f"Node[@id='{name}']")
    return [(node.get("type"), int(node.get("x")), int(node.get("y")))
            for node in level.find("Vector[@id='pathnodes']")]


def of_type(nodes, types):
    return [(x, y) for kind, x, y in nodes if kind in types]


def span(points, margin):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin


def kitchen(sketch, look):
    width = sketch.width
    sketch.rect((0, 0, width, WALL_BOTTOM), look.wall)
    for x in range(0, width, 2 * TILE):
        sketch.rect((x, 0, x + TILE, WALL_BOTTOM), look.wall_stripe)
    for row, y in enumerate(range(WALL_BOTTOM, KITCHEN_BOTTOM, TILE)):
        for column, x in enumerate(range(0, width, TILE)):
            colour = look.tiles[(row + column) % 2]
            sketch.rect((x, y, x + TILE, min(y + TILE, KITCHEN_BOTTOM)), colour)
    sketch.rect((0, WALL_BOTTOM - SKIRTING, width, WALL_BOTTOM), look.trim)
    sketch.rect((0, WALL_BOTTOM, width, WALL_BOTTOM + 2), p.INK)


def dining_room(sketch, look):
    sketch.rect((0, KITCHEN_BOTTOM, sketch.width, sketch.height), look.planks)
    for y in range(KITCHEN_BOTTOM + PLANK, sketch.height, PLANK):
        sketch.rect((0, y, sketch.width, y + 2), look.plank_seam)
    for row, y in enumerate(range(KITCHEN_BOTTOM, sketch.height, PLANK)):
        offset = (row % 3) * 60
        for x in range(offset, sketch.width, 180):
            sketch.rect((x, y, x + 2, y + PLANK), look.plank_seam)


def low_wall(sketch, look, left, right):
    """The wall between the kitchen and the dining room, from left to right."""
    top = KITCHEN_BOTTOM - LOW_WALL
    sketch.rect((left, KITCHEN_BOTTOM, right, KITCHEN_BOTTOM + 6), p.SHADOW)
    sketch.rect((left, top, right, KITCHEN_BOTTOM), look.trim)
    sketch.rect((left, top, right, top + 4), p.WHITE)
    sketch.rounded((left, top, right, KITCHEN_BOTTOM), 2, outline=p.INK, width=OUTLINE)


def queue_floor(sketch, look, places):
    x0, _, x1, y1 = span(places, QUEUE_MARGIN)
    y0 = KITCHEN_BOTTOM
    sketch.rect((x0, y0, x1, y1), look.queue_floor)
    for x in range(x0, x1, TILE):
        sketch.rect((x, y0, x + 1, y1), p.STONE_DEEP)
    for y in range(y0, y1, TILE):
        sketch.rect((x0, y, x1, y + 1), p.STONE_DEEP)
    w, h = QUEUE_MAT
    for x, y in places:
        sketch.rounded((x - w / 2, y - h / 2, x + w / 2, y + h / 2), 6, fill=p.TOMATO_LIGHT,
                       outline=p.TOMATO_DEEP, width=OUTLINE)
    # The counter bar the front customers order at.
    sketch.rect((x0, y0 - BAR_DEPTH, x1, y0 + 4), p.SHADOW)
    sketch.rounded((x0, y0 - BAR_DEPTH, x1, y0), 3, fill=p.WOOD, outline=p.INK, width=OUTLINE)
    sketch.rect((x0 + 2, y0 - BAR_DEPTH + 2, x1 - 2, y0 - BAR_DEPTH + 5), p.MUSTARD_DEEP)
    return x0, x1


def staff_door(sketch, look, entry):
    """A door in the kitchen's back wall, above the worker's entry spot."""
    x, _ = entry
    x0 = max(6, x - STAFF_DOOR_WIDTH)
    x1 = x0 + 2 * STAFF_DOOR_WIDTH
    top = WALL_BOTTOM - STAFF_DOOR_HEIGHT
    sketch.rect((x0 - 5, top - 5, x1 + 5, WALL_BOTTOM), look.trim)
    sketch.rect((x0, top, x1, WALL_BOTTOM), p.WOOD_DEEP)
    sketch.rect((x0 + 6, top + 10, x1 - 6, top + 40), p.SKY)
    sketch.ellipse((x1 - 11, top + 52, x1 - 5, top + 58), fill=p.MUSTARD)
    sketch.rounded((x0 - 5, top - 5, x1 + 5, WALL_BOTTOM), 2, outline=p.INK, width=OUTLINE)


def street_door(sketch, look, door):
    """The front wall along the bottom with the door the customers use."""
    x0, _, x1, _ = span(door, DOOR_MARGIN)
    top = BORDER_TOP - FRONT_WALL
    sketch.rect((0, top, sketch.width, sketch.height), look.trim)
    sketch.rect((0, top, sketch.width, top + 3), p.INK)
    sketch.rect((x0, top, x1, sketch.height), look.planks)
    sketch.rounded((x0 + 8, top - 30, x1 - 8, BORDER_TOP), 6, fill=p.TOMATO,
                   outline=p.INK, width=OUTLINE)
    sketch.rect((x0 - 6, top - 6, x0, sketch.height), p.INK)
    sketch.rect((x1, top - 6, x1 + 6, sketch.height), p.INK)


def restaurant(folder, name, look):
    nodes = walk_nodes(folder, name)
    sketch = Sketch(*SCREEN)
    kitchen(sketch, look)
    dining_room(sketch, look)
    places = of_type(nodes, QUEUE_TYPES)
    bar_left, bar_right = queue_floor(sketch, look, places)
    low_wall(sketch, look, PASSAGE[1], bar_left)
    if bar_right < sketch.width:
        low_wall(sketch, look, bar_right, sketch.width)
    for entry in of_type(nodes, ("worker entry spot",)):
        staff_door(sketch, look, entry)
    street_door(sketch, look, of_type(nodes, DOOR_TYPES))
    return sketch.picture()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    for folder, name, file, look in RESTAURANTS:
        save(restaurant(folder, name, look), images, file)


if __name__ == "__main__":
    main()
