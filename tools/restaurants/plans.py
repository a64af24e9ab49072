"""One floor plan per restaurant: where its appliances, register, tables,
decorations and queues stand and the walk graph that joins them, laid out
from what the level holds (its curve), so that the picture drawn from the
plan and the level file written from it agree.

Every restaurant shares one frame: the kitchen along the top with the
counter in the middle and the register at the right, the counter queues
below the counter, the aisle from the queues down to the street door, and
up to three tables on either side of the aisle (the table city, whose six
tables would not fit in two columns, stands each side's middle table nearer
the aisle, between the other two). The staff come in by a door in the left
wall and reach the dining room down a passage along that wall. The graph is
nearly a tree, so that route searches stay short.
"""

from dataclasses import dataclass, field
from pathlib import Path
from xml.etree import ElementTree

import make_furniture_images as furniture

SCREEN = (800, 600)
CENTRE = 400

# The kitchen: the appliances' bottom centres, their use spots, the staff's
# corridor in front of them and the serving spot below the counter.
APPLIANCE_Y = 155
USE_SPOT_Y = 172
COUNTER_SPOT_Y = 180
CORRIDOR_Y = 205
SERVE_Y = 225
WORKER_ENTRY = (40, 200)
# The register stands under the clock, where no product button may stand.
REGISTER = (752, 180)
REGISTER_SPOT = (752, 195)
# The wall room the appliances share: from the left wall to the counter and
# from the counter to the register.
WALL_LEFT = 72
WALL_RIGHT = 676
COUNTER_HALF_WIDTH = 68
APPLIANCE_GAP = 8
# Each appliance's width as its picture has it.
WIDTHS = {"COUNTER": 136, "COFFEEMACHINE": 100, "COOKYJAR": 48, "PIESJAR": 48, "BLENDER": 56,
          "SMALLSTOVE": 76, "STOVE": 104, "SINGLEOVEN": 100, "DOUBLEOVEN": 100}
# Along the wall from the left: ovens beside the jars they fill, stoves,
# then, right of the counter, the blender and the coffee machine.
WALL_ORDER = ("DOUBLEOVEN", "SINGLEOVEN", "COOKYJAR", "PIESJAR", "STOVE", "SMALLSTOVE",
              "BLENDER", "COFFEEMACHINE")
RIGHT_OF_COUNTER = ("BLENDER", "COFFEEMACHINE")

# The counter queues: front, place and back from the counter down, side by
# side; the way to them; the street door below the aisle.
QUEUE_SPACING = 65
QUEUE_YS = (270, 308, 345)
GOING_TO_QUEUE_Y = 375
DOOR_Y = 555
DOOR_HALF_WIDTH = 25
STREET_Y = 600

# The staff's passages past the low wall: down the left wall from their
# door, down the right wall from the register.
PASSAGE = ((16, 250), (16, 310))
RIGHT_PASSAGE = ((786, 250), (786, 330))

# The tables: two columns beside the aisle, three rows. A row's junction
# lies beside the aisle; the chairs' outer spots form a walk along the
# column's outer side, reached from the first row's junction.
COLUMN_OFFSET = 250
JUNCTION_OFFSET = 100
TABLE_ROWS = (355, 460, 565)
JUNCTION_ROWS = (395, 470, 530)
# A customer walks to the spot nearest a point below the chair; the spots
# stand beside the table, a little lower than that point, so the nearest is
# the chair's own.
SPOT_SIDE = 114
CHAIR_SPOT_BELOW = 85
SPOT_BELOW_POINT = 10
CLEAN_SPOT_ABOVE = 40
# Where the six slots are taken, first to last.
SLOT_ORDER = ((-1, 0), (1, 0), (-1, 1), (1, 1), (-1, 2), (1, 2))
TABLE_TYPES = {2: "TWO_PERSON_TABLE", 4: "FOUR_PERSON_TABLE", 6: "SIX_PERSON_TABLE"}

FURNITURE = Path(__file__).resolve().parents[2] / "content" / "properties" / "default.xml"


