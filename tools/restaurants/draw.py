"""Draws a restaurant's floor plan as the 800 x 600 picture the game scene
draws behind everything: the kitchen's back wall and tiled floor along the
top, where the appliances stand, the low wall that keeps the customers out
of the kitchen, the counter bar and the stone the counter queues stand on,
the dining room, the staff door and the street door, each in the
restaurant's own look (looks.py).

The doors, the bar, the queues' floor and the gaps in the low wall come
from the plan's walk graph, so a picture always matches its level. The
bottom 37 rows lie under the game's border.
"""

from content import palette as p
from content import scenery
from content.sketch import Sketch

from restaurants.looks import FITTINGS, GARLANDS, LOOKS, paint
from restaurants.plans import CHAIRS, PICTURE, SCREEN, WIDTHS

BORDER_TOP = 563
OUTLINE = 2

# The kitchen: its back wall down to the skirting, on which the appliances
# stand (their bottom centres at y 155), its floor down to the low wall.
WALL_BOTTOM = 118
SKIRTING = 8
WALL_SHADOW = 8
KITCHEN_BOTTOM = 240
LOW_WALL = 12
# The staff's ways past the low wall, either side of their nodes.
PASSAGE_MARGIN = 26
# A stub of wall between a passage and the screen's edge is left out.
SHORTEST_WALL = 30
STAFF_DOOR_WIDTH = 40
STAFF_DOOR_FRAME = 5
SIDE_DOOR_DEPTH = 16
# The counter bar the queues face, and the stone around the queue places.
BAR_DEPTH = 14
QUEUE_MARGIN = 34
QUEUE_MAT = (40, 26)
# The street door: the front wall's height, the door's and the rug's
# margins around the customers' way in and out, the mat's inset.
FRONT_WALL = 18
DOOR_MARGIN = 34
DOOR_POST = 6
DOOR_MAT = 8
RUNNER_MARGIN = 22
RUNNER_HEM = 5
# The back wall's fittings keep this far from each other and from the
# appliances.
WINDOW_MARGIN = 20
# Half the room an appliance or a picture takes on the wall.
WINDOW_ROOM = 60

QUEUE_TYPES = ("order queue front", "order queue place", "order queue back")
DOOR_TYPES = ("customer start", "customer in", "customer out", "customer exit")


def picture_name(level):
    return f"restaurant_{level.lower()}.png"


def of_type(plan, *kinds):
    return [(node.x, node.y) for node in plan.of_type(*kinds)]


def span(points, margin):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin


def fittings(sketch, plan, look):
    """The look's fittings in turn wherever the back wall has room between
    the appliances and the pictures, each centred in its room."""
    taken = [(a.x - WINDOW_ROOM, a.x + WINDOW_ROOM) for a in plan.appliances]
    taken += [(d.x - WINDOW_ROOM, d.x + WINDOW_ROOM) for d in plan.decorations
              if d.type == PICTURE]
    taken = sorted(taken + [(plan.register[0] - WINDOW_ROOM, sketch.width)])
    left = 0
    turn = 0
    for start, end in taken:
        room = start - left
        width, draw_fitting = FITTINGS[look.fittings[turn % len(look.fittings)]]
        if room >= width + 2 * WINDOW_MARGIN:
            draw_fitting(sketch, left + room // 2)
            turn += 1
        left = max(left, end)


def kitchen(sketch, plan, look):
    width = sketch.width
    paint(sketch, (0, 0, width, WALL_BOTTOM), look.wall)
    if look.garland:
        GARLANDS[look.garland](sketch, width)
    # An awning leaves no wall for fittings.
    if look.awning:
        scenery.awning(sketch, look.awning)
    else:
        fittings(sketch, plan, look)
    paint(sketch, (0, WALL_BOTTOM, width, KITCHEN_BOTTOM), look.kitchen_floor)
    sketch.rect((0, WALL_BOTTOM, width, WALL_BOTTOM + WALL_SHADOW), p.SHADOW)
    sketch.rect((0, WALL_BOTTOM - SKIRTING, width, WALL_BOTTOM), look.trim)
    sketch.rect((0, WALL_BOTTOM, width, WALL_BOTTOM + OUTLINE), p.INK)


def dining_room(sketch, look):
    paint(sketch, (0, KITCHEN_BOTTOM, sketch.width, sketch.height), look.hall_floor)


def low_wall(sketch, look, left, right):
    """The wall between the kitchen and the dining room, from left to right."""
    top = KITCHEN_BOTTOM - LOW_WALL
    sketch.rect((left, KITCHEN_BOTTOM, right, KITCHEN_BOTTOM + 6), p.SHADOW)
    sketch.rect((left, top, right, KITCHEN_BOTTOM), look.trim)
    sketch.rect((left, top + 2, right, top + 5), p.WHITE)
    sketch.rounded((left, top, right, KITCHEN_BOTTOM), 2, outline=p.INK, width=OUTLINE)


def queue_floor(sketch, look, places):
    """The floor under the queues, a mat under each place and the counter
    bar the front customers order at; returns the bar's ends and the
    floor's bottom."""
    x0, _, x1, y1 = span(places, QUEUE_MARGIN)
    y0 = KITCHEN_BOTTOM
    paint(sketch, (x0, y0, x1, y1), look.queue_floor)
    sketch.rect((x0, y1, x1, y1 + OUTLINE), look.queue_floor.colours[-1])
    w, h = QUEUE_MAT
    fill, edge = look.mats
    for x, y in places:
        sketch.rounded((x - w / 2, y - h / 2, x + w / 2, y + h / 2), 6, fill=fill, outline=edge,
                       width=OUTLINE)
    sketch.rect((x0, y0, x1, y0 + 6), p.SHADOW)
    top, stripe = look.bar
    sketch.rounded((x0, y0 - BAR_DEPTH, x1, y0 + 2), 3, fill=top, outline=p.INK, width=OUTLINE)
    sketch.rect((x0 + OUTLINE, y0 - BAR_DEPTH + 3, x1 - OUTLINE, y0 - BAR_DEPTH + 6), stripe)
    return x0, x1, y1


def runner(sketch, look, door, queue_bottom):
    """The rug from the street door up to the queues' floor."""
    edge, middle, hem = look.runner
    x0, _, x1, _ = span(door, RUNNER_MARGIN)
    bottom = BORDER_TOP - FRONT_WALL
    sketch.rect((x0, queue_bottom, x1, bottom), edge)
    sketch.rect((x0 + RUNNER_HEM, queue_bottom, x1 - RUNNER_HEM, bottom), middle)
    sketch.rect((x0, queue_bottom, x0 + OUTLINE, bottom), hem)
    sketch.rect((x1 - OUTLINE, queue_bottom, x1, bottom), hem)


def staff_door(sketch, look, entry):
    """The staff's door in the left wall beside the worker's entry spot."""
    _, y = entry
    box = (0, y - STAFF_DOOR_WIDTH, STAFF_DOOR_FRAME + SIDE_DOOR_DEPTH, y + STAFF_DOOR_WIDTH // 2)
    x0, y0, x1, y1 = box
    frame = (x0 - STAFF_DOOR_FRAME, y0 - STAFF_DOOR_FRAME, x1 + STAFF_DOOR_FRAME, y1)
    sketch.rect(frame, look.trim)
    sketch.rect(box, p.WOOD_DEEP)
    sketch.rect((x0 + 6, y0 + 8, x1 - 6, y0 + (y1 - y0) // 3), p.SKY)
    sketch.ellipse((x1 - 11, (y0 + y1) / 2, x1 - 5, (y0 + y1) / 2 + 6), fill=p.MUSTARD)
    sketch.rounded(frame, 2, outline=p.INK, width=OUTLINE)


def street_door(sketch, look, door):
    """The front wall along the bottom with the door the customers use."""
    x0, _, x1, _ = span(door, DOOR_MARGIN)
    top = BORDER_TOP - FRONT_WALL
    sketch.rect((0, top, sketch.width, sketch.height), look.trim)
    sketch.rect((0, top, sketch.width, top + OUTLINE), p.INK)
    sketch.rect((x0, top, x1, sketch.height), p.STONE)
    sketch.rounded((x0 + DOOR_MAT, top - DOOR_MAT, x1 - DOOR_MAT, BORDER_TOP), 5, fill=p.BASIL,
                   outline=p.BASIL_DEEP, width=OUTLINE)
    for post in (x0 - DOOR_POST, x1):
        sketch.rect((post, top - DOOR_POST, post + DOOR_POST, sketch.height), p.INK)


def restaurant(plan):
    """The picture of the plan."""
    look = LOOKS[plan.name]
    sketch = Sketch(*SCREEN)
    kitchen(sketch, plan, look)
    dining_room(sketch, look)
    door = of_type(plan, *DOOR_TYPES)
    bar_left, bar_right, queue_bottom = queue_floor(sketch, look,
                                                     of_type(plan, *QUEUE_TYPES))
    runner(sketch, look, door, queue_bottom)
    # The staff's passages past the low wall are their own nodes below it.
    gaps = [(x - PASSAGE_MARGIN, x + PASSAGE_MARGIN)
            for x, y in of_type(plan, "worker only") if y > KITCHEN_BOTTOM]
    left = 0
    for gap_left, gap_right in sorted(gaps + [(bar_left, bar_right),
                                              (sketch.width, sketch.width)]):
        if gap_left - left >= SHORTEST_WALL:
            low_wall(sketch, look, left, gap_left)
        left = max(left, gap_right)
    for entry in of_type(plan, "worker entry spot"):
        staff_door(sketch, look, entry)
    street_door(sketch, look, door)
    return sketch.picture()


# The furniture of a plan drawn flat, for a small picture of the whole
# restaurant: each appliance a box of its width, each table its top with
# its chairs, each decoration a blob of its colour.
APPLIANCE_HEIGHT = 100
APPLIANCE_COLOURS = {"COUNTER": p.WOOD, "COFFEEMACHINE": p.STONE, "BLENDER": p.TOMATO,
                     "COOKYJAR": p.SKY_LIGHT, "PIESJAR": p.SKY_LIGHT, "SMALLSTOVE": p.BASIL,
                     "STOVE": p.BASIL, "SINGLEOVEN": p.TOMATO_DEEP, "DOUBLEOVEN": p.TOMATO_DEEP}
REGISTER_BOX = (40, 90)
TABLE_TOP = (96, 60)
CHAIR = (36, 30)
DECORATION_BOXES = {"PLANT": ((44, 80), p.BASIL), "PICTURE": ((64, 48), p.SKY),
                    "AQUARIUM": ((140, 90), p.SKY), "AQUARIUM2": ((140, 90), p.SKY)}


def _standing(sketch, x, y, size, fill):
    w, h = size
    sketch.rounded((x - w / 2, y - h, x + w / 2, y), 6, fill=fill, outline=p.INK, width=OUTLINE)


def furnished(plan):
    """The plan's picture with its furniture of the last day drawn flat."""
    sketch = Sketch(*SCREEN)
    sketch.image.paste(restaurant(plan).resize(sketch.image.size))
    for decoration in plan.decorations:
        size, fill = DECORATION_BOXES.get(decoration.type, ((40, 40), p.BASIL))
        _standing(sketch, decoration.x, decoration.y, size, fill)
    for appliance in plan.appliances:
        _standing(sketch, appliance.x, appliance.y, (WIDTHS[appliance.type], APPLIANCE_HEIGHT),
                  APPLIANCE_COLOURS[appliance.type])
    _standing(sketch, *plan.register, REGISTER_BOX, p.TOMATO)
    for table in plan.tables:
        for x, y in CHAIRS[table.type]:
            _standing(sketch, table.x + x + CHAIR[0], table.y + y + CHAIR[1] * 2, CHAIR,
                      p.WOOD_DEEP)
        _standing(sketch, table.x, table.y - 20, TABLE_TOP, p.WOOD)
    return sketch.picture()