def _chairs():
    """Each table type's chairs as its description places them: (x, y)
    from the table."""
    root = ElementTree.parse(FURNITURE).getroot()
    return {kind: tuple((int(chair.get("x")), int(chair.get("y")))
                        for chair in root.find(f"Node[@id='{kind}']/Vector[@id='Chairs']"))
            for kind in TABLE_TYPES.values()}


CHAIRS = _chairs()
# The two-person table wears its dressing.
MATS = {"TWO_PERSON_TABLE": True}

# The cleaner rests by the right wall, beside the staff's passage there.
CLEANER_REST = (770, 300)
# Decorations: plants beside the queues' stone and by the door; an aquarium
# in a table place no table takes, two side by side in a free place of the
# bottom row when there are more aquariums than free places; pictures above
# the counter and above the staff door.
PLANT_BESIDE_QUEUES = 64
PLANT_ROW = 300
PLANT_BY_DOOR = ((CENTRE - 90, 560), (CENTRE + 90, 560))
AQUARIUM_ABOVE_SLOT = 10
AQUARIUM_PAIR_OFFSET = 76
PICTURE_PLACES = ((CENTRE, 58), (36, 84))
AQUARIUMS = ("AQUARIUM", "AQUARIUM2")
PICTURE = "PICTURE"

EVERY_DAY = "-"


@dataclass
class PathNode:
    number: int
    type: str
    x: int
    y: int
    appliance: str = ""


@dataclass
class Placed:
    """An appliance, table or decoration where it stands; days is the
    level's "achieved_idx", empty for decorations."""
    type: str
    x: int
    y: int
    days: str = ""
    mats: bool = False
    anchor: str = ""


@dataclass
class FloorPlan:
    name: str
    nodes: list = field(default_factory=list)
    paths: list = field(default_factory=list)
    appliances: list = field(default_factory=list)
    register: tuple = REGISTER
    decorations: list = field(default_factory=list)
    tables: list = field(default_factory=list)

    def add(self, kind, x, y, appliance=""):
        node = PathNode(len(self.nodes) + 1, kind, int(x), int(y), appliance)
        self.nodes.append(node)
        return node.number

    def join(self, a, b):
        self.paths.append((a, b))

    def of_type(self, *kinds):
        return [node for node in self.nodes if node.type in kinds]


def days_text(first_day, day_count, endless):
    """"achieved_idx" for an object that comes on first_day and stays."""
    if endless:
        return EVERY_DAY
    return "".join(str(day) for day in range(first_day, day_count + 1))


def wall_positions(kinds):
    """Bottom-centre x of each appliance but the counter, in wall order:
    the left side filled first, the rest right of the counter; a side too
    full for its pictures squeezes them together."""
    ordered = sorted(kinds, key=WALL_ORDER.index)
    left_room = CENTRE - COUNTER_HALF_WIDTH - APPLIANCE_GAP - WALL_LEFT
    right_room = WALL_RIGHT - (CENTRE + COUNTER_HALF_WIDTH + APPLIANCE_GAP)

    def room_needed(side):
        return sum(WIDTHS[kind] + APPLIANCE_GAP for kind in side)

    split = len(ordered)
    while split > 0 and (room_needed(ordered[:split]) > left_room
                         or ordered[split - 1] in RIGHT_OF_COUNTER):
        split -= 1
    left, right = ordered[:split], ordered[split:]
    while right and room_needed(right) > right_room and room_needed(left) < left_room:
        left, right = left + right[:1], right[1:]
    positions = {}
    for side, start, room, sign in ((left, CENTRE - COUNTER_HALF_WIDTH - APPLIANCE_GAP,
                                     left_room, -1),
                                    (right, CENTRE + COUNTER_HALF_WIDTH + APPLIANCE_GAP,
                                     right_room, 1)):
        squeeze = min(1.0, room / room_needed(side)) if side else 1.0
        x = start
        # Outward from the counter, nearest first.
        for kind in (reversed(side) if sign < 0 else side):
            width = (WIDTHS[kind] + APPLIANCE_GAP) * squeeze
            positions[kind] = round(x + sign * width / 2)
            x += sign * width
    return positions


def kitchen(plan, curve, day_count, endless):
    kinds = [a.kind for a in curve.appliances]
    if len(set(kinds)) != len(kinds) or "COUNTER" not in kinds:
        raise ValueError(f"{curve.name}: each appliance once, the counter among them")
    positions = wall_positions([kind for kind in kinds if kind != "COUNTER"])
    positions["COUNTER"] = CENTRE
    for appliance in curve.appliances:
        plan.appliances.append(Placed(appliance.kind, positions[appliance.kind], APPLIANCE_Y,
                                      days_text(appliance.first_day, day_count, endless)))
    entry = plan.add("worker entry spot", *WORKER_ENTRY)
    corridor = [(WORKER_ENTRY[0], entry)]
    for kind in kinds:
        x = positions[kind]
        if kind == "COUNTER":
            walk = plan.add("worker start", x, CORRIDOR_Y)
            spot = plan.add("use appliance spot", x, COUNTER_SPOT_Y, kind)
            plan.join(spot, plan.add("customer serve", x, SERVE_Y))
        else:
            walk = plan.add("worker only", x, CORRIDOR_Y)
            spot = plan.add("use appliance spot", x, USE_SPOT_Y, kind)
        plan.join(walk, spot)
        corridor.append((x, walk))
    register = plan.add("use appliance spot", *REGISTER_SPOT)
    corridor.append((REGISTER_SPOT[0], register))
    corridor.sort()
    for (_, a), (_, b) in zip(corridor, corridor[1:]):
        plan.join(a, b)
    return passage(plan, entry, PASSAGE), passage(plan, register, RIGHT_PASSAGE)


def passage(plan, start, points):
    """A staff passage from the start node; returns its last node."""
    previous = start
    for x, y in points:
        node = plan.add("worker only", x, y)
        plan.join(previous, node)
        previous = node
    return previous


def queues(plan, count):
    """The queues' nodes, fronts numbered in order from the left; returns
    their backs."""
    backs = []
    for index in range(count):
        x = CENTRE + round((index - (count - 1) / 2) * QUEUE_SPACING)
        chain = [plan.add(kind, x, y) for kind, y in
                 zip(("order queue front", "order queue place", "order queue back"), QUEUE_YS)]
        plan.join(chain[0], chain[1])
        plan.join(chain[1], chain[2])
        backs.append(chain[2])
    return backs


@dataclass(frozen=True)
class Seating:
    """Where each table place's table and the junction its staff and guests
    come by stand, keyed by (side, row), and the corner of each side's walk
    along its outer chairs."""
    tables: dict
    junctions: dict
    corners: dict


GRID = Seating(
    {(side, row): (CENTRE + side * COLUMN_OFFSET, TABLE_ROWS[row])
     for side in (-1, 1) for row in range(len(TABLE_ROWS))},
    {(side, row): (CENTRE + side * JUNCTION_OFFSET, JUNCTION_ROWS[row])
     for side in (-1, 1) for row in range(len(JUNCTION_ROWS))},
    {side: (CENTRE + side * (COLUMN_OFFSET + SPOT_SIDE), JUNCTION_ROWS[0]) for side in (-1, 1)})
# Six tables with their chairs take more height than two columns have: each
# side's middle table stands nearer the aisle, its outer chairs in line with
# the other two tables' inner chairs and between them, so that no table or
# chair covers another. The rows follow the table city's tables: two, six
# and four seats on the left, four, two and six on the right.
STAGGERED = Seating(
    {(-1, 0): (134, 336), (-1, 1): (281, 445), (-1, 2): (134, 581),
     (1, 0): (670, 355), (1, 1): (523, 454), (1, 2): (670, 562)},
    {(-1, 0): (290, 290), (-1, 1): (360, 470), (-1, 2): (300, 470),
     (1, 0): (520, 300), (1, 1): (440, 470), (1, 2): (500, 530)},
    {-1: (20, 395), 1: (784, 370)})
SEATINGS = {"TABLECITY": STAGGERED}


def seating(name):
    return SEATINGS.get(name, GRID)


def chair_spot(table_x, table_y, chair):
    x, y = chair
    side = -1 if x < 0 else 1
    return table_x + side * SPOT_SIDE, table_y + y + CHAIR_SPOT_BELOW + SPOT_BELOW_POINT


def dining_room(plan, curve, day_count, endless, backs, passage_ends):
    if len(curve.tables) > len(SLOT_ORDER):
        raise ValueError(f"{curve.name}: more tables than places")
    # The aisle, from the queues down to the street door.
    going = plan.add("going to queue", CENTRE, GOING_TO_QUEUE_Y)
    aisle = [plan.add("", CENTRE, y) for y in JUNCTION_ROWS]
    plan.join(going, aisle[0])
    for back in backs:
        plan.join(going, back)
    for a, b in zip(aisle, aisle[1:]):
        plan.join(a, b)
    door_in = plan.add("customer in", CENTRE - DOOR_HALF_WIDTH, DOOR_Y)
    plan.join(plan.add("customer start", CENTRE - DOOR_HALF_WIDTH, STREET_Y), door_in)
    plan.join(door_in, aisle[-1])
    door_out = plan.add("customer out", CENTRE + DOOR_HALF_WIDTH, DOOR_Y)
    plan.join(aisle[-1], door_out)
    plan.join(door_out, plan.add("customer exit", CENTRE + DOOR_HALF_WIDTH, STREET_Y))

    layout = seating(curve.name)
    junctions = {}

    def junction(side, row):
        if (side, row) not in junctions:
            node = plan.add("", *layout.junctions[side, row])
            plan.join(aisle[row], node)
            junctions[side, row] = node
        return junctions[side, row]

    # Served customers leave their queue by its back, past the aisle's right.
    way_out = junction(1, 0)
    for back in backs:
        plan.join(back, way_out)

    outer = {-1: [], 1: []}
    for (side, row), table in zip(SLOT_ORDER, curve.tables):
        kind = TABLE_TYPES[table.seats]
        x, y = layout.tables[side, row]
        plan.tables.append(Placed(kind, x, y, days_text(table.first_day, day_count, endless),
                                  mats=MATS.get(kind, False)))
        near = junction(side, row)
        plan.join(near, plan.add("table clean spot", x, y - CLEAN_SPOT_ABOVE))
        for chair in CHAIRS[kind]:
            spot_x, spot_y = chair_spot(x, y, chair)
            spot = plan.add("table spot", spot_x, spot_y)
            # The chairs nearer the aisle are reached from the junction.
            if (spot_x - x) * side > 0:
                plan.join(near, spot)
            else:
                outer[side].append((spot_y, spot))
    # A column's junctions are joined down its inner side, so that the
    # staff coming from a passage reach its lower tables without the aisle.
    for side in (-1, 1):
        for row in range(len(JUNCTION_ROWS) - 1):
            if (side, row) in junctions and (side, row + 1) in junctions:
                plan.join(junctions[side, row], junctions[side, row + 1])
    # The outer spots of a column in a walk from top to bottom through a
    # corner joined to the first row's junction; the staff's passage on
    # that side meets the corner, or the junction when the column is empty.
    for side, passage_end in zip((-1, 1), passage_ends):
        if not outer[side]:
            plan.join(passage_end, junction(side, 0))
            continue
        corner_x, corner_y = layout.corners[side]
        corner = plan.add("", corner_x, corner_y)
        walk = [node for _, node in sorted(outer[side] + [(corner_y, corner)])]
        for a, b in zip(walk, walk[1:]):
            plan.join(a, b)
        plan.join(corner, junction(side, 0))
        plan.join(passage_end, corner)
    plan.join(passage_ends[1], plan.add("cleaner only spot", *CLEANER_REST))


def table_parts(table):
    """The boxes a table's face and legs and each of its chairs cover,
    leaving out its rug."""
    top = furniture.TABLE_FACE_TOPS[table.type]
    half = furniture.TABLE_HALF_TOP
    width, height = furniture.CHAIR
    glow_x, glow_y = furniture.TABLE_GLOWS[table.type]
    face = (table.x - half, table.y + top, table.x + half, table.y + furniture.TABLE_LEG_BOTTOM)
    return [face] + [(table.x + glow_x + x, table.y + glow_y + y,
                      table.x + glow_x + x + width, table.y + glow_y + y + height)
                     for x, y in CHAIRS[table.type]]


def tables_overlap(a, b):
    return any(overlap(part, other) for part in table_parts(a) for other in table_parts(b))


def standing_box(x, y, size):
    """The box of a thing of size standing on its bottom centre (x, y)."""
    width, height = size
    return (x - width / 2, y - height, x + width / 2, y)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def decorate(plan, curve):
    layout = seating(curve.name)
    used = {(table.x, table.y) for table in plan.tables}
    free = [slot for slot in reversed(SLOT_ORDER) if layout.tables[slot] not in used]
    aquarium_places = []
    paired = sum(kind in AQUARIUMS for kind in curve.decorations) > len(free)
    for slot in free:
        x, y = layout.tables[slot]
        row = slot[1]
        y -= AQUARIUM_ABOVE_SLOT
        if paired and row == len(TABLE_ROWS) - 1:
            aquarium_places += [(x - AQUARIUM_PAIR_OFFSET, y), (x + AQUARIUM_PAIR_OFFSET, y)]
        else:
            aquarium_places.append((x, y))
    beside = (curve.queues - 1) * QUEUE_SPACING // 2 + PLANT_BESIDE_QUEUES
    # A place beside the queues that a table's chairs reach is left out.
    plant_places = [place for place in ((CENTRE - beside, PLANT_ROW),
                                        (CENTRE + beside, PLANT_ROW), *PLANT_BY_DOOR)
                    if not any(overlap(standing_box(*place, furniture.PLANT), part)
                               for table in plan.tables for part in table_parts(table))]
    picture_places = list(PICTURE_PLACES)
    for kind in curve.decorations:
        if kind in AQUARIUMS:
            places, anchor = aquarium_places, ""
        elif kind == PICTURE:
            places, anchor = picture_places, "top"
        else:
            places, anchor = plant_places, ""
        if not places:
            raise ValueError(f"{curve.name}: no place left for a {kind}")
        plan.decorations.append(Placed(kind, *places.pop(0), anchor=anchor))


def floor_plan(curve):
    endless = curve.folder.startswith("scenario") and curve.name != "TUTORIAL"
    day_count = max(1, len(curve.days))
    plan = FloorPlan(curve.name)
    passage_ends = kitchen(plan, curve, day_count, endless)
    backs = queues(plan, curve.queues)
    dining_room(plan, curve, day_count, endless, backs, passage_ends)
    decorate(plan, curve)
    return plan


# The tutorial's hints that point into its restaurant, each arrow's tip
# from the thing it points at: the chef where the day begins, the first
# customer in the queue (its head), the table (its top right).
CHEF_ARROW = (14, -70)
CUSTOMER_ARROW = (14, -84)
TABLE_ARROW = (40, -110)
CHEF_HINT = 1
QUEUE_HINT = 3
TABLE_HINTS = (4, 7)


def tutorial_arrows(plan):
    """{hint id: [(x, y)]}: where the tutorial's hints point, from its plan."""
    def at(node_or_object, offset):
        return node_or_object.x + offset[0], node_or_object.y + offset[1]

    chef = plan.of_type("worker start")[0]
    front = plan.of_type("order queue front")[0]
    table = plan.tables[0]
    arrows = {CHEF_HINT: [at(chef, CHEF_ARROW)], QUEUE_HINT: [at(front, CUSTOMER_ARROW)]}
    for hint in TABLE_HINTS:
        arrows[hint] = [at(table, TABLE_ARROW)]
    return arrows
